/*
 * Empties the conversation tables inside one transaction, so a throw from a DELETE rolls back
 * those before it.
 */
#include "data/store/local_wipe.h"

#include "data/store/chat_database.h"
#include "data/store/sql_statement.h"

void wipeLocalConversations(ChatDatabase &database)
{
    const QSqlDatabase db = database.openDatabase();
    SqlTransaction transaction(db);
    // Each returned query is dropped at once, so none is still open at commit().
    for (const char *table : {"chat_messages", "agent_memories", "chat_sessions", "agent_state"})
        runSql(db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    transaction.commit();
}
