#pragma once

#include <QString>

#include <optional>

// The signed-in user's values that the usage queue and the assistant read
// without holding the session holder. Only AuthProvider writes them.
struct CurrentUser
{
    std::optional<QString> currentUserId;
    QString profileContext;  // empty when no user is signed in
};
