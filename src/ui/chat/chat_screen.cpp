/*
 * Assembles the chat screen and keeps it in step with its surroundings along two separate paths.
 * refresh() runs on signals from the chat and the sign-in, picks the page of the chat area and
 * disables the controls while a message is being sent. applyLayout() runs on size and sidebar
 * changes and decides what shows beside that area. Most user actions leave through deps_.hooks,
 * and their results come back as provider signals. The constructor must finish all pages before
 * its first refresh(), which touches widgets from several of them.
 */
#include "ui/chat/chat_screen.h"

#include "app/texts/localization_scope.h"
#include "assistant/chat_provider.h"
#include "services/auth/auth_provider.h"
#include "ui/chat/conversation_drawer.h"
#include "ui/chat/conversation_list.h"
#include "ui/chat/delete_chat_dialog.h"
#include "ui/chat/message_composer.h"
#include "ui/chat/message_list.h"
#include "ui/chat/rename_chat_dialog.h"
#include "ui/chat/report_actions.h"
#include "ui/chat/share_action.h"
#include "ui/chat/sidebar_handle.h"
#include "ui/chat/welcome_view.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/typing_dots.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *barButton(char32_t icon, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setIcon(material::icon(icon, &AppTheme::onSurface));
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *titleAction(char32_t icon, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text);
    button->setIcon(material::icon(icon, &AppTheme::onSurfaceVariant));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    // The colours are written into the style sheet as text, so the sheet is set in the theme
    // callback instead of once.
    followTheme(button, [button](const AppTheme &theme) {
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; padding: 4px 8px; border: none;"
                                             " border-radius: 14px; }"
                                             "QToolButton:hover { background: %2; }")
                                  .arg(theme.onSurfaceVariant.name(), theme.surfaceContainer.name()));
    });
    return button;
}

// A frame with a hairline along one edge.
class EdgeLineFrame : public QFrame
{
public:
    EdgeLineFrame(bool top, QWidget *parent) : QFrame(parent), top_(top) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // The base class paints first so that the line stays on top. In a frame 40 pixels high the
        // bottom line fills row 39. The colour is read at each paint and so follows a palette
        // change.
        painter.fillRect(QRect(0, top_ ? 0 : height() - 1, width(), 1), palette().color(QPalette::Midlight));
    }

private:
    bool top_;
};

}  // namespace

