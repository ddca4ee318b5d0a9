#pragma once

#include <QWidget>

#include <functional>

class AuthProvider;
class ChatProvider;
class Clock;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
struct ChatSession;

// What the conversation list asks of the chat screen.
struct ConversationActions
{
    std::function<void(const QString &id, std::function<void()> opened)> openSession;
    std::function<void(const QString &id, const QString &title)> renameSession;
    std::function<void(const QString &id)> deleteSession;
};

// The stored conversations, newest first under date headings, with a
// search field that filters by title. The search text lives in the
// conversation holder, so a list built again shows the same query.
class ConversationList : public QWidget
{
    Q_OBJECT
public:
    ConversationList(AuthProvider &auth, ChatProvider &chat, Clock &clock, ConversationActions actions,
                     std::function<void()> onSelected = {}, QWidget *parent = nullptr);

    // While a turn runs the rows neither open, rename nor delete.
    void setActionsEnabled(bool enabled);

    QLineEdit *searchField() const { return search_; }
    void rebuild();

private:
    void renameFromList(const ChatSession &session);
    void deleteFromList(const ChatSession &session);
    void selectFromList(const ChatSession &session);
    void refreshSearchDecoration();

    AuthProvider &auth_;
    ChatProvider &chat_;
    Clock &clock_;
    ConversationActions actions_;
    std::function<void()> onSelected_;
    bool actionsEnabled_ = true;
    QStackedLayout *pages_;
    QLabel *message_;
    QWidget *listPage_;
    QLineEdit *search_;
    QLabel *matchCount_;
    QToolButton *clearButton_;
    QLabel *searchIcon_;
    QStackedLayout *bodyPages_;
    QWidget *noMatch_;
    QScrollArea *scroll_;
    QWidget *rows_ = nullptr;
};
