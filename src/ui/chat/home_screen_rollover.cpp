// The day rollover of HomeScreen: the local day at local midnight and on
// coming back into sight, the Beijing day of the fortune on coming back.
#include "ui/chat/home_screen.h"

#include "ui/chat/day_rollover.h"
#include "ui/daily/daily_sky_service.h"

void HomeScreen::scheduleMidnightRefresh()
{
    cancelMidnightTimer();
    const qint64 delay = msUntilNextMidnight(deps_.clock.now(), QTimeZone::systemTimeZone());
    midnightTimer_ = deps_.clock.singleShot(delay, this, [this] {
        midnightTimer_ = 0;
        onMidnight();
    });
}

void HomeScreen::cancelMidnightTimer()
{
    if (midnightTimer_)
        deps_.clock.cancel(midnightTimer_);
    midnightTimer_ = 0;
}

// The timer is bound to this screen: once it is gone nothing runs.
void HomeScreen::onMidnight()
{
    refreshLocalDay();
    scheduleMidnightRefresh();
}

void HomeScreen::refreshLocalDay()
{
    const QString today = deps_.dailySky.localDayKey();
    if (today == localDay_)
        return;
    localDay_ = today;
    emit localDayChanged(localDay_);
}

void HomeScreen::onAppLifecycleChange(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed: {
        scheduleMidnightRefresh();
        refreshLocalDay();
        if (beijingDay_ && *beijingDay_ != deps_.dailySky.beijingDayKey())
            retryFortune();
        break;
    }
    case AppLifecycleState::paused:
        cancelMidnightTimer();
        break;
    }
}

const HomeScreen::FortuneFuture &HomeScreen::fortuneOfTheDay()
{
    if (!fortuneFuture_)
        retryFortune();
    return fortuneFuture_;
}

void HomeScreen::retryFortune()
{
    beijingDay_ = deps_.dailySky.beijingDayKey();
    FortuneFuture future = SharedResult<FortuneV2Result>::create();
    fortuneFuture_ = future;
    deps_.dailySky.fetchFortuneV2(this, [future](FortuneV2Result result) { future->resolve(std::move(result)); });
    emit fortuneFutureChanged();
}