// The order matters: the list model comes before the sidebar that uses it, and all pages come
// before refresh(). The click handlers may name composer_ before it exists, since they run only
// after construction.
ChatScreen::ChatScreen(Dependencies deps, QWidget *parent) : QWidget(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("ChatScreen"));
    const AppLocalizations &texts = textsOf(parent);
    reports_ = new ReportActions(deps_.backend, deps_.clock, this);
    share_ = new ShareAction(deps_.backend, deps_.events, deps_.clipboard, deps_.clock, this);

    menuButton_ = barButton(0xE3DC, texts.openConversations(), this);
    menuButton_->setObjectName(QStringLiteral("MenuButton"));
    connect(menuButton_, &QToolButton::clicked, this, &ChatScreen::openDrawer);
    sidebarToggle_ = barButton(0xE5D2, texts.hideSidebar(), this);
    sidebarToggle_->setObjectName(QStringLiteral("SidebarToggle"));
    connect(sidebarToggle_, &QToolButton::clicked, this, [this] { setShowSidebar(!showSidebar_); });
    homeButton_ = barButton(material::palace, texts.home(), this);
    homeButton_->setObjectName(QStringLiteral("HomeButton"));
    // Going home drops the draft in the composer, while the new chat button below leaves it alone.
    connect(homeButton_, &QToolButton::clicked, this, [this] {
        composer_->clear();
        deps_.hooks.goHome();
    });
    newChatButton_ = barButton(0xE145, texts.newChat(), this);
    newChatButton_->setObjectName(QStringLiteral("NewChatButton"));
    connect(newChatButton_, &QToolButton::clicked, this, [this] { deps_.hooks.startNewChat(std::nullopt); });
    // These buttons belong to no layout here and would lie over the screen's corner. They stay
    // hidden until another widget takes them over, which applyLayout() recognises by their parent.
    for (QWidget *control : {static_cast<QWidget *>(menuButton_), static_cast<QWidget *>(sidebarToggle_),
                             static_cast<QWidget *>(homeButton_), static_cast<QWidget *>(newChatButton_)})
        control->hide();

    // Made before the first list, because newConversationList() dereferences it. The sidebar and
    // the drawer share this one model.
    conversations_ = new ConversationListModel(deps_.chat, deps_.clock, this);
    sidebar_ = newConversationList({}, this);
    sidebar_->setAutoFillBackground(true);
    sidebar_->setBackgroundRole(QPalette::AlternateBase);
    handle_ = new SidebarHandle(this);
    connect(handle_, &SidebarHandle::dragged, this, &ChatScreen::dragSidebar);

    area_ = new QStackedWidget(this);
    // The window, not the content, decides the width the chat area gets.
    area_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    loadingPage_ = new QWidget(area_);
    auto *loadingLayout = new QVBoxLayout(loadingPage_);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(new TypingDots(loadingPage_), 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    errorPage_ = buildErrorPage();
    welcome_ = new WelcomeView(deps_.auth, deps_.backend,
                               WelcomeView::Actions{
                                   [this] { deps_.hooks.openSignIn(); },
                                   [this] { startFromWelcome(); },
                                   [this](const QString &question) { useExample(question); },
                                   [this] { deps_.hooks.openHelp(); },
                               },
                               area_);
    conversationPage_ = buildConversationPage();
    // The order of the pages carries no meaning, as refresh() and content() tell them apart by
    // pointer.
    area_->addWidget(loadingPage_);
    area_->addWidget(errorPage_);
    area_->addWidget(welcome_);
    area_->addWidget(conversationPage_);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    row->addWidget(handle_);
    row->addWidget(area_, 1);

    connect(&deps_.chat, &ChatProvider::changed, this, &ChatScreen::refresh);
    connect(&deps_.auth, &AuthProvider::changed, this, &ChatScreen::refresh);
    // The signals report only later changes, so the state that already exists is read once here.
    refresh();
    applyLayout();
}

// Makes a list for the sidebar or the drawer over the shared model. Opening and deleting go
// through the hooks, while renaming goes straight to the chat provider. onSelected may be empty,
// as it is for the sidebar, which has nothing to close.
ConversationList *ChatScreen::newConversationList(std::function<void()> onSelected, QWidget *parent)
{
    return new ConversationList(
        deps_.auth, deps_.chat, *conversations_,
        ConversationActions{
            deps_.hooks.openSession,
            [this](const QString &id, const QString &title) { deps_.chat.renameSession(id, title); },
            deps_.hooks.deleteSession,
        },
        std::move(onSelected), parent);
}

QWidget *ChatScreen::buildErrorPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    errorText_ = new QLabel(page);
    errorText_->setObjectName(QStringLiteral("ErrorText"));
    // Plain text keeps markup in an error message from being interpreted.
    errorText_->setTextFormat(Qt::PlainText);
    errorText_->setWordWrap(true);
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setForegroundRole(QPalette::BrightText);
    layout->addWidget(errorText_);
    layout->addSpacing(16);
    auto *button = new QPushButton(textsOf(this).startNewConversation(), page);
    button->setObjectName(QStringLiteral("ErrorStartButton"));
    buttonStyleOf(*button);
    connect(button, &QPushButton::clicked, this, [this] { deps_.hooks.startNewChat(std::nullopt); });
    layout->addWidget(button, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return page;
}

