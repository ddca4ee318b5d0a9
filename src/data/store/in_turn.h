#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// Runs an asynchronous step for each item, at most `lanes` at a time: a
// step calls `next` when it is done, and `finished` runs once every started
// step is done. A step that never calls `next` ends the run.
template <typename T>
void inLanes(QList<T> items, int lanes, std::function<void(const T &item, std::function<void()> next)> step,
             std::function<void()> finished)
{
    struct Run : std::enable_shared_from_this<Run>
    {
        QList<T> items;
        qsizetype index = 0;
        int running = 0;
        std::function<void(const T &, std::function<void()>)> step;
        std::function<void()> finished;

        void startOne()
        {
            const T item = items.at(index++);
            ++running;
            step(item, [self = this->shared_from_this()] {
                --self->running;
                self->next();
            });
        }

        void next()
        {
            if (index >= items.size()) {
                if (running == 0 && finished)
                    std::exchange(finished, nullptr)();
                return;
            }
            startOne();
        }
    };
    auto run = std::make_shared<Run>();
    run->items = std::move(items);
    run->step = std::move(step);
    run->finished = std::move(finished);
    if (run->items.isEmpty())
        return run->next();
    for (int lane = 0; lane < lanes && run->index < run->items.size(); ++lane)
        run->startOne();
}

// inLanes one at a time, in order.
template <typename T>
void inTurn(QList<T> items, std::function<void(const T &item, std::function<void()> next)> step,
            std::function<void()> finished)
{
    inLanes<T>(std::move(items), 1, std::move(step), std::move(finished));
}

// Runs step on consecutive slices of at most `size` items, one slice per
// turn of the event loop, so that long work leaves the window answering in
// between; `finished` runs after the last. Nothing more runs once context is
// gone.
template <typename T>
void inSlices(QObject *context, QList<T> items, qsizetype size, std::function<void(const QList<T> &slice)> step,
              std::function<void()> finished)
{
    struct Run : std::enable_shared_from_this<Run>
    {
        QPointer<QObject> context;
        QList<T> items;
        qsizetype index = 0;
        qsizetype size = 1;
        std::function<void(const QList<T> &)> step;
        std::function<void()> finished;

        void next()
        {
            if (!context)
                return;
            if (index >= items.size())
                return finished();
            step(items.mid(index, size));
            index += size;
            QTimer::singleShot(0, context.data(), [self = this->shared_from_this()] { self->next(); });
        }
    };
    auto run = std::make_shared<Run>();
    run->context = context;
    run->items = std::move(items);
    run->size = std::max<qsizetype>(size, 1);
    run->step = std::move(step);
    run->finished = std::move(finished);
    run->next();
}
