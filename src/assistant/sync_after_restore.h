#pragma once

class AuthProvider;
class ChatSyncService;

// Holds the sync's start while the sign-in stored by the last run is being
// restored, so that the first list request carries its token instead of
// meeting a 401 and waiting for the next 300 s round.
void startSyncAfterRestore(AuthProvider &auth, ChatSyncService &sync);