// Fills the members that refresh() later updates: the title bar with its actions, the message
// list, the unsaved notice, the composer and the sign-in bar. The last two share the bottom place,
// and refresh() shows one of them at a time.
QWidget *ChatScreen::buildConversationPage()
{
    const AppLocalizations &texts = textsOf(this);
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    titleBar_ = new EdgeLineFrame(false, page);
    titleBar_->setObjectName(QStringLiteral("TitleBar"));
    auto *bar = new QHBoxLayout(titleBar_);
    bar->setContentsMargins(20, 8, 12, 8);
    title_ = new ElidedLabel(titleBar_);
    title_->setObjectName(QStringLiteral("SessionTitle"));
    QFont titleFont = title_->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::Medium);
    title_->setFont(titleFont);
    bar->addWidget(title_, 1);
    auto *rename = titleAction(0xF00D, texts.renameChat(), titleBar_);
    rename->setObjectName(QStringLiteral("RenameAction"));
    connect(rename, &QToolButton::clicked, this, &ChatScreen::renameOpenSession);
    auto *shareButton = titleAction(0xF378, texts.shareChat(), titleBar_);
    shareButton->setObjectName(QStringLiteral("ShareAction"));
    connect(shareButton, &QToolButton::clicked, this, &ChatScreen::shareConversation);
    auto *remove = titleAction(0xE1BB, texts.deleteAction(), titleBar_);
    remove->setObjectName(QStringLiteral("DeleteAction"));
    connect(remove, &QToolButton::clicked, this, &ChatScreen::deleteOpenSession);
    // Kept as a list so that refresh() can switch all three together while a message is being
    // sent.
    titleActions_ = {rename, shareButton, remove};
    for (QToolButton *action : titleActions_)
        bar->addWidget(action);
    column->addWidget(titleBar_);

    // The list gets functions rather than values, so it can ask for the messages and the streamed
    // text as they are at that moment.
    messages_ = new MessageList(
        MessageList::Dependencies{[this] { return deps_.chat.messages(); }, [this] { return deps_.chat.streamingText(); },
                                  deps_.clock, *reports_, deps_.hooks.isSending, deps_.hooks.retryLastTurn,
                                  deps_.viewFor},
        page);
    // Changes to messages or reports run a full sync, while streamed text has its own slot, so
    // each new piece does not have to go through sync.
    connect(&deps_.chat, &ChatProvider::messagesChanged, messages_, &MessageList::sync);
    connect(reports_, &ReportActions::reportsChanged, messages_, &MessageList::sync);
    connect(&deps_.chat, &ChatProvider::streamingTextChanged, messages_, &MessageList::onStreamingTextChanged);
    column->addWidget(messages_, 1);

    // Roles, not colours: the notice reads in both themes and follows a
    // live switch.
    unsavedNotice_ = new QLabel(texts.localSaveFailed(), page);
    unsavedNotice_->setObjectName(QStringLiteral("UnsavedNotice"));
    unsavedNotice_->setTextFormat(Qt::PlainText);
    unsavedNotice_->setWordWrap(true);
    unsavedNotice_->setContentsMargins(16, 8, 16, 8);
    unsavedNotice_->setAutoFillBackground(true);
    unsavedNotice_->setBackgroundRole(QPalette::ToolTipBase);
    unsavedNotice_->setForegroundRole(QPalette::ToolTipText);
    unsavedNotice_->hide();
    column->addWidget(unsavedNotice_);

    composer_ = new MessageComposer(deps_.hooks.sendFromComposer, page);
    // Connected only now because composer_ serves as the context object and has to exist. A tap on
    // the messages takes the focus out of the input field.
    connect(messages_, &MessageList::tapped, composer_, [this] { composer_->field()->clearFocus(); });
    column->addWidget(composer_);
    signInText_ = new QLabel(texts.loginToContinue(), page);
    signInText_->setObjectName(QStringLiteral("SignInText"));
    signInText_->setAlignment(Qt::AlignCenter);
    signInText_->setContentsMargins(16, 16, 16, 16);
    signInText_->setForegroundRole(QPalette::PlaceholderText);
    auto *signInBar = new EdgeLineFrame(true, page);
    auto *signInLayout = new QVBoxLayout(signInBar);
    signInLayout->setContentsMargins(0, 0, 0, 0);
    signInLayout->addWidget(signInText_);
    // The label must stay a direct child of the bar: refresh() has no pointer to the bar and shows
    // or hides it through the label's parent.
    signInText_->setParent(signInBar);
    signInBar->setObjectName(QStringLiteral("SignInBar"));
    column->addWidget(signInBar);
    return page;
}

