#pragma once

class ChatDatabase;

// Deletes every row of the conversation tables (messages, memories,
// sessions, agent state) in one transaction; the file and its schema stay.
// Throws StoreError and leaves the rows as they were when any step fails.
void wipeLocalConversations(ChatDatabase &database);
