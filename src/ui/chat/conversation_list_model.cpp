#include "ui/chat/conversation_list_model.h"

#include "app/texts/localization_scope.h"
#include "assistant/chat_provider.h"
#include "core/clock.h"

ConversationListModel::ConversationListModel(ChatProvider &chat, Clock &clock, QObject *parent)
    : QObject(parent), chat_(chat), clock_(clock)
{
    for (const auto signal : {&ChatProvider::sessionsChanged, &ChatProvider::currentSessionChanged,
                              &ChatProvider::searchQueryChanged})
        connect(&chat_, signal, this, &ConversationListModel::recompute);
    recompute();
}

void ConversationListModel::recompute()
{
    now_ = clock_.now();
    const QList<ChatSession> filtered = filterSessions(chat_.sessions(), chat_.searchQuery());
    const std::optional<QString> currentId =
        chat_.currentSession() ? std::optional<QString>(chat_.currentSession()->id) : std::nullopt;
    rows_.clear();
    for (ConversationEntry &entry : groupSessions(filtered, now_, textsOf(this))) {
        const bool selected = entry.session && currentId == entry.session->id;
        rows_.append(Row{std::move(entry), selected});
    }
    matchCount_ = filtered.size();
    emit rowsChanged();
}

QString ConversationListModel::keyOf(const Row &row) const
{
    if (!row.entry.session)
        return QStringLiteral("h\n") + row.entry.heading;
    // The time shown follows the session's time and today's date.
    const std::optional<QDateTime> time = sessionTime(*row.entry.session);
    return QStringLiteral("s\n") + row.entry.session->id + QLatin1Char('\n') + row.entry.session->title +
           QLatin1Char('\n') + QString::number(time ? time->toMSecsSinceEpoch() : 0) + QLatin1Char('\n') +
           QString::number(now_.date().toJulianDay()) + (row.selected ? QStringLiteral("\n*") : QString());
}

QString ConversationListModel::timeLabelOf(const ChatSession &session) const
{
    return tileTimeLabel(session, now_, textsOf(this));
}
