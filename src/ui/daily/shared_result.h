#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A result that several callers wait for. Each waiter is called once with
// it, while its context object lives; a waiter that comes after the result
// is called at once.
template <typename T>
class SharedResult
{
public:
    using Handle = std::shared_ptr<SharedResult>;

    static Handle create() { return std::make_shared<SharedResult>(); }

    bool finished() const { return result_.has_value(); }
    const std::optional<T> &result() const { return result_; }

    void then(QObject *context, std::function<void(const T &)> fn)
    {
        if (result_) {
            fn(*result_);
            return;
        }
        waiters_.push_back({QPointer<QObject>(context), std::move(fn)});
    }

    void resolve(T value)
    {
        result_ = std::move(value);
        std::vector<Waiter> waiters = std::move(waiters_);
        waiters_.clear();
        for (Waiter &waiter : waiters) {
            if (waiter.context)
                waiter.fn(*result_);
        }
    }

private:
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(const T &)> fn;
    };

    std::optional<T> result_;
    std::vector<Waiter> waiters_;
};
