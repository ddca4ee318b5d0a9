#pragma once

#include "assistant/completion_result.h"
#include "assistant/tool_execution_step.h"
#include "core/json.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AnalysisRules;
class Clock;
class EventTracker;
class HttpCall;
class LLMClient;
class SystemPrompt;
class ToolDispatcher;
class ToolRegistry;
class TurnStream;
struct ToolCallOutcome;

// One turn of the model with tools: streamed requests, the tool calls the
// model asks for, their results back to the model, until it answers without
// tool calls or the step limit forces an answer. Created for one turn.
class FunctionCallingEngine : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        LLMClient &llm;
        const ToolRegistry &registry;
        const ToolDispatcher &dispatcher;
        SystemPrompt &systemPrompt;
        const AnalysisRules &rules;
        EventTracker &events;
        Clock &clock;
    };
    using StepsReported = std::function<void(const QList<ToolExecutionStep> &)>;
    using UsageReported = std::function<void(const TokenUsage &)>;

    static constexpr int maxSteps = 10;

    // reinjectionText and cachedToolNames describe the cached results of an
    // earlier turn this one is answered from; empty otherwise.
    FunctionCallingEngine(Services services, StepsReported onSteps, QString reinjectionText,
                          QStringList cachedToolNames, QObject *parent = nullptr);

    // The answer text as it streams; the run starts once control returns to
    // the event loop. onUsage runs exactly once when the run ends, with the
    // tokens of all its completed requests. Cancelling the stream stops the
    // run, and onUsage runs then, before cancel() returns.
    TurnStream *executeWithNativeTools(const QString &text, const Json &history, const QString &contextText,
                                       UsageReported onUsage);
    // The run ended in the failure text instead of an answer.
    bool failed() const { return failed_; }

private:
    void start(const QString &text, const Json &history, const QString &contextText);
    void runStep(int step);
    void sendStep(int step);
    void handleReply(int step, qint64 startedMs, const CompletionResult &reply);
    void executeCalls(int step, QList<ToolCallRequest> calls);
    void takeResults(int step, const QList<ToolCallRequest> &calls, const QList<ToolCallOutcome> &outcomes);
    void forceAnswer(bool countCached, std::function<void(const QString &error)> failed);
    void addUsage(const std::optional<TokenUsage> &usage, bool countCached);
    void fail(const QString &error);
    void finish();
    void reportUsage();
    HttpCall *stream(const std::optional<Json> &tools, std::function<void(const QString &)> onText,
                     std::function<void(const std::optional<QString> &, const CompletionResult &)> done);

    Services services_;
    StepsReported onSteps_;
    QString reinjectionText_;
    QStringList cachedToolNames_;
    Json toolList_;

    TurnStream *output_;
    bool failed_ = false;
    UsageReported onUsage_;
    Json messages_ = Json::array();
    QList<ToolExecutionStep> steps_;
    TokenUsage totals_;
    std::optional<int> maxTokensOverride_;
    QSet<QString> signatures_;
    QSet<QString> injectedSpecs_;
    int retries_ = 0;
    qsizetype streamedInStep_ = 0;
    QPointer<HttpCall> call_;
};
