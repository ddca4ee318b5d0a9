/*
 * Builds the start page: a bottom-aligned, scrollable column with a logo, an optional daily card,
 * example questions, a notice, the main button and a help link. refresh() derives texts and
 * visibility from the auth provider, which is either signed in, waiting for the server or signed
 * out. It runs at the end of construction, on each change of the provider, and after the daily
 * card or the examples change. The examples are requested once, and their arrival rebuilds the
 * cards and leads back to refresh().
 */
#include "ui/chat/welcome_view.h"

#include "app/texts/localization_scope.h"
#include "services/auth/auth_provider.h"
#include "services/backend/backend_client.h"
#include "ui/chat/example_card.h"
#include "ui/chat/logo_badge.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Caps the column's width and is also the view width at which resizeEvent() switches the side
// margins.
constexpr int kColumnWidth = 420;
constexpr int kButtonWidth = 340;

}  // namespace

WelcomeView::WelcomeView(AuthProvider &auth, BackendClient &backend, Actions actions, QWidget *parent)
    : QWidget(parent), auth_(auth), backend_(backend), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("WelcomeView"));
    const AppLocalizations &texts = textsOf(parent);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport's height, which gives the stretch at its top the spare
    // room that pushes the column down. Higher content scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 24, 0, 20);
    contentLayout->addStretch(1);  // bottom-aligned

    column_ = new QWidget(content);
    column_->setMaximumWidth(kColumnWidth);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(32, 0, 32, 0);
    columnLayout_->setSpacing(0);
    columnLayout_->addWidget(new LogoBadge(column_), 0, Qt::AlignHCenter);
    columnLayout_->addSpacing(14);

    examplesBox_ = new QWidget(column_);
    examplesBox_->setObjectName(QStringLiteral("ExampleQuestions"));
    examplesLayout_ = new QVBoxLayout(examplesBox_);
    examplesLayout_->setContentsMargins(0, 0, 0, 16);
    examplesLayout_->setSpacing(6);
    columnLayout_->addWidget(examplesBox_);

    // While a stored session waits for the server: what is happening, above
    // a button that tries at once.
    unreachable_ = new QLabel(texts.serverUnreachableRetrying(), column_);
    unreachable_->setObjectName(QStringLiteral("ServerUnreachableNotice"));
    unreachable_->setTextFormat(Qt::PlainText);
    unreachable_->setWordWrap(true);
    unreachable_->setAlignment(Qt::AlignCenter);
    unreachable_->setForegroundRole(QPalette::PlaceholderText);
    unreachable_->setContentsMargins(0, 0, 0, 12);
    columnLayout_->addWidget(unreachable_);

    primary_ = new QPushButton(column_);
    primary_->setObjectName(QStringLiteral("WelcomePrimaryButton"));
    primary_->setMaximumWidth(kButtonWidth);
    primary_->setMinimumWidth(260);
    primary_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont buttonFont = primary_->font();
    buttonFont.setPixelSize(16);
    buttonStyleOf(*primary_, std::nullopt, buttonFont, QMargins(24, 16, 24, 16));
    // The state is read at click time and tested in the same order as in refresh(): user,
    // retrying, neither. Keep the two in step, or the button's text will not match what it does.
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (auth_.user())
            actions_.startChat();
        else if (auth_.isRetrying())
            auth_.retryNow();
        else
            actions_.signIn();
    });
    columnLayout_->addWidget(primary_, 0, Qt::AlignHCenter);
    columnLayout_->addSpacing(12);

    auto *help = new QToolButton(column_);
    help->setObjectName(QStringLiteral("WelcomeHelpLink"));
    help->setAutoRaise(true);
    help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    help->setText(texts.viewHelp());
    QFont helpFont = help->font();
    helpFont.setPixelSize(13);
    help->setFont(helpFont);
    help->setIconSize(QSize(16, 16));
    help->setIcon(material::icon(0xE30B, &AppTheme::onSurfaceVariant));
    help->setCursor(Qt::PointingHandCursor);
    // The style sheet contains fixed colour names, so it has to be built again from the theme
    // handed to this callback.
    followTheme(help, [help](const AppTheme &theme) {
        help->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; padding: 4px 8px; }"
                                           " QToolButton:hover { color: %2; }")
                                .arg(theme.onSurfaceVariant.name(), theme.primary.name()));
    });
    connect(help, &QToolButton::clicked, this, [this] { actions_.openHelp(); });
    columnLayout_->addWidget(help, 0, Qt::AlignHCenter);
    columnLayout_->addSpacing(8);

    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // With 100 against 1 on each side the column gets nearly all the width until it reaches its
    // maximum; the rest is then split evenly. In 1000 pixels that leaves about 290 on either side.
    centre->addWidget(column_, 100);
    centre->addStretch(1);
    contentLayout->addLayout(centre);
    scroll->setWidget(content);
    // setWidget() makes the content opaque; the backdrop shows through it.
    content->setAutoFillBackground(false);
    keepsThemePalette(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(&auth_, &AuthProvider::changed, this, &WelcomeView::refresh);
    // Must stay after the creation of the notice, the button and the examples box, because
    // refresh() uses them without null checks.
    refresh();
}

