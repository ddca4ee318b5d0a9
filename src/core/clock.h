#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

// The source of time for every rule that waits or reads the time. Timers are
// bound to a context object: they never fire after it is destroyed.
class Clock
{
public:
    using TimerId = quint64;

    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual TimerId singleShot(qint64 ms, QObject *context, std::function<void()> fn) = 0;
    virtual TimerId periodic(qint64 ms, QObject *context, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;
};

class QTimer;

// Wall-clock time and QTimer.
class RealClock final : public Clock
{
public:
    ~RealClock() override;

    QDateTime now() const override;
    TimerId singleShot(qint64 ms, QObject *context, std::function<void()> fn) override;
    TimerId periodic(qint64 ms, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    TimerId start(qint64 ms, bool repeat, QObject *context, std::function<void()> fn);

    TimerId nextId_ = 1;
    std::map<TimerId, QTimer *> timers_;
};

// Time that moves only when a test advances it; due timers fire in order of
// their due time during advance().
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));

    QDateTime now() const override;
    TimerId singleShot(qint64 ms, QObject *context, std::function<void()> fn) override;
    TimerId periodic(qint64 ms, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    void advance(qint64 ms);
    void setNow(const QDateTime &time);
    int pendingTimers() const;

private:
    struct Timer
    {
        qint64 dueMs;
        qint64 intervalMs;  // 0 for a single shot
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    TimerId add(qint64 ms, qint64 interval, QObject *context, std::function<void()> fn);

    qint64 nowMs_;
    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
};
