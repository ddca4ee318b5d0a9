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
    const AppLocalizations &texts = textsOf(this);
    const QDateTime now = clock_.now();
    const QList<ChatSession> filtered = filterSessions(chat_.sessions(), chat_.searchQuery());
    const std::optional<QString> currentId =
        chat_.currentSession() ? std::optional<QString>(chat_.currentSession()->id) : std::nullopt;
    rows_.clear();
    for (ConversationEntry &entry : groupSessions(filtered, now, texts)) {
        Row row;
        if (entry.session) {
            row.timeLabel = tileTimeLabel(*entry.session, now, texts);
            row.selected = currentId == entry.session->id;
        }
        row.entry = std::move(entry);
        rows_.append(std::move(row));
    }
    matchCount_ = filtered.size();
    emit rowsChanged();
}

QString ConversationListModel::keyOf(const Row &row)
{
    if (!row.entry.session)
        return QStringLiteral("h\n") + row.entry.heading;
    return QStringLiteral("s\n") + row.entry.session->id + QLatin1Char('\n') + row.entry.session->title +
           QLatin1Char('\n') + row.timeLabel + (row.selected ? QStringLiteral("\n*") : QString());
}
