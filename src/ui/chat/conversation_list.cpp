/*
 * Shows the rows of a shared model on one of two pages, a plain message or the search field above
 * the list. Typing sets the query of the ChatProvider; the model's rowsChanged then leads to
 * refresh(), which copies the rows, gives their keys and heights to the LazyColumn and picks the
 * page. The column asks buildRow for a widget by index into rows_, so the copy and the column must
 * be set together. Tiles report back through the methods ending in FromList, which check
 * actionsEnabled_ before they call the actions handed in.
 */
#include "ui/chat/conversation_list.h"

#include "app/texts/localization_scope.h"
#include "assistant/chat_provider.h"
#include "services/auth/auth_provider.h"
#include "ui/chat/conversation_tile.h"
#include "ui/chat/delete_chat_dialog.h"
#include "ui/chat/lazy_column.h"
#include "ui/chat/rename_chat_dialog.h"
#include "ui/widgets/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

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

// rowHeight() measures a sample made here, so the font and margins set below also decide the
// height assumed for headings not built yet.
QLabel *groupHeading(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("GroupHeading"));
    QFont font = heading->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    heading->setForegroundRole(QPalette::PlaceholderText);
    heading->setContentsMargins(12, 14, 12, 4);
    return heading;
}

}  // namespace

ConversationList::ConversationList(AuthProvider &auth, ChatProvider &chat, const ConversationListModel &model,
                                   ConversationActions actions, std::function<void()> onSelected, QWidget *parent)
    : QWidget(parent), auth_(auth), chat_(chat), model_(model), actions_(std::move(actions)),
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

    searchBox_ = new QFrame(listPage_);
    QFrame *searchBox = searchBox_;
    searchBox->setObjectName(QStringLiteral("SearchBox"));
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(14, 0, 6, 0);
    searchRow->setSpacing(6);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("SearchField"));
    search_->setPlaceholderText(texts.searchChats());
    search_->setFrame(false);
    // Focus comes by a click or by a setFocus call through searchField(), not by the Tab key.
    search_->setFocusPolicy(Qt::ClickFocus);
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    searchIcon_ = new QLabel(searchBox);
    matchCount_ = new QLabel(searchBox);
    matchCount_->setObjectName(QStringLiteral("MatchCount"));
    QFont countFont = matchCount_->font();
    countFont.setPixelSize(12);
    matchCount_->setFont(countFont);
    clearButton_ = new QToolButton(searchBox);
    clearButton_->setObjectName(QStringLiteral("ClearSearch"));
    clearButton_->setAutoRaise(true);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(matchCount_);
    searchRow->addWidget(clearButton_);
    searchRow->addWidget(searchIcon_);
    searchBox->setFixedHeight(40);
    auto *searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(16, 16, 16, 8);
    searchMargin->addWidget(searchBox);
    column->addLayout(searchMargin);

    // Made without a parent; addLayout below gives it one. The search box stays outside these
    // pages, so the query can still be edited when nothing matches.
    bodyPages_ = new QStackedLayout;
    noMatch_ = new QWidget(listPage_);
    auto *noMatchColumn = new QVBoxLayout(noMatch_);
    noMatchColumn->addStretch(1);
    noMatchIcon_ = new QLabel(noMatch_);
    noMatchIcon_->setAlignment(Qt::AlignCenter);
    noMatchColumn->addWidget(noMatchIcon_);
    noMatchColumn->addSpacing(16);
    auto *noMatchText = centredText(texts.noMatchingChats(), noMatch_);
    noMatchText->setObjectName(QStringLiteral("NoMatchText"));
    noMatchText->setContentsMargins(0, 0, 0, 0);
    noMatchColumn->addWidget(noMatchText);
    noMatchColumn->addStretch(2);
    column_ = new LazyColumn([this](int index, QWidget *rowParent) { return buildRow(index, rowParent); }, listPage_);
    column_->setObjectName(QStringLiteral("ConversationRows"));
    column_->setInsets(QMargins(8, 0, 8, 12), 2);
    // A search changes all rows at once; rows are cheap to build while scrolling.
    column_->setBuiltAhead(0.5);
    bodyPages_->addWidget(column_);
    bodyPages_->addWidget(noMatch_);
    column->addLayout(bodyPages_, 1);
    pages_->addWidget(listPage_);

    // Done before textChanged is connected, so restoring the stored query does not send it back to
    // the provider.
    search_->setText(chat_.searchQuery());
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text that refresh() puts into the field equals the query already, and this test stops it
        // from being set a second time.
        if (text != chat_.searchQuery())
            chat_.setSearchQuery(text);
    });
    connect(clearButton_, &QToolButton::clicked, this, [this] {
        // clear() sends no textChanged when the field is already empty, so the query is also reset
        // directly.
        search_->clear();
        chat_.setSearchQuery(QString());
    });
    applyColours();
    connect(&model_, &ConversationListModel::rowsChanged, this, &ConversationList::refresh);
    connect(&auth_, &AuthProvider::changed, this, &ConversationList::refreshSignedIn);
    // Taken before the first refresh(), which reads signedIn_ to choose between the message and
    // the list.
    signedIn_ = auth_.user().has_value();
    refresh();
}

// A notice while signed in changes no row; while signed out the message may
// change (waiting for the server or not).
void ConversationList::refreshSignedIn()
{
    const bool signedIn = auth_.user().has_value();
    // Signing in, signing out and a notice while signed out all go on to refresh().
    if (signedIn && signedIn_)
        return;
    signedIn_ = signedIn;
    refresh();
}

