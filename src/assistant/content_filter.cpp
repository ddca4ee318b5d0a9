/*
 * Judges questions through the moderation server and searches answers for listed words locally.
 * checkInput waits for fresh lists or a time limit, then judge posts the text and falls back to
 * inputWords_ when no usable reply comes. Callers that arrive during a list download share it
 * through loading_ and loadWaiters_, and endLoad releases them after success and failure alike.
 * Held lists are replaced only by a load that brings words, so matching goes on with old lists in
 * the meantime.
 */
#include "assistant/content_filter.h"

#include "core/clock.h"
#include "core/log.h"
#include "services/backend/backend_client.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <utility>

namespace {

constexpr qint64 trustMs = 12LL * 60 * 60 * 1000;
constexpr int listWaitMs = 3000;
constexpr int maxInputMatches = 20;

struct WordLists
{
    QStringList input;
    QStringList output;
};

ApiRequest moderationRequest(QByteArray method, const QString &path)
{
    ApiRequest request;
    request.method = std::move(method);
    request.path = path;
    // Longer than listWaitMs, so a list load may still be running after the check that started it
    // has stopped waiting.
    request.receiveTimeoutMs = 8000;
    request.connectTimeoutMs = 5000;
    return request;
}

// Objects {"w": word, "s": "both" | "in" | "out"} or plain words, which
// belong to both lists.
WordLists parseWordLists(const Json &words)
{
    WordLists lists;
    for (const Json &element : words) {
        if (!element.is_object()) {
            const QString word = json::textForm(element).trimmed();
            // An empty word must not get into a list: QString::contains finds it in any text, so
            // every check would match.
            if (!word.isEmpty()) {
                lists.input << word;
                lists.output << word;
            }
            continue;
        }
        const QString word = element.contains("w") ? json::textForm(element.at("w")).trimmed() : QString();
        const QString side = element.contains("s") ? json::textForm(element.at("s")) : QStringLiteral("both");
        if (word.isEmpty())
            continue;
        // {"w": "x", "s": "in"} goes to the input list only. A side other than the three known
        // ones puts the word in neither list.
        const bool both = side == QLatin1String("both");
        if (both || side == QLatin1String("in"))
            lists.input << word;
        if (both || side == QLatin1String("out"))
            lists.output << word;
    }
    lists.input.removeDuplicates();
    lists.output.removeDuplicates();
    return lists;
}

}  // namespace

ContentFilter::ContentFilter(BackendClient &backend, Clock &clock, QObject *parent)
    : QObject(parent), backend_(backend), clock_(clock)
{
}

bool ContentFilter::hasWordLists() const
{
    return !inputWords_.isEmpty() || !outputWords_.isEmpty();
}

bool ContentFilter::listsFresh() const
{
    // Without a load yet, loadedAt_ is unset and counts as stale. An age of exactly 12 hours is
    // stale too.
    return loadedAt_ && loadedAt_->msecsTo(clock_.now()) < trustMs;
}

void ContentFilter::ensureWordLists(std::function<void()> ready)
{
    if (listsFresh())
        return ready();
    // Queued before the load starts, so that endLoad finds this waiter however early the answer
    // comes.
    loadWaiters_.push_back(std::move(ready));
    if (!loading_)
        loadWordLists();
}

void ContentFilter::loadWordLists()
{
    loading_ = true;
    ApiRequest request = moderationRequest("GET", QStringLiteral("/moderation/words"));
    request.maxAnswerBytes = listAnswerBytes;
    backend_.apiClient().send(request, this, [this](const ApiResponse &response) {
            QString error = response.error();
            if (response.ok()) {
                const Json &body = response.json;
                // A missing or null "words" becomes an empty list and so counts as a load without
                // words, while a value of another type, such as a string, is an error.
                Json words = body.is_object() ? body.value("words", Json()) : Json();
                if (words.is_null())
                    words = Json::array();
                if (!body.is_object()) {
                    error = QStringLiteral("response is not a JSON object");
                } else if (!words.is_array()) {
                    error = QStringLiteral("\"words\" is not a list");
                } else {
                    // An empty answer keeps the lists held, but counts as a
                    // load: it is not asked again on every turn.
                    WordLists lists = parseWordLists(words);
                    loadedAt_ = clock_.now();
                    if (!lists.input.isEmpty() || !lists.output.isEmpty()) {
                        inputWords_ = std::move(lists.input);
                        outputWords_ = std::move(lists.output);
                        logline::info(QStringLiteral("[ContentFilter] 词表已加载：输入侧 %1 条 / 输出侧 %2 条")
                                          .arg(inputWords_.size())
                                          .arg(outputWords_.size()));
                    }
                    return endLoad();
                }
            }
            // loadedAt_ stays as it was, so the next ensureWordLists tries again, and the lists
            // held so far remain in use.
            logline::warn(QStringLiteral("[ContentFilter] 词表加载失败: ") + error);
            endLoad();
        });
}

void ContentFilter::endLoad()
{
    // The flag is cleared and the waiters are moved out before the first one runs. A waiter may
    // then call ensureWordLists again, which can start a new load or queue a callback without
    // changing the vector being walked.
    loading_ = false;
    for (auto &ready : std::exchange(loadWaiters_, {}))
        ready();
}

