#pragma once

#include <deque>
#include <functional>

// Runs asynchronous jobs one after another: a job starts only after the one
// before it has called its `finished`, whatever its outcome. A job must call
// `finished` exactly once.
class SerialQueue
{
public:
    using Job = std::function<void(std::function<void()> finished)>;

    void enqueue(Job job);

private:
    void runNext();

    std::deque<Job> jobs_;
    bool running_ = false;
};
