#pragma once

#include "data/store/chat_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AppLocalizations;

// The date groups of the conversation list and the time shown on each row.
// Day differences count calendar days, so a daylight-saving change never
// merges or splits a day.

// updatedAt when present, else createdAt.
std::optional<QDateTime> sessionTime(const ChatSession &session);

// "today", "yesterday", "week", "y<year>m<month>", or "y0000m1" without a time.
QString dateGroupKey(const std::optional<QDateTime> &time, const QDate &today);
QString dateGroupLabel(const QString &key, const AppLocalizations &texts, int currentYear);
// Chinese whatever the interface language, except the "Yesterday" text.
QString tileTimeLabel(const ChatSession &session, const QDateTime &now, const AppLocalizations &texts);

// The form in which the search compares a title with the query: lower case.
QString searchForm(const QString &text);

// Sessions whose title in search form contains the query in search form, in
// order; the query is not trimmed.
QList<ChatSession> filterSessions(const QList<ChatSession> &sessions, const QString &query);

// One entry of the grouped list: a heading or a session.
struct ConversationEntry
{
    QString heading;                      // set for a heading
    std::optional<ChatSession> session;  // set for a session
};

// Newest first, a heading before each new group.
QList<ConversationEntry> groupSessions(QList<ChatSession> sessions, const QDateTime &now,
                                       const AppLocalizations &texts);
