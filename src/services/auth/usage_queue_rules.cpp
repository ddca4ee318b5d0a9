/*
 * Holds the queue rules without any storage or network code of its own. addQueued filters
 * duplicates and caps the length. resendQueued starts a Resend, which alternates between next,
 * which picks a record and calls the sender, and answered, which books the result and moves on.
 * The walk ends by calling done_ with the records to keep.
 */
#include "services/auth/usage_queue_rules.h"

#include <memory>

namespace {

constexpr int kMaxQueued = 100;
constexpr qint64 kMaxAgeMs = 604'800'000;
constexpr int kMaxAttempts = 20;
constexpr int kMaxConsecutiveFailures = 3;

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// One walk of resendQueued; it keeps itself alive through the pending send.
class Resend : public std::enable_shared_from_this<Resend>
{
public:
    Resend(Json queue, qint64 nowMs, UsageSender sender, std::function<void(FlushOutcome)> done)
        : queue_(std::move(queue)), nowMs_(nowMs), sender_(std::move(sender)), done_(std::move(done))
    {
    }

    void next()
    {
        for (; index_ < queue_.size(); ++index_) {
            const Json &record = queue_[index_];
            const auto ts = record.find("ts");
            // An expired record is skipped without entering remaining, which is what drops it, and
            // it uses up no attempt. An age of exactly 604800000 ms still counts as fresh, and a
            // record without an integer ts never expires.
            if (ts != record.end() && ts->is_number_integer() && nowMs_ - ts->get<qint64>() > kMaxAgeMs)
                continue;
            // With 25 fresh records that all succeed, the 21st meets this limit: sent is 20 and 5
            // remain.
            if (attempts_ == kMaxAttempts)
                return finishKeepingFrom(index_);
            ++attempts_;
            // The callback shares ownership of the walk, as resendQueued lets go of its own
            // pointer once next returns.
            sender_(record, [self = shared_from_this()](bool sent) { self->answered(sent); });
            return;
        }
        done_(outcome_);
    }

private:
    void answered(bool sent)
    {
        // The index moves on before next runs, or the same record would be sent again.
        const size_t current = index_++;
        if (sent) {
            ++outcome_.sent;
            consecutiveFailures_ = 0;
            return next();
        }
        outcome_.remaining.push_back(queue_[current]);
        // A success resets the count, so fail, sent, fail, fail, fail stops at the fifth record.
        if (++consecutiveFailures_ == kMaxConsecutiveFailures)
            return finishKeepingFrom(index_);
        next();
    }

    void finishKeepingFrom(size_t first)
    {
        for (size_t i = first; i < queue_.size(); ++i)
            outcome_.remaining.push_back(queue_[i]);
        done_(outcome_);
    }

    Json queue_;
    qint64 nowMs_;
    UsageSender sender_;
    std::function<void(FlushOutcome)> done_;
    size_t index_ = 0;
    int attempts_ = 0;
    int consecutiveFailures_ = 0;
    FlushOutcome outcome_;
};

}  // namespace

QString AddOutcome::toString() const
{
    return QStringLiteral("AddOutcome(added: ") + boolText(added) + QStringLiteral(", len: ") +
           QString::number(queue.size()) + QLatin1Char(')');
}

QString FlushOutcome::toString() const
{
    return QStringLiteral("FlushOutcome(sent: ") + QString::number(sent) + QStringLiteral(", remain: ") +
           QString::number(remaining.size()) + QLatin1Char(')');
}

AddOutcome addQueued(Json queue, const Json &record)
{
    for (const Json &queued : queue) {
        // The same message with another total counts as a new record.
        if (queued.value("mid", Json()) == record.value("mid", Json()) &&
            queued.value("t", Json()) == record.value("t", Json()))
            return AddOutcome{false, std::move(queue)};
    }
    queue.push_back(record);
    while (queue.size() > size_t(kMaxQueued))
        queue.erase(queue.begin());
    return AddOutcome{true, std::move(queue)};
}

void resendQueued(Json queue, qint64 nowMs, UsageSender sender, std::function<void(FlushOutcome)> done)
{
    std::make_shared<Resend>(std::move(queue), nowMs, std::move(sender), std::move(done))->next();
}