void ContentFilter::checkInput(const QString &text, const std::optional<QString> &sessionId, QObject *context,
                               std::function<void(const FilterVerdict &)> done)
{
    // Whichever comes first, the lists or the 3 s limit, lets the check go
    // on; a slow load runs on in the background.
    QPointer<QObject> guard(context);
    // The step sits behind a shared pointer because the timer and the load callback each hold a
    // copy of proceed. The context is held weakly, as it may be destroyed during the wait.
    auto next = std::make_shared<std::function<void()>>(
        [this, text, sessionId, guard, done = std::move(done)] {
            if (guard)
                judge(text, sessionId, guard, done);
        });
    auto proceed = [next] {
        // The first caller takes the step out and leaves null, so a second call does nothing and
        // the text is judged once.
        if (auto step = std::exchange(*next, nullptr))
            step();
    };
    if (listsFresh())
        return proceed();
    // Set before the lists are requested, since the load callback needs the id to cancel the
    // timer. If the limit passes first, that callback still runs later, but its proceed has no
    // effect.
    const Clock::TimerId limit = clock_.singleShot(listWaitMs, this, proceed);
    ensureWordLists([this, limit, proceed] {
        clock_.cancel(limit);
        proceed();
    });
}

void ContentFilter::judge(const QString &text, const std::optional<QString> &sessionId, QObject *context,
                          std::function<void(const FilterVerdict &)> done)
{
    moderationCheck(QStringLiteral("block"), QStringLiteral("input"), sessionId, text, context,
                    [this, text, done = std::move(done)](const ModerationReply &reply) {
                        FilterVerdict verdict;
                        // A failed request and an answer that is not an object both arrive without
                        // an object, so both lead to the local list.
                        if (reply.object) {
                            // Only a JSON true is a hit; a missing value, the number 1 or the
                            // string "true" is not.
                            verdict.hit = reply.object->value("hit", Json()) == Json(true);
                            const Json words = reply.object->value("words", Json::array());
                            if (words.is_array()) {
                                for (const Json &word : words)
                                    verdict.words << json::textForm(word);
                            }
                            verdict.source = QStringLiteral("server");
                        } else {
                            logline::warn(QStringLiteral("[ContentFilter] 服务端判定失败，降级本地词表: ") +
                                          reply.error);
                            // Here the hit follows from the words found, whereas a server verdict
                            // may be a hit with no words given. With no input list held, the
                            // result is no hit.
                            verdict.words = matchInputWords(text);
                            verdict.hit = !verdict.words.isEmpty();
                            verdict.source = QStringLiteral("local");
                        }
                        done(verdict);
                    });
}

void ContentFilter::moderationCheck(const QString &action, const QString &direction,
                                    const std::optional<QString> &sessionId, const QString &text, QObject *context,
                                    std::function<void(const ModerationReply &)> done)
{
    Json body = Json::object();
    body["text"] = json::toStd(text);
    body["direction"] = json::toStd(direction);
    body["action"] = json::toStd(action);
    // The key is left out without a session, not sent as null.
    if (sessionId)
        body["session_id"] = json::toStd(*sessionId);
    body["platform"] = "windows";
    body["app_version"] = json::toStd(QCoreApplication::applicationVersion());

    ApiRequest request = moderationRequest("POST", QStringLiteral("/moderation/check"));
    request.body = std::move(body);
    backend_.apiClient().send(request, context, [done = std::move(done)](const ApiResponse &response) {
        if (!response.ok())
            return done({std::nullopt, response.error()});
        // Reported as an error, so that callers need to test only whether the reply holds an
        // object.
        if (!response.json.is_object())
            return done({std::nullopt, QStringLiteral("response is not a JSON object")});
        done({response.json, QString()});
    });
}

QStringList ContentFilter::matchInputWords(const QString &text) const
{
    QStringList matches;
    if (text.isEmpty())
        return matches;
    for (const QString &word : inputWords_) {
        // A plain, case-sensitive substring search: "art" is found in "party" but not in "Art".
        if (text.contains(word)) {
            matches << word;
            // Tested right after adding, so the search ends with the twentieth match. The lists
            // hold no duplicates, so a word takes up one place at most.
            if (matches.size() == maxInputMatches)
                break;
        }
    }
    return matches;
}

bool ContentFilter::outputHasBannedWord(const QString &text) const
{
    if (text.isEmpty())
        return false;
    for (const QString &word : outputWords_) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// Counted in UTF-16 units, like QString::size(). A text checked in pieces needs an overlap of this
// length less one to find a word split between two pieces: for a longest word of 4 units, 3 units.
qsizetype ContentFilter::longestOutputWord() const
{
    qsizetype longest = 0;
    for (const QString &word : outputWords_)
        longest = std::max(longest, word.size());
    return longest;
}

void ContentFilter::reportOutput(const QString &text, const std::optional<QString> &sessionId)
{
    // The filter itself is the context, so the report is not tied to the life of any object of the
    // caller.
    moderationCheck(QStringLiteral("replace"), QStringLiteral("output"), sessionId, text, this,
                    [](const ModerationReply &reply) {
                        if (!reply.object)
                            logline::warn(QStringLiteral("[ContentFilter] 输出侧回报失败: ") + reply.error);
                    });
}
