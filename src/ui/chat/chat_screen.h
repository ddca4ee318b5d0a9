#pragma once

#include "ui/chat/message_item_view.h"

#include <QWidget>

#include <functional>
#include <optional>

class AuthProvider;
class BackendClient;
class ChatProvider;
class Clipboard;
class Clock;
class ConversationDrawer;
class ConversationList;
class ConversationListModel;
class EventTracker;
class MessageComposer;
class MessageList;
class QFrame;
class ElidedLabel;
class QLabel;
class QStackedWidget;
class QToolButton;
class ReportActions;
class ShareAction;
class SidebarHandle;
class WelcomeView;

// The conversation operations and pages the chat screen starts.
struct ChatHooks
{
    std::function<bool()> isSending;
    std::function<void(const std::optional<QString> &title)> startNewChat;
    std::function<void(const QString &id, std::function<void()> opened)> openSession;
    std::function<void(const QString &id)> deleteSession;
    std::function<void(const QString &text)> sendFromComposer;
    std::function<void()> retryLastTurn;
    std::function<void()> openSignIn;
    std::function<void()> openHelp;
    // Leaves the open conversation for the welcome view.
    std::function<void()> goHome;
};

// The home screen's chat: the conversation list beside the chat area on
// wide windows and in a drawer on narrow ones; the chat area shows a
// spinner, the error, the welcome view or the open conversation.
class ChatScreen : public QWidget
{
    Q_OBJECT
public:
    struct Dependencies
    {
        AuthProvider &auth;
        ChatProvider &chat;
        BackendClient &backend;
        EventTracker &events;
        Clock &clock;
        Clipboard &clipboard;
        ChatHooks hooks;
        MessageViewFactory viewFor;
    };

    enum class Content { loading, error, welcome, conversation };

    explicit ChatScreen(Dependencies deps, QWidget *parent = nullptr);

    // Narrow: below 600 pixels wide and narrower than high.
    static bool isNarrowLayout(const QSize &available);

    bool narrow() const { return narrow_; }
    bool showSidebar() const { return showSidebar_; }
    double sidebarWidth() const { return sidebarWidth_; }
    void setShowSidebar(bool show);
    void dragSidebar(int dx);
    Content content() const;

    // The controls the home screen's top bar carries for this screen.
    QToolButton *menuButton() const { return menuButton_; }
    QToolButton *sidebarToggle() const { return sidebarToggle_; }
    QToolButton *homeButton() const { return homeButton_; }
    QToolButton *newChatButton() const { return newChatButton_; }

    MessageComposer *composer() const { return composer_; }
    MessageList *messageList() const { return messages_; }
    ConversationList *sidebar() const { return sidebar_; }
    ConversationDrawer *drawer() const { return drawer_; }
    WelcomeView *welcome() const { return welcome_; }
    QWidget *titleBar() const;
    ReportActions &reports() { return *reports_; }

    void openDrawer();
    void renameOpenSession();
    void deleteOpenSession();
    void shareConversation();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildConversationPage();
    QWidget *buildErrorPage();
    ConversationList *newConversationList(std::function<void()> onSelected, QWidget *parent);
    void applyLayout();
    void refresh();
    void startFromWelcome();
    void useExample(const QString &question);

    Dependencies deps_;
    bool narrow_ = false;
    bool showSidebar_ = true;
    double sidebarWidth_ = 280.0;
    ReportActions *reports_;
    ShareAction *share_;
    QToolButton *menuButton_;
    QToolButton *sidebarToggle_;
    QToolButton *homeButton_;
    QToolButton *newChatButton_;
    // The rows of the sidebar and of the drawer.
    ConversationListModel *conversations_;
    ConversationList *sidebar_;
    SidebarHandle *handle_;
    ConversationDrawer *drawer_ = nullptr;
    QStackedWidget *area_;
    QWidget *loadingPage_;
    QWidget *errorPage_;
    QLabel *errorText_;
    WelcomeView *welcome_;
    QWidget *conversationPage_;
    QFrame *titleBar_;
    ElidedLabel *title_;
    QList<QToolButton *> titleActions_;
    MessageList *messages_;
    MessageComposer *composer_;
    QLabel *signInText_;
    QLabel *unsavedNotice_;
};
