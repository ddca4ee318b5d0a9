/*
 * Loads the referral data through a chain of backend calls and shows it as a scrollable column of
 * cards and histories. The requests run one after another, each started by the reply to the one
 * before, and all write into the shared `data_`; a reply that can't be read ends the chain early.
 * `loading_`, `payoutSent_` and `errorText_` hold the rest of the state, and after changing them
 * redraw() must run, because the content is rebuilt from them instead of being updated. Payout
 * requests pass through the dialog to the backend and, on success, start a fresh load.
 */
#include "ui/referral/referral_page.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"
#include "services/backend/backend_client.h"
#include "ui/daily/record_fields.h"
#include "ui/referral/payout_dialog.h"
#include "ui/referral/referral_cards.h"
#include "ui/referral/referral_rows.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/loading_view.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int noticeMs = 4000;
constexpr int cardGap = 20;

QLabel *heading(const QString &text, const AppTheme &theme, QWidget *parent)
{
    return textLabel(text, 16, QFont::Bold, theme.onSurface, parent);
}

}  // namespace

ReferralPage::ReferralPage(BackendClient &backend, Clock &clock, Clipboard &clipboard, const AppLocalizations &texts,
                           QWidget *parent)
    : QWidget(parent), backend_(backend), clock_(clock), clipboard_(clipboard), texts_(texts)
{
    setObjectName(QStringLiteral("ReferralPage"));
    // The page deletes itself when closed, so it has to be created with `new`, and holders of a
    // pointer need a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    QHBoxLayout *bar = pageTitleBar(this, texts.inviteFriends());
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setAutoRaise(true);
    refresh->setIcon(material::icon(0xE5D5, &AppTheme::onSurface));
    refresh->setIconSize(QSize(22, 22));
    refresh->setToolTip(texts.refreshReferralData());
    // A second chain started during a load would write into the same `data_` as the first.
    connect(refresh, &QToolButton::clicked, this, [this] {
        if (!loading_)
            loadReferralData();
    });
    bar->addWidget(refresh);
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // Goes through the button's click, so the key obeys the same loading check.
    connect(f5, &QShortcut::activated, refresh, &QToolButton::click);

    body_ = new QStackedWidget(this);
    // The order matters: redraw() picks the loading view as index 0 and the scroll area as index
    // 1.
    body_->addWidget(loadingView(body_));
    scroll_ = new QScrollArea(body_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_->addWidget(scroll_);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(bar);
    outer->addWidget(body_, 1);

    // The content carries the theme's colours: a switch builds it again.
    followTheme(this, [this](const AppTheme &) { redraw(); });
    // Starts the load from the event loop, once the constructor has returned. With the page as
    // context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, &ReferralPage::loadReferralData);
}

// Fetches stats, referrals, reward rules, commission summary and commission entries in this order.
// `data_` isn't cleared, so a step that delivers no record leaves its fields as they were.
void ReferralPage::loadReferralData()
{
    loading_ = true;
    payoutSent_ = false;
    errorText_.reset();
    redraw();
    backend_.getMyReferralStats(this, [this](std::optional<Json> stats) {
        // The stats wait in this lambda until the referrals have arrived; `mutable` lets them be
        // moved on instead of copied.
        backend_.getMyReferrals(this, [this, stats = std::move(stats)](Json referrals) mutable {
            readStatsAndReferrals(std::move(stats), std::move(referrals));
        });
    });
}

void ReferralPage::readStatsAndReferrals(std::optional<Json> stats, Json referrals)
{
    // Should the stats be unreadable, the exception skips the assignment of the referrals and the
    // former list stays.
    if (readOrFinish([&] {
            if (stats)
                data_.readStats(*stats);
            data_.referrals = std::move(referrals);
        }))
        backend_.getRewardRules(this, [this](const std::optional<Json> &rules) { readRewardRules(rules); });
}

void ReferralPage::readRewardRules(const std::optional<Json> &rules)
{
    // Comes before the commission summary, whose own referrer share is meant to win over the one
    // read here.
    if (readOrFinish([&] {
            if (rules)
                data_.readRewardRules(*rules);
        }))
        backend_.getMyCommission(this, [this](const std::optional<Json> &summary) { readCommission(summary); });
}

void ReferralPage::readCommission(const std::optional<Json> &summary)
{
    if (readOrFinish([&] {
            if (summary)
                data_.readCommission(*summary);
        }))
        backend_.getMyCommissions(this, [this](Json commissions) {
            data_.commissions = std::move(commissions);
            finishLoad();
        });
}

// Runs one read step and tells whether the chain may go on. On false the load has already been
// finished with the error, so the caller must not start another request.
bool ReferralPage::readOrFinish(const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const UnreadableRecord &error) {
        finishLoad(QString::fromUtf8(error.what()));
        return false;
    }
}

