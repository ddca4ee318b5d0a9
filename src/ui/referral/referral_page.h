#pragma once

#include "ui/referral/referral_data.h"
#include "ui/referral/referral_status.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppLocalizations;
class BackendClient;
class Clipboard;
class Clock;
class QScrollArea;
class QStackedWidget;

// The user's part in the referral programme: share link and code, cash
// commission with the payout request, reward rules, counters and the two
// histories. Its data is read anew at every opening, on refresh (the button
// or F5) and after a payout request went through.
class ReferralPage : public QWidget
{
    Q_OBJECT
public:
    ReferralPage(BackendClient &backend, Clock &clock, Clipboard &clipboard, const AppLocalizations &texts,
                 QWidget *parent = nullptr);

    bool isLoading() const { return loading_; }
    const ReferralData &data() const { return data_; }
    const std::optional<QString> &errorText() const { return errorText_; }

    // Reads the five parts one after the other. Every step runs only while
    // the page lives; a reply that cannot be read ends the load with its
    // error shown, keeping what was read before.
    void loadReferralData();
    void openPayoutDialog();

signals:
    // After every redraw of the content; for tests and screenshots.
    void redrawn();

private:
    void readStatsAndReferrals(std::optional<Json> stats, Json referrals);
    void readRewardRules(const std::optional<Json> &rules);
    void readCommission(const std::optional<Json> &summary);
    // Runs read; a reply it cannot read ends the load with the reason.
    bool readOrFinish(const std::function<void()> &read);
    void finishLoad(std::optional<QString> error = std::nullopt);
    void sendPayout(PayoutMethod method, const QString &account);
    void copy(const QString &text, const QString &notice);
    void showNotice(const QString &text);
    void redraw();
    QWidget *buildContent();

    BackendClient &backend_;
    Clock &clock_;
    Clipboard &clipboard_;
    const AppLocalizations &texts_;
    ReferralData data_;
    bool loading_ = true;
    bool payoutSent_ = false;
    std::optional<QString> errorText_;
    QStackedWidget *body_;
    QScrollArea *scroll_;
};