// The icons are pictures drawn in a fixed colour, so they don't follow the palette by themselves
// and are made again here. This runs once from the constructor and then on each palette change. It
// alters child widgets only; setting this widget's own palette here would bring changeEvent back
// in.
void ConversationList::applyColours()
{
    const QColor muted = palette().color(QPalette::PlaceholderText);
    QPalette countPalette = matchCount_->palette();
    countPalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    matchCount_->setPalette(countPalette);
    clearButton_->setIcon(material::icon(0xE168, muted, 18));
    searchIcon_->setPixmap(material::icon(0xE567, muted, 20).pixmap(20, 20));
    noMatchIcon_->setPixmap(material::icon(0xE568, muted, 48).pixmap(48, 48));
    // A style sheet takes its palette colours when set.
    searchBox_->setStyleSheet(QStringLiteral("QFrame#SearchBox { border: 1px solid palette(midlight);"
                                             " border-radius: 20px; background: palette(base); }"));
}

void ConversationList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void ConversationList::setActionsEnabled(bool enabled)
{
    // The loop reaches only tiles that exist now. Those built later while scrolling take the
    // stored flag in buildRow.
    actionsEnabled_ = enabled;
    for (ConversationTile *tile : column_->viewport()->findChildren<ConversationTile *>(Qt::FindDirectChildrenOnly))
        tile->setEnabled(enabled);
}

void ConversationList::refreshSearchDecoration()
{
    const bool searching = !chat_.searchQuery().isEmpty();
    searchIcon_->setVisible(!searching);
    matchCount_->setVisible(searching);
    clearButton_->setVisible(searching);
}

void ConversationList::refresh()
{
    const AppLocalizations &texts = textsOf(this);
    // Replaced before setRows, because buildRow looks rows up here by the index the column gives
    // it. Signed out, the list is emptied, so the column keeps no titles behind the message.
    rows_ = signedIn_ ? model_.rows() : QList<ConversationListModel::Row>();
    QList<LazyColumn::Row> rows;
    rows.reserve(rows_.size());
    for (const ConversationListModel::Row &row : std::as_const(rows_))
        rows.append({row.key, rowHeight(!row.entry.session)});
    column_->setRows(rows);
    if (!signedIn_) {
        message_->setText(auth_.isRetrying() ? texts.serverUnreachableRetrying() : texts.pleaseLoginFirst());
        pages_->setCurrentWidget(message_);
        return;
    }
    // This asks for stored sessions, not matching rows: a search without a hit must stay on the
    // list page, where the query can be changed.
    if (chat_.sessions().isEmpty()) {
        message_->setText(texts.noChatsYet() + QLatin1Char('\n') + texts.startChatHint());
        pages_->setCurrentWidget(message_);
        return;
    }
    pages_->setCurrentWidget(listPage_);
    // The query may have been changed elsewhere, such as by another list on the same provider.
    // Text that is already equal is left alone, since setText would move the cursor to the end in
    // the middle of typing.
    if (search_->text() != chat_.searchQuery())
        search_->setText(chat_.searchQuery());
    refreshSearchDecoration();
    matchCount_->setText(QString::number(model_.matchCount()));
    bodyPages_->setCurrentWidget(model_.matchCount() == 0 ? noMatch_ : static_cast<QWidget *>(column_));
}

QWidget *ConversationList::buildRow(int index, QWidget *parent)
{
    const ConversationListModel::Row &row = rows_[index];
    if (!row.entry.session)
        return groupHeading(row.entry.heading, parent);
    // The callbacks hold their own copy of the session, because the next refresh() replaces rows_
    // while a tile may still be on screen.
    const ChatSession session = *row.entry.session;
    auto *tile = new ConversationTile(session, row.selected, model_.timeLabelOf(session),
                                      ConversationTile::Callbacks{
                                          [this, session] { selectFromList(session); },
                                          [this, session] { renameFromList(session); },
                                          [this, session] { deleteFromList(session); },
                                      },
                                      parent);
    tile->setEnabled(actionsEnabled_);
    return tile;
}

int ConversationList::rowHeight(bool heading)
{
    // Rows not built yet take the height of a row of their kind, measured
    // once on a sample.
    int &height = heading ? headingHeight_ : tileHeight_;
    if (height < 0) {
        // Both heights start at -1, so each kind is measured on first use and kept. The sample is
        // a child of this list to take its font and style, and it is deleted as soon as its size
        // hint is read.
        std::unique_ptr<QWidget> sample(heading ? static_cast<QWidget *>(groupHeading(QStringLiteral("Ag"), this))
                                                : new ConversationTile(ChatSession{}, false, QStringLiteral("00:00"),
                                                                       {}, this));
        height = sample->sizeHint().height();
    }
    return height;
}

void ConversationList::selectFromList(const ChatSession &session)
{
    if (!actionsEnabled_)
        return;
    // The opened callback may run after this list has been destroyed. The QPointer is null by
    // then, and onSelected_ is not called.
    QPointer<ConversationList> self(this);
    actions_.openSession(session.id, [self] {
        if (self && self->onSelected_)
            self->onSelected_();
    });
}

void ConversationList::renameFromList(const ChatSession &session)
{
    const std::optional<QString> title = RenameChatDialog::ask(session.title, this);
    // The flag is read after the dialog has closed, because a turn may have started in the
    // meantime. A title of blanks only leaves the session as it was; " Trip " is stored as "Trip".
    if (!title || title->trimmed().isEmpty() || !actionsEnabled_)
        return;
    actions_.renameSession(session.id, title->trimmed());
}

void ConversationList::deleteFromList(const ChatSession &session)
{
    // The order matters here: the dialog is answered first, then the flag is read as it stands at
    // that moment.
    if (DeleteChatDialog::ask(this) == true && actionsEnabled_)
        actions_.deleteSession(session.id);
}