void ReferralPage::finishLoad(std::optional<QString> error)
{
    errorText_ = std::move(error);
    // Has to be cleared before redraw(), which builds no content while a load is running.
    loading_ = false;
    redraw();
}

void ReferralPage::openPayoutDialog()
{
    // Checks again what the button shows, since this method doesn't rely on the button's state.
    if (loading_ || payoutSent_ || !data_.payoutPossible())
        return;
    // The callback holds the page through a QPointer, so a submission after the page is gone does
    // nothing.
    auto *dialog = new PayoutDialog(
        data_.pendingCents, texts_,
        [page = QPointer<ReferralPage>(this)](PayoutMethod method, const QString &account) {
            if (page)
                page->sendPayout(method, account);
        },
        this);
    // open() returns at once, so the dialog lives on the heap and removes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ReferralPage::sendPayout(PayoutMethod method, const QString &account)
{
    // Set before the redraw because the new commission card reads it to disable its button.
    payoutSent_ = true;
    redraw();
    backend_.requestPayout(payoutMethodWire(method), account, this, [this](bool submitted) {
        if (!submitted) {
            // A failed request makes the button usable again, which takes another redraw. After a
            // success the reload clears the flag and fetches the amounts anew.
            payoutSent_ = false;
            showNotice(texts_.payoutSubmissionFailed());
            redraw();
            return;
        }
        showNotice(texts_.payoutRequestSubmitted());
        loadReferralData();
    });
}

void ReferralPage::copy(const QString &text, const QString &notice)
{
    clipboard_.setText(text);
    showNotice(notice);
}

void ReferralPage::showNotice(const QString &text)
{
    MessageBar::show(this, text, noticeMs, clock_);
}

void ReferralPage::redraw()
{
    body_->setCurrentIndex(loading_ ? 0 : 1);
    if (!loading_) {
        // Replacing the widget loses the scroll position, so it is saved and asked for again; the
        // bar limits it to its current range. On the first pass takeWidget() returns null, which
        // `delete` accepts.
        const int position = scroll_->verticalScrollBar()->value();
        delete scroll_->takeWidget();
        scroll_->setWidget(buildContent());
        scroll_->verticalScrollBar()->setValue(position);
    }
    // Sent after every pass, also when just the loading view was brought up.
    emit redrawn();
}

QWidget *ReferralPage::buildContent()
{
    const AppTheme theme = themeInForce();
    // Has no parent until the scroll area takes it over in redraw(); everything built below
    // becomes its child.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("referralContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 24);
    layout->setSpacing(cardGap);

    // A local copy, so an entry that proves unreadable while its row is built shows an error
    // without changing `errorText_`. Such an error takes the place of one from the load.
    std::optional<QString> error = errorText_;
    try {
        layout->addWidget(new ReferralLinkCard(
            data_, texts_, theme, [this](const QString &text, const QString &notice) { copy(text, notice); },
            content));
        // The flag governs the commission card here and the commission history further down, so
        // both appear or disappear together.
        if (data_.commissionEnabled)
            layout->addWidget(new CommissionCard(data_, payoutSent_, texts_, theme,
                                                 [this] { openPayoutDialog(); }, content));
        layout->addWidget(new RewardRulesCard(data_, texts_, theme, content));
        layout->addWidget(new ReferralStatsRow(data_, texts_, theme, content));

        // `makeRow` is `auto` because the two callers return different row types. An empty list
        // gets a placeholder under the heading instead of rows.
        const auto history = [&](const QString &title, const Json &entries, auto makeRow, char32_t emptyIcon,
                                 const QString &emptyText) {
            auto *section = new QVBoxLayout;
            section->setSpacing(10);
            section->addWidget(heading(title, theme, content));
            for (const Json &entry : entries)
                section->addWidget(makeRow(entry));
            if (entries.empty())
                section->addWidget(emptyHistory(emptyIcon, emptyText, theme, content));
            layout->addLayout(section);
        };
        history(texts_.invitationHistory(), data_.referrals,
                [&](const Json &entry) { return new ReferralRow(entry, texts_, theme, content); }, 0xF0D8,
                texts_.noInvitationsYet());
        if (data_.commissionEnabled)
            history(texts_.commissionHistory(), data_.commissions,
                    [&](const Json &entry) { return new CommissionRow(entry, texts_, theme, content); }, 0xF2EF,
                    texts_.noCommissionsYet());
    } catch (const UnreadableRecord &unreadable) {
        error = QString::fromUtf8(unreadable.what());
    }
    if (error) {
        QLabel *line = textLabel(shownErrorText(*error), 12, QFont::Normal, theme.error, content, true);
        line->setObjectName(QStringLiteral("errorText"));
        layout->addWidget(line);
    }
    // Takes up the spare height, so short content stays at the top of a tall window.
    layout->addStretch(1);
    return content;
}
