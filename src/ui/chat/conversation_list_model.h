#pragma once

#include "ui/chat/conversation_grouping.h"

#include <QObject>

class ChatProvider;
class Clock;

// The rows of the conversation list, shared by the sidebar and the drawer:
// the stored sessions whose title matches the search, newest first under
// date headings. The grouped rows of all sessions are worked out once for
// each change of the sessions or the open session; a change of the search
// only filters them.
class ConversationListModel : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        ConversationEntry entry;
        bool selected = false;
        QString key;  // equal for rows that draw the same
    };

    ConversationListModel(ChatProvider &chat, Clock &clock, QObject *parent);

    const QList<Row> &rows() const { return rows_; }
    qsizetype matchCount() const { return matchCount_; }
    // The time shown on a session's row; worked out for the rows built only.
    QString timeLabelOf(const ChatSession &session) const;

signals:
    void rowsChanged();

private:
    void recompute();
    void applySearch();

    ChatProvider &chat_;
    Clock &clock_;
    QList<Row> all_;            // every session, grouped
    QList<QString> allTitles_;  // the search form of each title of all_, empty for a heading
    QList<Row> rows_;
    QDateTime now_;  // when the rows were worked out
    qsizetype matchCount_ = 0;
};