void WelcomeView::setDailyCard(QWidget *card)
{
    // The view owns the card: the former one is deleted first, and passing null just removes it.
    delete dailyCard_;
    dailyCard_ = card;
    if (card) {
        card->setParent(column_);
        // Inserting at the index of the examples box places the card directly above it.
        // setParent() has hidden the card, and refresh() shows it again only for a signed-in user.
        columnLayout_->insertWidget(columnLayout_->indexOf(examplesBox_), card);
    }
    refresh();
}

void WelcomeView::setBackdrop(QWidget *backdrop)
{
    delete backdrop_;
    backdrop_ = backdrop;
    if (backdrop) {
        // The backdrop is in no layout, so its size is set here and again in resizeEvent().
        // lower() puts it behind the scroll area, and show() is needed because setParent() hides a
        // widget.
        backdrop->setParent(this);
        backdrop->setGeometry(rect());
        backdrop->lower();
        backdrop->show();
    }
}

void WelcomeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadExamplesOnce();
}

void WelcomeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (backdrop_)
        backdrop_->setGeometry(rect());
    // At 420 pixels the margin is 32, at 419 it is 16, which leaves narrow views more room for
    // text.
    const int side = width() >= kColumnWidth ? 32 : 16;
    columnLayout_->setContentsMargins(side, 0, side, 0);
}

void WelcomeView::loadExamplesOnce()
{
    // Both showEvent() and refresh() call this, so the request goes out at whichever comes last,
    // the sign-in or the first showing.
    if (examplesRequested_ || !auth_.user() || !isVisible())
        return;
    // Set before the request so that a refresh() during the wait does not send a second one. It is
    // not reset here, so an empty answer is not asked for again either, and the refresh() that
    // follows the answer stops at the check above.
    examplesRequested_ = true;
    backend_.getHomeQuestionPrompts(this, [this](QStringList prompts) {
        examples_ = prompts;
        rebuildExamples();
    });
}

void WelcomeView::refresh()
{
    const AppLocalizations &texts = textsOf(this);
    const bool signedIn = auth_.user().has_value();
    // Retrying counts only while there is no user, so the notice and the signed-in page exclude
    // each other.
    const bool waitingForServer = !signedIn && auth_.isRetrying();
    unreachable_->setVisible(waitingForServer);
    if (signedIn) {
        primary_->setText(texts.startNewConversation());
        primary_->setIcon(material::icon(0xE051, &AppTheme::onPrimary));
    } else if (waitingForServer) {
        primary_->setText(texts.retryNow());
        primary_->setIcon(material::icon(0xE5D5, &AppTheme::onPrimary));
    } else {
        primary_->setText(texts.login());
        primary_->setIcon(material::icon(0xE3B2, &AppTheme::onPrimary));
    }
    primary_->setIconSize(QSize(20, 20));
    if (dailyCard_)
        dailyCard_->setVisible(signedIn);
    // `examples_` has no value until the answer arrives; an unset and an empty list both hide the
    // box with its margins.
    examplesBox_->setVisible(signedIn && examples_ && !examples_->isEmpty());
    loadExamplesOnce();
}

void WelcomeView::rebuildExamples()
{
    // takeAt() hands over the layout item but does not delete the widget it holds, so both are
    // deleted, the widget first because it is reached through the item.
    while (QLayoutItem *item = examplesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (examples_ && !examples_->isEmpty()) {
        auto *heading = new QLabel(QStringLiteral("可以这样问"), examplesBox_);
        heading->setObjectName(QStringLiteral("ExamplesHeading"));
        QFont font = heading->font();
        font.setPixelSize(13);
        heading->setFont(font);
        heading->setForegroundRole(QPalette::PlaceholderText);
        heading->setContentsMargins(4, 0, 0, 2);
        examplesLayout_->addWidget(heading);
        for (const QString &question : *examples_) {
            auto *card = new ExampleCard(question, examplesBox_);
            // The question is copied into the handler, which outlives the loop variable and does
            // not depend on `examples_` staying unchanged.
            connect(card, &ExampleCard::clicked, this, [this, question] { actions_.useExample(question); });
            examplesLayout_->addWidget(card);
        }
    }
    // The box may still be hidden from the time before the answer; refresh() decides its
    // visibility anew.
    refresh();
}

void WelcomeView::paintEvent(QPaintEvent *)
{
    // A backdrop spans the whole view, so the plain window colour is painted only without one.
    if (backdrop_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}