QWidget *ChatScreen::titleBar() const
{
    return titleBar_;
}

// Both conditions must hold: 500 by 800 is narrow, but 500 by 400 is wider than high and 700 by
// 900 is too wide. A square of 599 is not narrow either, because the comparison is strict.
bool ChatScreen::isNarrowLayout(const QSize &available)
{
    return available.width() < 600 && available.width() < available.height();
}

// Derived from the page on display instead of being stored, so it cannot disagree with what
// refresh() chose.
ChatScreen::Content ChatScreen::content() const
{
    if (area_->currentWidget() == loadingPage_)
        return Content::loading;
    if (area_->currentWidget() == errorPage_)
        return Content::error;
    if (area_->currentWidget() == welcome_)
        return Content::welcome;
    return Content::conversation;
}

void ChatScreen::setShowSidebar(bool show)
{
    showSidebar_ = show;
    applyLayout();
}

void ChatScreen::dragSidebar(int dx)
{
    // The clamped width is what gets stored, so movement beyond a limit does not pile up and have
    // to be dragged back first.
    sidebarWidth_ = clampSidebarWidth(sidebarWidth_ + dx);
    applyLayout();
}

void ChatScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// The layout depends on the parent's size, which can change without a resize of this widget. The
// event is only observed and passes on to the parent.
bool ChatScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        applyLayout();
    return QWidget::eventFilter(watched, event);
}

// Safe to repeat, since it derives every visibility from the current size, showSidebar_ and the
// parent of the buttons. showSidebar_ is left untouched in a narrow window, so the user's choice
// returns when the window widens.
void ChatScreen::applyLayout()
{
    // Done on each call because the parent may be set or changed after construction. Qt does not
    // add the same filter twice; installing it again just moves it to the front.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    // Measures the parent where there is one, so that space taken by its other children does not
    // tip the decision.
    const QWidget *space = parentWidget() ? parentWidget() : this;
    narrow_ = isNarrowLayout(space->size());
    const bool sideVisible = !narrow_ && showSidebar_;
    sidebar_->setVisible(sideVisible);
    handle_->setVisible(sideVisible);
    sidebar_->setFixedWidth(int(sidebarWidth_));
    // A button still parented to this screen has not been placed in a bar and stays hidden. Once
    // placed, either the menu button or the sidebar toggle shows, depending on the width, and the
    // other two show at both widths.
    const bool inTopBar = menuButton_->parentWidget() != this;
    menuButton_->setVisible(inTopBar && narrow_);
    sidebarToggle_->setVisible(inTopBar && !narrow_);
    homeButton_->setVisible(inTopBar);
    newChatButton_->setVisible(inTopBar);
    sidebarToggle_->setToolTip(showSidebar_ ? textsOf(this).hideSidebar() : textsOf(this).showSidebar());
    // A wide window has the sidebar for this purpose, so a drawer left open is closed.
    if (!narrow_ && drawer_)
        drawer_->hide();
}

void ChatScreen::openDrawer()
{
    // Created at the first opening and kept for later ones. Its parent is the top-level window, so
    // it is not confined to the area of this screen.
    if (!drawer_) {
        drawer_ = new ConversationDrawer(window());
        // Unlike the sidebar, this list gets a callback, which closes the drawer after a
        // conversation is selected.
        drawer_->setPanel(newConversationList([this] { drawer_->hide(); }, drawer_));
        drawer_->panel()->setObjectName(QStringLiteral("DrawerConversationList"));
    }
    drawer_->open();
}

