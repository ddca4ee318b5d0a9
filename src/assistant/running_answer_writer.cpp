/*
 * Spaces out calls to the write callback: growth writes at once or arms a single timer for the
 * rest of the interval, which a reported step or a stop cancels.
 */
#include "assistant/running_answer_writer.h"

#include <utility>

RunningAnswerWriter::RunningAnswerWriter(Clock &clock, QObject *context, std::function<void()> write)
    : clock_(clock), context_(context), write_(std::move(write))
{
}

RunningAnswerWriter::~RunningAnswerWriter()
{
    // The timer's callback holds `this`, so it must not outlive the writer.
    cancelPending();
}

void RunningAnswerWriter::grew()
{
    if (stopped_ || pending_)
        return;
    // A write 300 ms ago leaves 700 ms to wait; before the first write the interval counts as
    // over.
    const qint64 since = lastWrite_ ? lastWrite_->msecsTo(clock_.now()) : intervalMs;
    if (since >= intervalMs)
        return write();
    pending_ = clock_.singleShot(intervalMs - since, context_, [this] {
        pending_.reset();
        write();
    });
}

void RunningAnswerWriter::stepReported()
{
    if (stopped_ || !lastWrite_)
        return;
    cancelPending();
    write();
}

void RunningAnswerWriter::stop()
{
    stopped_ = true;
    cancelPending();
}

void RunningAnswerWriter::write()
{
    lastWrite_ = clock_.now();
    write_();
}

void RunningAnswerWriter::cancelPending()
{
    if (pending_)
        clock_.cancel(*std::exchange(pending_, std::nullopt));
}
