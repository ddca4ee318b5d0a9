#pragma once

#include <QList>

#include <functional>
#include <memory>

// Runs an asynchronous step for each item, one after another: a step calls
// `next` when it is done, and `finished` runs after the last. A step that
// never calls `next` ends the run.
template <typename T>
void inTurn(QList<T> items, std::function<void(const T &item, std::function<void()> next)> step,
            std::function<void()> finished)
{
    struct Run : std::enable_shared_from_this<Run>
    {
        QList<T> items;
        qsizetype index = 0;
        std::function<void(const T &, std::function<void()>)> step;
        std::function<void()> finished;

        void next()
        {
            if (index >= items.size())
                return finished();
            const T item = items.at(index++);
            step(item, [self = this->shared_from_this()] { self->next(); });
        }
    };
    auto run = std::make_shared<Run>();
    run->items = std::move(items);
    run->step = std::move(step);
    run->finished = std::move(finished);
    run->next();
}
