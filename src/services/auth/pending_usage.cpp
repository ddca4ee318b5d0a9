/*
 * Keeps failed usage reports as one JSON array per user in the preferences and sends them again on
 * request. Enqueue, flush and drop each run as a job of usageQueueLock_, and a job holds the lock
 * until it calls finished, so none can overwrite what another has just stored. readUsageQueue and
 * writeUsageQueue take no lock themselves.
 */
#include "services/auth/pending_usage.h"

#include "core/clock.h"
#include "core/log.h"
#include "services/auth/usage_queue_rules.h"

#include <QUrl>

namespace {

// The identifier is percent-encoded so that "/" or "\" in it can neither
// open a settings group nor name another key.
QString queueKey(const QString &userId)
{
    // For example, the user "a/b" gets the key pending_usage_v1_a%2Fb.
    return QStringLiteral("pending_usage_v1_") + QString::fromLatin1(QUrl::toPercentEncoding(userId));
}

qint64 countAt(const Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<qint64>() : 0;
}

}  // namespace

PendingUsage::PendingUsage(BackendClient &backend, Clock &clock, QObject *parent)
    : QObject(parent), backend_(backend), clock_(clock)
{
}

void PendingUsage::enqueueUsage(const QString &userId, const QString &messageId, const QString &model,
                                const UsageCounts &counts, std::function<void()> done)
{
    if (!done)
        done = [] {};
    if (userId.isEmpty()) {
        logline::warn(QStringLiteral("⚠️ [PendingUsage] 无 userId，放弃入队（这笔用量会丢失）"));
        return done();
    }
    if (messageId.isEmpty()) {
        logline::warn(QStringLiteral("⚠️ [PendingUsage] 无 messageId，放弃入队（无法幂等，重发会重复计费）"));
        return done();
    }
    // Only the total decides: a turn without tokens is not queued, yet done still runs so that the
    // caller can go on.
    if (counts.totalTokens <= 0)
        return done();
    const Json record = {{"mid", json::toStd(messageId)},       {"model", json::toStd(model)},
                         {"p", counts.promptTokens},            {"pc", counts.cachedPromptTokens},
                         {"c", counts.completionTokens},        {"t", counts.totalTokens},
                         {"ts", clock_.now().toMSecsSinceEpoch()}};
    usageQueueLock_.enqueue([this, userId, record, done = std::move(done)](std::function<void()> finished) {
        // The queue is read inside the job, not at the call, so that records added by earlier jobs
        // are seen and duplicates are found.
        const AddOutcome outcome = addQueued(readUsageQueue(userId), record);
        if (outcome.added) {
            writeUsageQueue(userId, outcome.queue);
            logline::info(QStringLiteral("📥 [PendingUsage] 已入队 1 笔（当前 %1 笔待补）").arg(outcome.queue.size()));
        }
        finished();
        done();
    });
}

void PendingUsage::flushPendingUsage(const QString &userId, std::function<void(int sent)> done)
{
    if (!done)
        done = [](int) {};
    // One flag serves all users, so a flush for a second user also returns 0 while the first is
    // pending.
    if (userId.isEmpty() || flushing_)
        return done(0);
    // Set before the job starts, so that a flush still waiting for the lock also blocks further
    // ones.
    flushing_ = true;
    usageQueueLock_.enqueue([this, userId, done = std::move(done)](std::function<void()> finished) {
        // The flag is cleared before done runs, so that done may ask for a new flush.
        const auto end = [this, finished, done](int sent) {
            flushing_ = false;
            finished();
            done(sent);
        };
        Json queue = readUsageQueue(userId);
        if (queue.empty())
            return end(0);
        // The lock stays held through all sends. An enqueue in the meantime waits; otherwise the
        // write below would erase its record.
        resendQueued(
            std::move(queue), clock_.now().toMSecsSinceEpoch(),
            [this](const Json &record, std::function<void(bool)> sent) { sendQueued(record, std::move(sent)); },
            [this, userId, end](const FlushOutcome &outcome) {
                writeUsageQueue(userId, outcome.remaining);
                if (outcome.sent > 0 || !outcome.remaining.empty())
                    logline::info(QStringLiteral("📤 [PendingUsage] 补发 %1 笔，剩余 %2 笔")
                                      .arg(outcome.sent)
                                      .arg(outcome.remaining.size()));
                end(outcome.sent);
            });
    });
}

void PendingUsage::dropUsageQueue(const QString &userId, std::function<void()> done)
{
    usageQueueLock_.enqueue([this, userId, done = std::move(done)](std::function<void()> finished) {
        writeUsageQueue(userId, Json::array());
        finished();
        if (done)
            done();
    });
}

void PendingUsage::sendQueued(const Json &record, std::function<void(bool)> done)
{
    const std::optional<QString> messageId = json::stringAt(record, "mid");
    const QString model = json::stringAt(record, "model").value_or(QString());
    const UsageCounts counts{countAt(record, "p"), countAt(record, "c"), countAt(record, "t"), countAt(record, "pc")};
    backend_.recordUsage(messageId, model, counts, this, std::move(done));
}

Json PendingUsage::readUsageQueue(const QString &userId)
{
    Json queue = Json::array();
    const std::optional<QString> text = backend_.prefsGetString(queueKey(userId));
    if (!text || text->isEmpty())
        return queue;
    const std::optional<Json> stored = json::parse(text->toUtf8());
    if (!stored) {
        logline::warn(QStringLiteral("⚠️ [PendingUsage] 读取失败: stored queue is not valid JSON"));
        return queue;
    }
    if (stored->is_array()) {
        // Entries that are not objects are left out, because the queue rules look up keys in each
        // record.
        for (const Json &element : *stored) {
            if (element.is_object())
                queue.push_back(element);
        }
    }
    return queue;
}

void PendingUsage::writeUsageQueue(const QString &userId, const Json &queue)
{
    // An empty queue is stored as no key at all, which readUsageQueue reads back as empty.
    if (queue.empty())
        backend_.prefsRemove(queueKey(userId));
    else
        backend_.prefsSetString(queueKey(userId), QString::fromUtf8(json::toBytes(queue)));
}
