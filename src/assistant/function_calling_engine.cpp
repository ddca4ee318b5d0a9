/*
 * Carries one question through a loop between the model and its tools and streams the answer text
 * to output_. start builds messages_, sendStep sends them, and handleReply either finishes or
 * hands the tool calls to executeCalls, whose results takeResults appends before the next step. A
 * repeated call or the step limit leads to forceAnswer, a request without tools. The steps share
 * messages_, totals_ and retries_. Asynchronous callbacks test whether output_ is still open, so a
 * closed stream ends the run.
 */
#include "assistant/function_calling_engine.h"

#include "assistant/interpretation_spec.h"
#include "assistant/llm_client.h"
#include "assistant/model_error.h"
#include "assistant/system_prompt.h"
#include "assistant/tool_dispatcher.h"
#include "assistant/tool_registry.h"
#include "assistant/tool_result_text.h"
#include "assistant/turn_context.h"
#include "assistant/turn_stream.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/log.h"
#include "services/auth/event_tracker.h"

#include <QMetaObject>

#include <memory>

namespace {

constexpr int longReportMaxTokens = 65536;
// Counts for the whole run, not for each step, since retries_ is never reset.
constexpr int maxRetries = 2;
constexpr qsizetype loggedErrorLength = 120;

void fcLog(const QString &message)
{
    logline::info(QStringLiteral("[FunctionCalling] ") + message);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString cutForLog(const QString &error)
{
    return error.size() > loggedErrorLength ? error.left(loggedErrorLength) + QStringLiteral("...") : error;
}

bool isLongReport(const QString &tool)
{
    return tool == QLatin1String("calculate_jyotish") || tool == QLatin1String("calculate_qizheng");
}

}  // namespace

FunctionCallingEngine::FunctionCallingEngine(Services services, StepsReported onSteps, QString reinjectionText,
                                             QStringList cachedToolNames, QObject *parent)
    : QObject(parent), services_(services), onSteps_(std::move(onSteps)), reinjectionText_(std::move(reinjectionText)),
      cachedToolNames_(std::move(cachedToolNames)), output_(new TurnStream(this))
{
    // A stopped run still reports the tokens of the requests that completed.
    connect(output_, &TurnStream::cancelled, this, [this] {
        // Null before the first request, and again once the call object has been deleted.
        if (call_)
            call_->abort();
        reportUsage();
    });
}

TurnStream *FunctionCallingEngine::executeWithNativeTools(const QString &text, const Json &history,
                                                          const QString &contextText, UsageReported onUsage)
{
    // Stored before the start is queued, so that a cancel in between still has a callback to
    // report to.
    onUsage_ = std::move(onUsage);
    // Queued, so that the caller can connect to the returned stream before its first piece.
    QMetaObject::invokeMethod(
        this, [this, text, history, contextText] { start(text, history, contextText); }, Qt::QueuedConnection);
    return output_;
}

void FunctionCallingEngine::start(const QString &text, const Json &history, const QString &contextText)
{
    // The stream may have been cancelled while this call was waiting in the event queue.
    if (!output_->isOpen())
        return;
    fcLog(QStringLiteral("🚀 ====== executeWithNativeTools 开始 ======"));
    fcLog(QStringLiteral("📥 用户消息: ") + quoted(text));
    fcLog(QStringLiteral("📋 对话历史长度: %1").arg(history.size()));
    if (toolList_.is_null())
        toolList_ = services_.registry.buildToolList();
    fcLog(QStringLiteral("🔧 可用工具: %1 个").arg(toolList_.size()));

    services_.systemPrompt.ensureLoaded(this, [this, text, history, contextText] {
        if (!output_->isOpen())
            return;
        messages_ = Json::array({{{"role", "system"}, {"content", json::toStd(services_.systemPrompt.build())}}});
        // A system message at the head of the history is not sent as a second system message; its
        // text goes into the final user message below.
        const bool leadingSystem = !history.empty() && history.front().value("role", "") == "system";
        for (size_t i = leadingSystem ? 1 : 0; i < history.size(); ++i)
            messages_.push_back(
                {{"role", history.at(i).value("role", "")}, {"content", history.at(i).value("content", "")}});

        // The order in the final user message is local time, system text of the history, context,
        // cached results and, last, the question, each set apart by a blank line.
        QStringList pieces = {localTimeBlock(services_.clock.now())};
        if (leadingSystem)
            pieces << json::stringAt(history.front(), "content").value_or(QString());
        if (!contextText.isEmpty())
            pieces << contextText;
        if (!reinjectionText_.isEmpty()) {
            const QString specs = cachedSystemSpecs(services_.rules, cachedToolNames_);
            pieces << reinjectionText_ + specs;
        }
        const std::string content = json::toStd(pieces.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n") + text);
        // A history may already end with this very question. That entry is then replaced by the
        // extended one, so that the model does not see the question twice.
        const bool lastIsQuestion = !messages_.empty() && messages_.back().value("role", "") == "user" &&
                                    messages_.back().value("content", "") == json::toStd(text);
        if (lastIsQuestion)
            messages_.back()["content"] = content;
        else
            messages_.push_back({{"role", "user"}, {"content", content}});
        runStep(0);
    });
}

HttpCall *FunctionCallingEngine::stream(
    const std::optional<Json> &tools, std::function<void(const QString &)> onText,
    std::function<void(const std::optional<QString> &, const CompletionResult &)> done)
{
    call_ =
        services_.llm.streamWithTools(maxTokensOverride_.has_value(), maxTokensOverride_, messages_, std::move(onText),
                                      tools, this, [this, done = std::move(done)](const CompletionOutcome &outcome) {
                                          // An answer that comes after the stream was closed is
                                          // dropped here, so the done callbacks need no test of
                                          // their own.
                                          if (output_->isOpen())
                                              done(outcome.error, outcome.result);
                                      });
    return call_;
}

void FunctionCallingEngine::runStep(int step)
{
    // Steps count from 0: steps 0 to 9 offer the tools, and step 10 becomes the forced answer.
    if (step >= maxSteps) {
        fcLog(QStringLiteral("⚠️ 达到最大步数 %1，强制请求最终回答").arg(maxSteps));
        return forceAnswer(true, [this](const QString &error) {
            fcLog(QStringLiteral("❌ 强制最终回答出错: ") + error);
            // Text from earlier steps is already on the output, so this failure adds a closing
            // note and ends normally, with failed_ still false.
            output_->emitPiece(QStringLiteral("（已达到最大分析步数，以上为目前已完成的分析结果）"));
            finish();
        });
    }
    fcLog(QStringLiteral("🔄 ====== 步骤 %1 ======").arg(step));
    sendStep(step);
}

void FunctionCallingEngine::sendStep(int step)
{
    // Reset for each attempt, because the retry decision below depends on whether this attempt has
    // shown any text.
    streamedInStep_ = 0;
    const qint64 startedMs = services_.clock.now().toMSecsSinceEpoch();
    stream(
        toolList_,
        [this](const QString &piece) {
            streamedInStep_ += piece.size();
            output_->emitPiece(piece);
        },
        [this, step, startedMs](const std::optional<QString> &error, const CompletionResult &reply) {
            if (!error)
                return handleReply(step, startedMs, reply);
            // Streamed text cannot be taken back, so a retry after it would show the beginning of
            // the answer twice.
            if (!isTransientModelError(*error) || streamedInStep_ > 0 || retries_ >= maxRetries)
                return fail(*error);
            ++retries_;
            fcLog(QStringLiteral("🔄 瞬态错误，自动重试 %1/%2: ").arg(retries_).arg(maxRetries) + cutForLog(*error));
            // The first retry waits 1 s, the second 3 s. It repeats the same step with unchanged
            // messages_, so it uses up none of the step limit.
            services_.clock.singleShot(retries_ == 1 ? 1000 : 3000, this, [this, step] {
                if (output_->isOpen())
                    sendStep(step);
            });
        });
}

void FunctionCallingEngine::handleReply(int step, qint64 startedMs, const CompletionResult &reply)
{
    fcLog(QStringLiteral("⏱️ 步骤 %1 API耗时: %2ms")
              .arg(step)
              .arg(services_.clock.now().toMSecsSinceEpoch() - startedMs));
    addUsage(reply.usage, true);
    if (reply.toolCalls.isEmpty())
        return finish();

    QList<ToolCallRequest> calls = reply.toolCalls;
    Json toolCalls = Json::array();
    for (ToolCallRequest &call : calls) {
        // Fixed once and kept in calls, because the assistant message and the tool results must
        // carry the same id for the model to pair them.
        call.id = toolCallId(call, services_.clock);
        toolCalls.push_back(
            {{"id", json::toStd(call.id)},
             {"type", "function"},
             {"function", {{"name", json::toStd(call.name)}, {"arguments", json::toStd(call.arguments)}}}});
    }
    Json assistant = {{"role", "assistant"},
                      {"content", reply.content.isEmpty() ? Json() : Json(json::toStd(reply.content))},
                      {"tool_calls", toolCalls}};
    if (reply.reasoning)
        assistant["reasoning_content"] = json::toStd(*reply.reasoning);
    messages_.push_back(std::move(assistant));
    fcLog(QStringLiteral("📋 tool_calls: %1 个").arg(calls.size()));

    QStringList repeated;
    QSet<QString> seenThisStep;
    for (const ToolCallRequest &call : calls) {
        fcLog(QStringLiteral("🔧 调用工具: ") + call.name);
        services_.events.track(QStringLiteral("tool_call"), Json{{"tool", json::toStd(call.name)}});
        // Arguments are compared as text, so the same JSON with different spacing counts as
        // another call.
        const QString signature = call.name + QLatin1Char('|') + call.arguments;
        if (signatures_.contains(signature))
            repeated << call.name;
        seenThisStep.insert(signature);
    }
    // Merged only after the loop: two equal calls in one reply are not repeats, but the same call
    // in a later step is.
    signatures_.unite(seenThisStep);
    if (!repeated.isEmpty()) {
        fcLog(QStringLiteral("⚠️ 检测到相同参数的重复工具调用(死循环): ") +
              repeated.join(QStringLiteral(", ")) + QStringLiteral("，强制生成回答"));
        // The chat format expects a tool result for each call in an assistant message. These calls
        // will not run, so the message has to go before the next request.
        messages_.erase(messages_.end() - 1);
        return forceAnswer(false, [this](const QString &error) { fail(error); });
    }
    executeCalls(step, calls);
}

void FunctionCallingEngine::executeCalls(int step, QList<ToolCallRequest> calls)
{
    struct Pending
    {
        QList<std::optional<ToolCallOutcome>> outcomes;
        // Starts at the full number before the first dispatch, so a tool that answers at once
        // cannot end the round early.
        qsizetype open;
    };
    auto pending =
        std::make_shared<Pending>(Pending{QList<std::optional<ToolCallOutcome>>(calls.size()), calls.size()});
    const qint64 startedMs = services_.clock.now().toMSecsSinceEpoch();
    for (qsizetype i = 0; i < calls.size(); ++i) {
        services_.dispatcher.dispatch(calls.at(i), this,
                                      [this, step, calls, pending, i, startedMs](ToolCallOutcome outcome) {
                                          // Stored by index, as tools may finish in any order
                                          // while takeResults pairs outcomes and calls by
                                          // position.
                                          pending->outcomes[i] = std::move(outcome);
                                          // Only the last outcome goes on; with three calls, the
                                          // first two leave open at 2 and 1 and return.
                                          if (--pending->open > 0 || !output_->isOpen())
                                              return;
                                          fcLog(QStringLiteral("⏱️ 工具执行耗时: %1ms")
                                                    .arg(services_.clock.now().toMSecsSinceEpoch() - startedMs));
                                          QList<ToolCallOutcome> outcomes;
                                          for (const std::optional<ToolCallOutcome> &each : pending->outcomes)
                                              outcomes << *each;
                                          takeResults(step, calls, outcomes);
                                      });
    }
}

void FunctionCallingEngine::takeResults(int step, const QList<ToolCallRequest> &calls,
                                        const QList<ToolCallOutcome> &outcomes)
{
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        const ToolCallOutcome &outcome = outcomes.at(i);
        if (isLongReport(outcome.name)) {
            // Set even if the tool failed, and never reset, so it holds for the remaining
            // requests, a forced answer included.
            maxTokensOverride_ = longReportMaxTokens;
            fcLog(QStringLiteral("📏 长报告（") + outcome.name + QStringLiteral("）：本轮 max_tokens 提升至 65536"));
        }
        steps_ << ToolExecutionStep::fromCall(outcome, services_.clock.now());
        // Receives the whole list so far, not just the new step: three calls in the first round
        // give lists of 1, 2 and 3 steps.
        if (onSteps_)
            onSteps_(steps_);
        // A tool error does not end the run; it goes to the model as the result of the call, so
        // that the model can respond to it.
        const QString content =
            outcome.result.success
                ? attachInterpretationSpec(services_.rules, injectedSpecs_, outcome.name,
                                           resultText(outcome.result.data.value_or(Json())), outcome.arguments)
                : QStringLiteral("工具执行出错：") + outcome.result.error.value_or(QString());
        messages_.push_back(
            {{"role", "tool"}, {"tool_call_id", json::toStd(calls.at(i).id)}, {"content", json::toStd(content)}});
    }
    runStep(step + 1);
}

void FunctionCallingEngine::forceAnswer(bool countCached, std::function<void(const QString &)> failed)
{
    // Errors go straight to the failed callback, without the retries of sendStep, and tool calls
    // in the reply are not looked at.
    stream(
        std::nullopt, [this](const QString &piece) { output_->emitPiece(piece); },
        [this, countCached, failed = std::move(failed)](const std::optional<QString> &error,
                                                        const CompletionResult &reply) {
            if (error)
                return failed(*error);
            addUsage(reply.usage, countCached);
            finish();
        });
}

void FunctionCallingEngine::addUsage(const std::optional<TokenUsage> &usage, bool countCached)
{
    if (!usage)
        return;
    totals_.promptTokens += usage->promptTokens;
    totals_.completionTokens += usage->completionTokens;
    // The answer forced by a repeated call leaves its cached tokens out, though its prompt and
    // completion tokens count.
    if (countCached)
        totals_.cachedTokens += usage->cachedTokens;
    // Derived from the sums, not from the totals the server reports: 100 + 20 and then 150 + 30
    // tokens give 250 + 50 = 300.
    totals_.totalTokens = totals_.promptTokens + totals_.completionTokens;
}

void FunctionCallingEngine::fail(const QString &error)
{
    fcLog(QStringLiteral("❌ 执行出错: ") + error);
    // Set before the report and the close, so that whoever reacts to either already sees failed()
    // as true.
    failed_ = true;
    reportUsage();
    output_->emitPiece(userTextForModelError(error));
    output_->close();
}

void FunctionCallingEngine::finish()
{
    reportUsage();
    output_->close();
}

void FunctionCallingEngine::reportUsage()
{
    // The callback is taken out before it runs, so a later cancel, or one made from within the
    // callback, does not report again.
    if (auto report = std::exchange(onUsage_, nullptr))
        report(totals_);
}