// Controls come first and the page second, so the controls are right whichever page is chosen. It
// runs on every change signal from either provider and must therefore only read their state.
void ChatScreen::refresh()
{
    const bool sending = deps_.hooks.isSending();
    const bool signedIn = deps_.auth.user().has_value();
    composer_->setSendingEnabled(!sending);
    sidebar_->setActionsEnabled(!sending);
    // The cast relies on openDrawer(), which puts a ConversationList into the panel.
    if (drawer_)
        static_cast<ConversationList *>(drawer_->panel())->setActionsEnabled(!sending);
    homeButton_->setEnabled(!sending);
    newChatButton_->setEnabled(!sending);
    for (QToolButton *action : titleActions_)
        action->setEnabled(!sending);

    const ChatProvider &chat = deps_.chat;
    // The order of the tests is the priority. Loading takes the screen only while there are no
    // messages, so a reload leaves an open conversation in view. An error replaces even existing
    // messages. The welcome view needs both no session and no messages; messages without a session
    // show the conversation page with its title bar hidden.
    if (chat.isLoading() && chat.messages().isEmpty()) {
        area_->setCurrentWidget(loadingPage_);
    } else if (chat.error()) {
        errorText_->setText(*chat.error());
        area_->setCurrentWidget(errorPage_);
    } else if (!chat.currentSession() && chat.messages().isEmpty()) {
        area_->setCurrentWidget(welcome_);
    } else {
        area_->setCurrentWidget(conversationPage_);
        titleBar_->setVisible(chat.currentSession().has_value());
        if (chat.currentSession()) {
            const QString title = chat.currentSession()->title;
            // A session without a title gets a placeholder here, for display only; the stored
            // title stays empty.
            title_->setText(title.isEmpty() ? textsOf(this).newConversationLabel() : title);
        }
        unsavedNotice_->setVisible(chat.localSaveFailed());
        composer_->setVisible(signedIn);
        signInText_->parentWidget()->setVisible(!signedIn);
    }
}

// Starts with an empty input field, while useExample() starts the same way with the question
// filled in and unsent.
void ChatScreen::startFromWelcome()
{
    composer_->clear();
    deps_.hooks.startNewChat(std::nullopt);
}

void ChatScreen::useExample(const QString &question)
{
    composer_->setText(question);
    deps_.hooks.startNewChat(std::nullopt);
    // The welcome page may still be in front at this point, so the focus waits for the next pass
    // of the event loop. With this screen as context the call is dropped if the screen is
    // destroyed first, and a hidden screen does not take the focus.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            composer_->focusField();
    });
}

void ChatScreen::renameOpenSession()
{
    if (!deps_.chat.currentSession())
        return;
    const std::optional<QString> title = RenameChatDialog::ask(deps_.chat.currentSession()->title, this);
    // The chat can change while the dialog waits for an answer, so the session and the sending
    // state are checked again before the session is used. A title of spaces changes nothing, and "
    // Trip " is stored as "Trip".
    if (!title || title->trimmed().isEmpty() || !deps_.chat.currentSession() || deps_.hooks.isSending())
        return;
    deps_.chat.renameSession(deps_.chat.currentSession()->id, title->trimmed());
}

void ChatScreen::deleteOpenSession()
{
    if (!deps_.chat.currentSession())
        return;
    // Anything but an explicit yes stops here. As in renaming, the session and the sending state
    // are checked again after the dialog.
    if (DeleteChatDialog::ask(this) != true || !deps_.chat.currentSession() || deps_.hooks.isSending())
        return;
    deps_.hooks.deleteSession(deps_.chat.currentSession()->id);
}

void ChatScreen::shareConversation()
{
    const auto &session = deps_.chat.currentSession();
    // Having no open session is not filtered out here; it is passed on as an empty id for the
    // share action to deal with.
    share_->shareConversation(session ? std::optional<QString>(session->id) : std::nullopt);
}
