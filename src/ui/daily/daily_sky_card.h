#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/daily/daily_fortune_report.h"
#include "ui/daily/shared_result.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

// The welcome panel's daily fortune card. It follows one fortune request:
// nothing while it runs, then the card its answer calls for: the birth data
// card (no birth data, or no answer), the pending card (not ready, failed,
// or no report) or the fortune card with the score and the first dos and
// don'ts.
class DailySkyCard : public QWidget
{
    Q_OBJECT
public:
    using Fortune = SharedResult<FortuneV2Result>::Handle;
    struct Actions
    {
        std::function<void()> startFortune;  // when shown with no request yet
        std::function<void()> openProfileEditor;
        std::function<void()> retryFortune;
        std::function<void(const DailyFortuneReport &report)> showDailyFortunePage;
    };

    explicit DailySkyCard(Actions actions, QWidget *parent = nullptr);

    // Follows `fortune` from now on; an unfinished one hides the card.
    void follow(const Fortune &fortune);

    // Which card is shown: "" (none), "birthInfo", "pending" or "fortune".
    QString shownCard() const { return shown_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void present(const FortuneV2Result &result);
    void clear();
    QWidget *card(const QString &kind, char32_t badge, ColourRole tint, const QString &title, const QString &text,
                  char32_t trailing, std::function<void()> tap, const QString &stars = {}, const QString &level = {});

    Actions actions_;
    Fortune fortune_;
    QString shown_;
    QVBoxLayout *layout_;
};
