/*
 * Runs callbacks after a delay or at intervals, either in real time through QTimer or against a
 * counter that tests or other callers move by hand. Both clocks file each timer in timers_ under a
 * fresh id, which cancel uses to remove it. In ManualClock nothing fires by itself: advance runs
 * due callbacks synchronously, earliest first.
 */
#include "core/clock.h"

#include <QPointer>
#include <QTimer>

RealClock::~RealClock()
{
    for (auto &[id, timer] : timers_)
        delete timer;
}

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock::TimerId RealClock::singleShot(qint64 ms, QObject *context, std::function<void()> fn)
{
    return start(ms, false, context, std::move(fn));
}

Clock::TimerId RealClock::periodic(qint64 ms, QObject *context, std::function<void()> fn)
{
    return start(ms, true, context, std::move(fn));
}

Clock::TimerId RealClock::start(qint64 ms, bool repeat, QObject *context, std::function<void()> fn)
{
    const TimerId id = nextId_++;
    auto *timer = new QTimer;
    timer->setSingleShot(!repeat);
    timer->setInterval(std::chrono::milliseconds(ms));
    timers_[id] = timer;
    QObject::connect(timer, &QTimer::timeout, context ? context : timer, [this, id, repeat, fn = std::move(fn)] {
        // A single shot leaves the map before its callback runs, so the callback finds its own id
        // already gone.
        if (!repeat)
            cancel(id);
        fn();
    });
    // The connection ends with its context, but the timer would stay in the map without this.
    if (context)
        QObject::connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
    timer->start();
    return id;
}

void RealClock::cancel(TimerId id)
{
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    it->second->stop();
    // cancel can run inside this timer's own timeout signal, so deletion waits for the event loop.
    it->second->deleteLater();
    timers_.erase(it);
}

ManualClock::ManualClock(QDateTime start) : nowMs_(start.toMSecsSinceEpoch()) {}

QDateTime ManualClock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMs_);
}

Clock::TimerId ManualClock::singleShot(qint64 ms, QObject *context, std::function<void()> fn)
{
    return add(ms, 0, context, std::move(fn));
}

Clock::TimerId ManualClock::periodic(qint64 ms, QObject *context, std::function<void()> fn)
{
    // At least 1, because an interval of 0 marks a single shot.
    return add(ms, qMax<qint64>(ms, 1), context, std::move(fn));
}

Clock::TimerId ManualClock::add(qint64 ms, qint64 interval, QObject *context, std::function<void()> fn)
{
    const TimerId id = nextId_++;
    timers_[id] = Timer{nowMs_ + qMax<qint64>(ms, 0), interval, context, context != nullptr, std::move(fn)};
    return id;
}

void ManualClock::cancel(TimerId id)
{
    timers_.erase(id);
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = nowMs_ + ms;
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.dueMs <= target && (due == timers_.end() || it->second.dueMs < due->second.dueMs))
                due = it;
        }
        if (due == timers_.end())
            break;
        Timer &timer = due->second;
        // A timer may be overdue after setNow; the clock then stays put instead of going back.
        nowMs_ = qMax(nowMs_, timer.dueMs);
        if (timer.hasContext && !timer.context) {
            timers_.erase(due);
            continue;
        }
        // Copied because the entry may be erased before or during the call.
        std::function<void()> fn = timer.fn;
        // Rescheduled before the call, so the callback can cancel its own timer. With a period of
        // 100, advance(250) from the start fires at 100 and 200 and leaves 300 due.
        if (timer.intervalMs > 0)
            timer.dueMs += timer.intervalMs;
        else
            timers_.erase(due);
        fn();
    }
    nowMs_ = target;
}

void ManualClock::setNow(const QDateTime &time)
{
    // Fires nothing; timers passed over run at the next advance.
    nowMs_ = time.toMSecsSinceEpoch();
}

int ManualClock::pendingTimers() const
{
    return int(timers_.size());
}
