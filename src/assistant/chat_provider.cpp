#include "assistant/chat_provider.h"

#include "assistant/agent_service.h"
#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/store_error.h"

ChatProvider::ChatProvider(AgentService &agent, ChatDatabase &database, ChatSyncService &sync, QObject *parent)
    : QObject(parent), agent_(agent), database_(database), sync_(sync)
{
}

void ChatProvider::initialize(std::function<void()> backgroundDone)
{
    isLoading_ = true;
    emit changed();
    try {
        refreshSessions();
    } catch (const StoreError &error) {
        logline::error(QStringLiteral("ChatProvider 初始化失败（本地数据库不可用）: ") + error.message());
        sessions_.clear();
        isLoading_ = false;
        emit changed();
        return;
    }
    isLoading_ = false;
    emit changed();
    sync_.start([this, backgroundDone = std::move(backgroundDone)] {
        try {
            refreshSessions();
            if (removeEmptySessions() > 0)
                refreshSessions();
        } catch (const StoreError &error) {
            logline::warn(QStringLiteral("后台同步失败: ") + error.message());
        }
        if (backgroundDone)
            backgroundDone();
    });
}

void ChatProvider::refreshSessions()
{
    sessions_ = database_.listSessions();
    emit changed();
}

int ChatProvider::removeEmptySessions()
{
    int removed = 0;
    try {
        const std::optional<QString> current = agent_.currentSessionId();
        for (const ChatSession &session : database_.listSessions()) {
            if (session.id == current)
                continue;
            try {
                if (!database_.getMessages(session.id).isEmpty())
                    continue;
                sync_.deleteSession(session.id);
                database_.deleteSessionMemories(session.id);
                ++removed;
            } catch (const StoreError &error) {
                logline::warn(QStringLiteral("⚠️ 删除空会话 %1 失败（跳过）: %2").arg(session.id, error.message()));
            }
        }
    } catch (const StoreError &error) {
        logline::warn(QStringLiteral("⚠️ 清理空会话失败（不影响使用）: ") + error.message());
    }
    if (removed > 0)
        logline::info(QStringLiteral("🧹 已清理 %1 个空会话（0 条消息）").arg(removed));
    return removed;
}

bool ChatProvider::applyTitle(const QString &id, const QString &title)
{
    std::optional<ChatSession> session = database_.getSession(id);
    if (!session)
        return false;
    session->title = title;
    sync_.updateSession(*session);
    if (currentSession_ && currentSession_->id == id)
        currentSession_ = database_.getSession(id);
    refreshSessions();
    return true;
}

void ChatProvider::renameSession(const QString &id, const QString &title)
{
    try {
        if (!applyTitle(id, title))
            error_ = QStringLiteral("会话不存在");
        else
            error_.reset();
    } catch (const StoreError &failure) {
        error_ = QStringLiteral("重命名会话失败: ") + failure.message();
    }
    emit changed();
}

void ChatProvider::setTitleQuietly(const QString &id, const QString &title)
{
    QString failure;
    try {
        if (!applyTitle(id, title))
            failure = QStringLiteral("会话不存在");
    } catch (const StoreError &error) {
        failure = error.message();
    }
    if (!failure.isEmpty())
        logline::warn(QStringLiteral("⚠️ [AutoTitle] 设置标题失败（忽略）: ") + failure);
}

void ChatProvider::setSearchQuery(const QString &query)
{
    searchQuery_ = query;
    emit changed();
}

void ChatProvider::clearChatState()
{
    sessions_.clear();
    messages_.clear();
    currentSession_.reset();
    error_.reset();
    if (!streamingText_.isEmpty()) {
        streamingText_.clear();
        emit streamingTextChanged();
    }
    emit changed();
}

void ChatProvider::resetForNewLogin(const QString &userId, std::function<void()> backgroundDone)
{
    messages_.clear();
    currentSession_.reset();
    error_.reset();
    emit changed();
    try {
        sync_.adoptSignedInUser(userId);
    } catch (const StoreError &error) {
        // The previous user's conversations are still there: list none.
        logline::error(QStringLiteral("ChatProvider 初始化失败（本地数据库不可用）: ") + error.message());
        sessions_.clear();
        emit changed();
        return;
    }
    initialize(std::move(backgroundDone));
}

void ChatProvider::syncBeforeSignOut(int timeoutMs, std::function<void()> done)
{
    sync_.syncBeforeSignOut(timeoutMs, std::move(done));
}
