/*
 * Keeps waiting jobs in a deque; the callback handed to each job starts the next one.
 */
#include "core/serial_queue.h"

void SerialQueue::enqueue(Job job)
{
    jobs_.push_back(std::move(job));
    if (!running_)
        runNext();
}

void SerialQueue::runNext()
{
    if (jobs_.empty()) {
        running_ = false;
        return;
    }
    running_ = true;
    // Moved to a local first, so the job stays alive while it runs, even if it enqueues others.
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    job([this] { runNext(); });
}
