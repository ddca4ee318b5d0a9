#pragma once

#include <functional>

class AuthProvider;
class BackendClient;
class ChatDatabase;
class Clock;
class PendingUsage;
class QWidget;

enum class DeletionLanguage { chinese, english };

struct AccountDeletionServices
{
    AuthProvider &auth;
    BackendClient &backend;
    ChatDatabase &database;
    PendingUsage &pendingUsage;
    Clock &clock;
    // Empties the conversation holder's sessions, messages and texts.
    std::function<void()> clearChatState;
};

// What the confirm button of the account deletion dialog runs, after closing
// the dialog: asks the server to delete the account; once it has, wipes the
// local conversations and the user's pending usage, signs out and empties
// the conversation holder, also when `page` has gone meanwhile. The outcome
// shows as a message bar on `page` while it is still there. A refused or
// failed request changes nothing locally.
void deleteAccountAndWipe(QWidget *page, const AccountDeletionServices &services, DeletionLanguage language);
