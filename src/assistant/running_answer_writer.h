#pragma once

#include "core/clock.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

// Paces the stored copy of an answer that is still streaming: the first
// text is written at once, later growth at most once per interval, and text
// that arrives within an interval is written when the interval ends, so no
// streamed text waits longer than that for the store.
class RunningAnswerWriter
{
public:
    static constexpr qint64 intervalMs = 1000;

    // write: stores the answer as it is now. Timers run on context.
    RunningAnswerWriter(Clock &clock, QObject *context, std::function<void()> write);
    ~RunningAnswerWriter();
    RunningAnswerWriter(const RunningAnswerWriter &) = delete;
    RunningAnswerWriter &operator=(const RunningAnswerWriter &) = delete;

    // The answer's text grew.
    void grew();
    // A tool step came in: once the answer is stored, it is written at once.
    void stepReported();
    // The answer is complete or dropped: nothing more is written.
    void stop();

private:
    void write();
    void cancelPending();

    Clock &clock_;
    QObject *context_;
    std::function<void()> write_;
    std::optional<QDateTime> lastWrite_;
    std::optional<Clock::TimerId> pending_;
    bool stopped_ = false;
};
