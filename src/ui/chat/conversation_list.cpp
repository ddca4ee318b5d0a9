#include "ui/chat/conversation_list.h"

#include "app/texts/localization_scope.h"
#include "assistant/chat_provider.h"
#include "core/clock.h"
#include "services/auth/auth_provider.h"
#include "ui/chat/conversation_grouping.h"
#include "ui/chat/conversation_tile.h"
#include "ui/chat/delete_chat_dialog.h"
#include "ui/chat/rename_chat_dialog.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *centredText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setContentsMargins(16, 16, 16, 16);
    return label;
}

}  // namespace

ConversationList::ConversationList(AuthProvider &auth, ChatProvider &chat, Clock &clock, ConversationActions actions,
                                   std::function<void()> onSelected, QWidget *parent)
    : QWidget(parent), auth_(auth), chat_(chat), clock_(clock), actions_(std::move(actions)),
      onSelected_(std::move(onSelected))
{
    setObjectName(QStringLiteral("ConversationList"));
    const AppLocalizations &texts = textsOf(parent);
    pages_ = new QStackedLayout(this);
    message_ = centredText(QString(), this);
    message_->setObjectName(QStringLiteral("ConversationListMessage"));
    pages_->addWidget(message_);

    listPage_ = new QWidget(this);
    auto *column = new QVBoxLayout(listPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *searchBox = new QFrame(listPage_);
    searchBox->setObjectName(QStringLiteral("SearchBox"));
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(14, 0, 6, 0);
    searchRow->setSpacing(6);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("SearchField"));
    search_->setPlaceholderText(texts.searchChats());
    search_->setFrame(false);
    search_->setFocusPolicy(Qt::ClickFocus);
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    searchIcon_ = new QLabel(searchBox);
    matchCount_ = new QLabel(searchBox);
    matchCount_->setObjectName(QStringLiteral("MatchCount"));
    QFont countFont = matchCount_->font();
    countFont.setPixelSize(12);
    matchCount_->setFont(countFont);
    QPalette countPalette = matchCount_->palette();
    countPalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    matchCount_->setPalette(countPalette);
    clearButton_ = new QToolButton(searchBox);
    clearButton_->setObjectName(QStringLiteral("ClearSearch"));
    clearButton_->setAutoRaise(true);
    clearButton_->setIcon(material::icon(0xE168, palette().color(QPalette::PlaceholderText), 18));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(matchCount_);
    searchRow->addWidget(clearButton_);
    searchRow->addWidget(searchIcon_);
    searchIcon_->setPixmap(material::icon(0xE567, palette().color(QPalette::PlaceholderText), 20).pixmap(20, 20));
    searchBox->setFixedHeight(40);
    searchBox->setStyleSheet(QStringLiteral("QFrame#SearchBox { border: 1px solid palette(midlight);"
                                            " border-radius: 20px; background: palette(base); }"));
    auto *searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(16, 16, 16, 8);
    searchMargin->addWidget(searchBox);
    column->addLayout(searchMargin);

    bodyPages_ = new QStackedLayout;
    noMatch_ = new QWidget(listPage_);
    auto *noMatchColumn = new QVBoxLayout(noMatch_);
    noMatchColumn->addStretch(1);
    auto *noMatchIcon = new QLabel(noMatch_);
    noMatchIcon->setPixmap(material::icon(0xE568, palette().color(QPalette::PlaceholderText), 48).pixmap(48, 48));
    noMatchIcon->setAlignment(Qt::AlignCenter);
    noMatchColumn->addWidget(noMatchIcon);
    noMatchColumn->addSpacing(16);
    auto *noMatchText = centredText(texts.noMatchingChats(), noMatch_);
    noMatchText->setObjectName(QStringLiteral("NoMatchText"));
    noMatchText->setContentsMargins(0, 0, 0, 0);
    noMatchColumn->addWidget(noMatchText);
    noMatchColumn->addStretch(2);
    scroll_ = new QScrollArea(listPage_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    bodyPages_->addWidget(scroll_);
    bodyPages_->addWidget(noMatch_);
    column->addLayout(bodyPages_, 1);
    pages_->addWidget(listPage_);

    search_->setText(chat_.searchQuery());
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != chat_.searchQuery())
            chat_.setSearchQuery(text);
    });
    connect(clearButton_, &QToolButton::clicked, this, [this] {
        search_->clear();
        chat_.setSearchQuery(QString());
    });
    connect(&chat_, &ChatProvider::changed, this, &ConversationList::rebuild);
    connect(&auth_, &AuthProvider::changed, this, &ConversationList::rebuild);
    rebuild();
}

