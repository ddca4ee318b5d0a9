#pragma once

#include "ui/chat/conversation_list_model.h"

#include <QWidget>

#include <functional>

class AuthProvider;
class ChatProvider;
class LazyColumn;
class QFrame;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

// What the conversation list asks of the chat screen.
struct ConversationActions
{
    std::function<void(const QString &id, std::function<void()> opened)> openSession;
    std::function<void(const QString &id, const QString &title)> renameSession;
    std::function<void(const QString &id)> deleteSession;
};

// The stored conversations, newest first under date headings, with a
// search field that filters by title. The search text lives in the
// conversation holder, so a list built again shows the same query. Only the
// rows near the viewport exist as widgets, and a change of the rows builds
// only the rows that changed.
class ConversationList : public QWidget
{
    Q_OBJECT
public:
    ConversationList(AuthProvider &auth, ChatProvider &chat, const ConversationListModel &model,
                     ConversationActions actions, std::function<void()> onSelected = {}, QWidget *parent = nullptr);

    // While a turn runs the rows neither open, rename nor delete.
    void setActionsEnabled(bool enabled);

    QLineEdit *searchField() const { return search_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    // The message page for a signed-out user, the list otherwise.
    void refreshSignedIn();
    QWidget *buildRow(int index, QWidget *parent);
    int rowHeight(bool heading);
    void applyColours();
    void renameFromList(const ChatSession &session);
    void deleteFromList(const ChatSession &session);
    void selectFromList(const ChatSession &session);
    void refreshSearchDecoration();

    AuthProvider &auth_;
    ChatProvider &chat_;
    const ConversationListModel &model_;
    ConversationActions actions_;
    std::function<void()> onSelected_;
    bool actionsEnabled_ = true;
    QStackedLayout *pages_;
    QLabel *message_;
    QWidget *listPage_;
    QFrame *searchBox_;
    QLineEdit *search_;
    QLabel *matchCount_;
    QToolButton *clearButton_;
    QLabel *searchIcon_;
    QLabel *noMatchIcon_;
    QStackedLayout *bodyPages_;
    QWidget *noMatch_;
    LazyColumn *column_;
    QList<ConversationListModel::Row> rows_;  // as the column was last given them
    bool signedIn_ = false;
    int headingHeight_ = -1;
    int tileHeight_ = -1;
};
