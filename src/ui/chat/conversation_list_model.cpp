/*
 * Keeps all sessions grouped in all_ and the part that matches the search in rows_. recompute()
 * rebuilds the first and ends in applySearch(), which fills the second and emits rowsChanged; a
 * new query runs applySearch() alone. On a new day applySearch() calls recompute() instead, and
 * this ends because recompute() sets now_ first.
 */
#include "ui/chat/conversation_list_model.h"

#include "app/texts/localization_scope.h"
#include "assistant/chat_provider.h"
#include "core/clock.h"

namespace {

// The time shown follows the session's time and today's date. Local date
// and time of day, not the instant: they need no time-zone lookup.
QString keyFor(const ConversationListModel::Row &row, const QDate &today)
{
    if (!row.entry.session)
        return QStringLiteral("h\n") + row.entry.heading;
    const std::optional<QDateTime> time = sessionTime(*row.entry.session);
    // Today's date is part of the key because a label can change at midnight, from an hour to
    // "yesterday", while the session stays the same.
    return QStringLiteral("s\n") + row.entry.session->id + QLatin1Char('\n') + row.entry.session->title +
           QLatin1Char('\n') + QString::number(time ? time->date().toJulianDay() : 0) + QLatin1Char(':') +
           QString::number(time ? time->time().msecsSinceStartOfDay() : 0) + QLatin1Char(':') +
           QString::number(time ? int(time->timeSpec()) : 0) + QLatin1Char('\n') +
           QString::number(today.toJulianDay()) + (row.selected ? QStringLiteral("\n*") : QString());
}

}  // namespace

ConversationListModel::ConversationListModel(ChatProvider &chat, Clock &clock, QObject *parent)
    : QObject(parent), chat_(chat), clock_(clock)
{
    for (const auto signal : {&ChatProvider::sessionsChanged, &ChatProvider::currentSessionChanged})
        connect(&chat_, signal, this, &ConversationListModel::recompute);
    connect(&chat_, &ChatProvider::searchQueryChanged, this, &ConversationListModel::applySearch);
    recompute();
}

void ConversationListModel::recompute()
{
    now_ = clock_.now();
    const std::optional<QString> currentId =
        chat_.currentSession() ? std::optional<QString>(chat_.currentSession()->id) : std::nullopt;
    all_.clear();
    allTitles_.clear();
    for (ConversationEntry &entry : groupSessions(chat_.sessions(), now_, textsOf(this))) {
        // The entry is moved into the row below, so the selection and the title are read from it
        // first. A heading adds an empty title to keep allTitles_ and all_ on the same indexes.
        const bool selected = entry.session && currentId == entry.session->id;
        allTitles_.append(entry.session ? searchForm(entry.session->title) : QString());
        Row row{std::move(entry), selected, QString()};
        row.key = keyFor(row, now_.date());
        all_.append(std::move(row));
    }
    applySearch();
}

void ConversationListModel::applySearch()
{
    // Another day regroups the sessions.
    if (clock_.now().date() != now_.date())
        return recompute();
    const QString query = searchForm(chat_.searchQuery());
    if (query.isEmpty()) {
        rows_ = all_;
        matchCount_ = std::count_if(all_.cbegin(), all_.cend(), [](const Row &row) { return row.entry.session; });
        emit rowsChanged();
        return;
    }
    // A heading stays when a session under it matches.
    rows_.clear();
    matchCount_ = 0;
    // The index of the last heading not yet added, or -1. With headings at 0 and 3 and a single
    // match at 4, the 0 is overwritten by 3, and rows_ receives 3 and 4.
    qsizetype heading = -1;
    for (qsizetype i = 0; i < all_.size(); ++i) {
        if (!all_[i].entry.session) {
            heading = i;
            continue;
        }
        if (!allTitles_[i].contains(query))
            continue;
        if (heading >= 0)
            rows_.append(all_[std::exchange(heading, -1)]);
        rows_.append(all_[i]);
        ++matchCount_;
    }
    emit rowsChanged();
}

QString ConversationListModel::timeLabelOf(const ChatSession &session) const
{
    // Uses now_ rather than the clock, so the label agrees with the headings worked out at that
    // time.
    return tileTimeLabel(session, now_, textsOf(this));
}