void ConversationList::setActionsEnabled(bool enabled)
{
    actionsEnabled_ = enabled;
    if (rows_) {
        for (ConversationTile *tile : rows_->findChildren<ConversationTile *>())
            tile->setEnabled(enabled);
    }
}

void ConversationList::refreshSearchDecoration()
{
    const bool searching = !chat_.searchQuery().isEmpty();
    searchIcon_->setVisible(!searching);
    matchCount_->setVisible(searching);
    clearButton_->setVisible(searching);
}

void ConversationList::rebuild()
{
    const AppLocalizations &texts = textsOf(this);
    if (!auth_.user()) {
        message_->setText(auth_.isRetrying() ? texts.serverUnreachableRetrying() : texts.pleaseLoginFirst());
        pages_->setCurrentWidget(message_);
        return;
    }
    if (chat_.sessions().isEmpty()) {
        message_->setText(texts.noChatsYet() + QLatin1Char('\n') + texts.startChatHint());
        pages_->setCurrentWidget(message_);
        return;
    }
    pages_->setCurrentWidget(listPage_);
    if (search_->text() != chat_.searchQuery())
        search_->setText(chat_.searchQuery());
    refreshSearchDecoration();

    const QList<ChatSession> filtered = filterSessions(chat_.sessions(), chat_.searchQuery());
    matchCount_->setText(QString::number(filtered.size()));
    if (filtered.isEmpty()) {
        bodyPages_->setCurrentWidget(noMatch_);
        return;
    }
    bodyPages_->setCurrentWidget(scroll_);

    const int scrollPosition = rows_ ? scroll_->verticalScrollBar()->value() : 0;
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("ConversationRows"));
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(8, 0, 8, 12);
    layout->setSpacing(2);
    const QDateTime now = clock_.now();
    const std::optional<QString> currentId =
        chat_.currentSession() ? std::optional<QString>(chat_.currentSession()->id) : std::nullopt;
    for (const ConversationEntry &entry : groupSessions(filtered, now, texts)) {
        if (!entry.session) {
            auto *heading = new QLabel(entry.heading, rows);
            heading->setObjectName(QStringLiteral("GroupHeading"));
            QFont font = heading->font();
            font.setPixelSize(12);
            font.setWeight(QFont::DemiBold);
            heading->setFont(font);
            heading->setForegroundRole(QPalette::PlaceholderText);
            heading->setContentsMargins(12, 14, 12, 4);
            layout->addWidget(heading);
            continue;
        }
        const ChatSession session = *entry.session;
        auto *tile = new ConversationTile(
            session, currentId == session.id, tileTimeLabel(session, now, texts),
            ConversationTile::Callbacks{
                [this, session] { selectFromList(session); },
                [this, session] { renameFromList(session); },
                [this, session] { deleteFromList(session); },
            },
            rows);
        tile->setEnabled(actionsEnabled_);
        layout->addWidget(tile);
    }
    layout->addStretch(1);
    // The old items may be running the handler that led here (a dialog
    // opened from a row): they go once control is back in the event loop.
    if (QWidget *old = scroll_->takeWidget())
        old->deleteLater();
    scroll_->setWidget(rows);
    rows_ = rows;
    scroll_->verticalScrollBar()->setValue(scrollPosition);
}

void ConversationList::selectFromList(const ChatSession &session)
{
    if (!actionsEnabled_)
        return;
    QPointer<ConversationList> self(this);
    actions_.openSession(session.id, [self] {
        if (self && self->onSelected_)
            self->onSelected_();
    });
}

void ConversationList::renameFromList(const ChatSession &session)
{
    const std::optional<QString> title = RenameChatDialog::ask(session.title, this);
    if (!title || title->trimmed().isEmpty() || !actionsEnabled_)
        return;
    actions_.renameSession(session.id, title->trimmed());
}

void ConversationList::deleteFromList(const ChatSession &session)
{
    if (DeleteChatDialog::ask(this) == true && actionsEnabled_)
        actions_.deleteSession(session.id);
}
