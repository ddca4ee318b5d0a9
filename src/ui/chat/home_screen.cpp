/*
 * Lays out the home page and starts the work that waits until it has been painted. The first paint
 * queues runFirstFrameActions, which goes through the start-up steps in order and then subscribes
 * onAuthChanged to the session. That handler may run on every change, so flags and the last
 * account's id keep it from repeating work. The referral check waits for the session restore, but
 * only for a limited time.
 */
#include "ui/chat/home_screen.h"

#include "app/texts/localization_scope.h"
#include "core/log.h"
#include "services/auth/auth_provider.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/home_startup_actions.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/widgets/material_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kReferralTickMs = 200;
constexpr int kReferralMaxTicks = 15;
}  // namespace

HomeScreen::HomeScreen(Dependencies deps, QWidget *parent) : QWidget(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("HomeScreen"));
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(8, 6, 12, 6);
    topBar->setSpacing(4);
    leadingSlot_ = new QHBoxLayout;
    topBar->addLayout(leadingSlot_);
    auto *title = new QLabel(textsOf(parent).appSubtitle(), this);
    title->setObjectName(QStringLiteral("HomeTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setContentsMargins(8, 0, 0, 0);
    topBar->addWidget(title);
    topBar->addStretch(1);
    beforeAccountSlot_ = new QHBoxLayout;
    topBar->addLayout(beforeAccountSlot_);
    accountButton_ = new QToolButton(this);
    accountButton_->setObjectName(QStringLiteral("AccountButton"));
    accountButton_->setAutoRaise(true);
    accountButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(accountButton_, &QToolButton::clicked, this, [this] {
        if (deps_.auth.user())
            deps_.openAccountSheet(this);
        else
            deps_.actions.openLogin(this, QString());
    });
    topBar->addWidget(accountButton_);
    afterAccountSlot_ = new QHBoxLayout;
    topBar->addLayout(afterAccountSlot_);

    chatSlot_ = new QVBoxLayout;
    // Takes up the free space until setChatArea replaces it, so the top bar stays at the top.
    auto *placeholder = new QWidget(this);
    placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    chatSlot_->addWidget(placeholder);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(topBar);
    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setBackgroundRole(QPalette::Midlight);
    column->addWidget(line);
    column->addLayout(chatSlot_, 1);

    connect(&deps_.auth, &AuthProvider::changed, this, &HomeScreen::refreshAccountButton);
    // The signal only tells of later changes, so the present state is shown by hand.
    refreshAccountButton();

    connect(&deps_.lifecycle, &AppLifecycle::changed, this, &HomeScreen::onAppLifecycleChange);
    // Set directly, without localDayChanged: the first day is a starting value, and later
    // refreshes are compared with it.
    localDay_ = deps_.dailySky.localDayKey();
    scheduleMidnightRefresh();
}

void HomeScreen::setChatArea(QWidget *chatArea)
{
    // takeAt hands over the layout item, which does not own its widget, so both are deleted. The
    // former chat area is gone after this call, and pointers to it must not be kept.
    while (QLayoutItem *item = chatSlot_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    chatSlot_->addWidget(chatArea);
}

void HomeScreen::setTopBarControls(const QList<QWidget *> &leading, const QList<QWidget *> &beforeAccount,
                                   const QList<QWidget *> &afterAccount)
{
    // Controls are appended, so a second call adds to the first one's instead of replacing them.
    for (QWidget *control : leading)
        leadingSlot_->addWidget(control);
    for (QWidget *control : beforeAccount)
        beforeAccountSlot_->addWidget(control);
    for (QWidget *control : afterAccount)
        afterAccountSlot_->addWidget(control);
}

void HomeScreen::refreshAccountButton()
{
    if (const auto &user = deps_.auth.user()) {
        accountButton_->setIconSize(QSize(18, 18));
        accountButton_->setIcon(material::icon(0xE7FD, &AppTheme::onSurface));
        accountButton_->setText(user->displayName.value_or(user->username));
        accountButton_->setToolTip(QString());
    } else {
        accountButton_->setIconSize(QSize(20, 20));
        accountButton_->setIcon(material::icon(0xEA77, &AppTheme::onSurface));
        accountButton_->setText(QString());
        accountButton_->setToolTip(textsOf(this).login());
    }
}

void HomeScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (firstFrameSeen_)
        return;
    // Set before the actions are queued, because more paints can come before they run. The zero
    // timer lets this paint finish first, as the actions may open windows.
    firstFrameSeen_ = true;
    QTimer::singleShot(0, this, &HomeScreen::runFirstFrameActions);
}

void HomeScreen::runFirstFrameActions()
{
    // A: the one-time AI notice; its failure never stops what follows.
    deps_.actions.showAiNoticeOnce(this);

    // B, in order.
    if (deps_.startConversations)
        deps_.startConversations();
    deps_.actions.checkForUpdateSilently(this);
    trackAppOpen();
    // Called once by hand because the session may already be restored, in which case no change
    // signal would follow. Connecting only afterwards keeps account work out of the steps above.
    onAuthChanged();
    connect(&deps_.auth, &AuthProvider::changed, this, &HomeScreen::onAuthChanged);
    waitForSessionThenCheckReferral();
    emit firstFrameActionsDone();
}

// The tracker sends nothing without a token, and at the first frame the
// stored session is usually still being restored: the event waits until a
// user is signed in (the restore, its retry or a login) and goes once per
// start.
void HomeScreen::trackAppOpen()
{
    if (appOpenTracked_ || deps_.auth.isRestoring() || !deps_.auth.user())
        return;
    appOpenTracked_ = true;
    deps_.events.track(QStringLiteral("app_open"));
}

void HomeScreen::onAuthChanged()
{
    trackAppOpen();
    // Loaded once per screen, whether or not anybody is signed in.
    if (!skyReportScheduled_) {
        skyReportScheduled_ = true;
        QTimer::singleShot(0, this, [this] { deps_.actions.loadSkyReport(); });
    }
    // The rules belong to the signed-in account: they load at each sign-in
    // (also of the same account after a sign-out), not on every change of
    // the session holder.
    const QString userId = deps_.auth.user() ? deps_.auth.user()->id : QString();
    // For example, signing in as "7" loads the rules and further changes with "7" stop here.
    // Signing out stores the empty id, so the next sign-in as "7" loads them again.
    if (userId == rulesLoadedFor_)
        return;
    rulesLoadedFor_ = userId;
    if (!userId.isEmpty())
        QTimer::singleShot(0, this, [this] { deps_.actions.loadAnalysisRules(); });
}

void HomeScreen::waitForSessionThenCheckReferral()
{
    if (!deps_.auth.isRestoring()) {
        checkReferral();
        return;
    }
    referralTicks_ = 0;
    referralWait_ = deps_.clock.periodic(kReferralTickMs, this, [this] {
        ++referralTicks_;
        // Ticks 1 to 15 go on waiting while the restore runs. Tick 16, after about 3.2 seconds,
        // checks the referral even if the restore has not ended.
        if (deps_.auth.isRestoring() && referralTicks_ <= kReferralMaxTicks)
            return;
        // Stopped before the check, so no further tick can start a second one while it runs.
        deps_.clock.cancel(referralWait_);
        referralWait_ = 0;
        checkReferral();
    });
}

void HomeScreen::checkReferral()
{
    if (referralChecked_)
        return;
    const std::optional<QString> code = deps_.actions.readReferralCode();
    // Finding no code leaves referralChecked_ false, so the flag means that a code was handled,
    // not merely looked for.
    if (!code || code->isEmpty())
        return;
    referralChecked_ = true;
    deps_.actions.trackReferralClick(*code);
    // The click is tracked for signed-in users too, but only somebody without a session is taken
    // to the login page, with the code passed along.
    if (!deps_.auth.user())
        deps_.actions.openLogin(this, *code);
}
