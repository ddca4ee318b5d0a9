#pragma once

#include "ui/chat/conversation_grouping.h"

#include <QObject>

class ChatProvider;
class Clock;

// The rows of the conversation list, shared by the sidebar and the drawer:
// the stored sessions whose title matches the search, newest first under
// date headings. Worked out once for each change of the sessions, the open
// session or the search.
class ConversationListModel : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        ConversationEntry entry;
        bool selected = false;
    };

    ConversationListModel(ChatProvider &chat, Clock &clock, QObject *parent);

    const QList<Row> &rows() const { return rows_; }
    qsizetype matchCount() const { return matchCount_; }
    // Equal for rows that draw the same.
    QString keyOf(const Row &row) const;
    // The time shown on a session's row; worked out for the rows built only.
    QString timeLabelOf(const ChatSession &session) const;

signals:
    void rowsChanged();

private:
    void recompute();

    ChatProvider &chat_;
    Clock &clock_;
    QList<Row> rows_;
    QDateTime now_;  // when the rows were worked out
    qsizetype matchCount_ = 0;
};
