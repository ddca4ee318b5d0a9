// One conversation turn: from the user's text to the stored, streamed answer.
#include "assistant/agent_service.h"

#include "assistant/answer_metadata.h"
#include "assistant/function_calling_engine.h"
#include "assistant/model_config_service.h"
#include "assistant/running_answer_writer.h"
#include "assistant/turn_context.h"
#include "assistant/turn_stream.h"
#include "core/app_flavor.h"
#include "core/clock.h"
#include "core/log.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/record_id.h"
#include "data/store/store_error.h"
#include "services/auth/current_user.h"
#include "services/auth/pending_usage.h"

#include <QMetaObject>

#include <exception>
#include <typeinfo>

namespace {

const QString configMissingText = QStringLiteral("抱歉，服务配置尚未加载，请检查网络连接后重启应用");
const QString turnFailurePrefix = QStringLiteral("工具调用失败，请重试。错误: ");

QString refusalText()
{
    const QString language = appLanguageCode();
    if (language == QLatin1String("ja"))
        return QStringLiteral(
            "申し訳ありませんが、この内容は法令違反や有害な情報に関わるため、お答えできません。"
            "伝統文化に関する別のご質問をお願いします。");
    if (language == QLatin1String("ko"))
        return QStringLiteral(
            "죄송합니다. 이 요청은 위법하거나 유해한 내용에 해당하여 답변할 수 없습니다. 전통 문화와 "
            "관련된 다른 질문을 해 주세요.");
    // Has to come before the plain zh test, which would otherwise give readers of traditional
    // script the simplified text. Languages not listed here get the English text.
    if (language == QLatin1String("zh") && appScriptCode() == QLatin1String("Hant"))
        return QStringLiteral("抱歉，這個問題涉及違法違規內容，我不能回答。請換一個與傳統文化相關的問題。");
    if (language == QLatin1String("zh"))
        return QStringLiteral("抱歉，这个问题涉及违法违规内容，我不能回答。请换一个与传统文化相关的问题。");
    return QStringLiteral(
        "Sorry, this request involves content that is illegal or harmful, so I can't answer it. "
        "Please ask something related to traditional culture.");
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

UsageCounts countsOf(const TokenUsage &usage)
{
    // Filled by position, so the order must match the fields of UsageCounts: prompt, completion,
    // total, cached.
    return {usage.promptTokens, usage.completionTokens, usage.totalTokens, usage.cachedTokens};
}

}  // namespace

// The state of one question from sendMessage until its last callback is released. Callbacks share
// it through shared_ptr, while the writer inside it and the cancel handler hold only a weak_ptr.
// Stream and engine are QPointers because both are deleted through the event loop while callbacks
// may still hold the turn.
struct AgentService::Turn
{
    QPointer<TurnStream> stream;
    // The conversation the turn belongs to: the session current when it was
    // asked, or the one made for it. Its question and answer go there even
    // when another conversation is opened meanwhile.
    std::optional<QString> sessionId;
    QString text;
    bool includeToolSteps = false;
    // The answer text received so far; forward replaces it with the refusal when a banned word
    // appears, so the refusal is also what gets stored.
    QString reply;
    QList<ToolExecutionStep> steps;
    // Tells steps reported by the engine from steps merely copied out of the cache; only the
    // former may update the cache.
    bool stepsReported = false;
    // Emptied by recordUsage once handed over, so it is set only while tokens are still to be
    // reported.
    std::optional<TokenUsage> usage;
    bool reused = false;
    QPointer<FunctionCallingEngine> engine;
    QPointer<TurnStream> answer;  // the engine's stream
    // The answer's row: stored while it streams, completed at the end.
    QString answerId = newRecordId();
    std::optional<RunningAnswerWriter> writer;
    // A local write of the turn failed; its rows live on the server only.
    bool unsaved = false;

    // The listener is still there.
    bool live() const { return stream && stream->isOpen(); }
    // deleteLater and not delete, since close() can be reached from a signal of the engine's own
    // stream.
    void close()
    {
        if (engine)
            engine->deleteLater();
        if (stream)
            stream->close();
    }
    void say(const QString &piece)
    {
        if (stream)
            stream->emitPiece(piece);
    }
};

TurnStream *AgentService::sendMessage(const QString &text, bool includeToolSteps)
{
    auto *stream = new TurnStream(this);
    // The stream deletes itself after either ending, so callers must not keep a bare pointer
    // beyond finished or cancelled.
    connect(stream, &TurnStream::finished, stream, &QObject::deleteLater);
    connect(stream, &TurnStream::cancelled, stream, &QObject::deleteLater);
    auto turn = std::make_shared<Turn>();
    turn->stream = stream;
    // Fixed at the moment of asking, which lets continueTurn notice that another conversation was
    // opened in between.
    turn->sessionId = currentSessionId_;
    turn->text = text;
    turn->includeToolSteps = includeToolSteps;
    // The turn owns the writer, so a shared_ptr captured here would form a cycle and the turn
    // would not be released.
    turn->writer.emplace(clock_, this, [this, weak = std::weak_ptr<Turn>(turn)] {
        if (const std::shared_ptr<Turn> running = weak.lock())
            saveRunningAnswer(*running);
    });
    connect(stream, &TurnStream::cancelled, this, [this, weak = std::weak_ptr<Turn>(turn)] {
        if (const std::shared_ptr<Turn> cancelled = weak.lock())
            stopRunningAnswer(*cancelled);
    });
    lastTurnUnsaved_ = false;
    // Queued, so that the caller can connect to the returned stream before the first piece, even
    // when the turn ends at once with the missing configuration text.
    QMetaObject::invokeMethod(
        this, [this, turn] { runTurn(turn); }, Qt::QueuedConnection);
    return stream;
}

void AgentService::runTurn(std::shared_ptr<Turn> turn)
{
    if (!turn->live())
        return;
    logline::info(QStringLiteral("🚀 [AgentService] sendMessage 被调用"));
    logline::info(QStringLiteral("📥 用户消息: ") + quoted(turn->text));
    logline::info(QStringLiteral("🔧 Function Calling 启用: true"));
    // Checked before anything is stored. Neither this text nor a refusal of the input leaves a
    // message in the conversation, because the question is written only in continueTurn.
    if (!services_.modelConfig.isModelConfigComplete()) {
        turn->say(configMissingText);
        return turn->close();
    }
    filter_.checkInput(turn->text, currentSessionId_, turn->stream, [this, turn](const FilterVerdict &verdict) {
        // The verdict can come after the listener has gone; nothing is stored or sent then.
        if (!turn->live())
            return;
        if (verdict.hit) {
            logline::warn(QStringLiteral("🚫 输入侧命中敏感词(") + verdict.source + QStringLiteral("): ") +
                          verdict.words.join(QStringLiteral(", ")));
            turn->say(refusalText());
            return turn->close();
        }
        continueTurn(turn);
    });
}

void AgentService::continueTurn(std::shared_ptr<Turn> turn)
{
    services_.pendingUsage.flushPendingUsage(services_.currentUser.currentUserId.value_or(QString()));
    // A question asked in session A while B was opened during the input check compares A with B
    // and ends here. So does one asked without a session when one became current meanwhile.
    if (turn->sessionId != currentSessionId_) {
        // The conversation was left before the question was stored.
        logline::warn(QStringLiteral("⚠️ 会话已切换，本轮对话未发送"));
        return turn->close();
    }
    if (!currentSessionId_) {
        // Passing unsaved keeps createSession from throwing: the turn goes on with a session known
        // to the server only, and the failure is noted.
        std::optional<QString> unsaved;
        turn->sessionId = createSession(std::nullopt, &unsaved);
        if (unsaved)
            noteUnsaved(*turn, QStringLiteral("创建会话"), StoreError(*unsaved));
    }

    const ChatMessage question{
        .id = newRecordId(),
        .role = MessageRole::user,
        .content = turn->text,
        .createdAt = clock_.now(),
        .sessionId = *turn->sessionId,
    };
    // The model's history is built from this list, so the question goes in whether or not the
    // store can keep it.
    currentMessages_.append(question);
    try {
        database_.saveMessage(question);
    } catch (const StoreError &error) {
        noteUnsaved(*turn, QStringLiteral("保存用户消息"), error);
    }
    sync_.syncMessage(question);

    // Must precede the reuse test: after a change of topic shouldReuseCache then sees an empty
    // memory and cannot pick the old topic's result.
    if (detectTopicChange(turn->text, calculation_))
        clearAgentCaches();
    logline::info(QStringLiteral("✅ 进入 Function Calling 流程"));
    const bool reuse = shouldReuseCache(turn->text, calculation_);
    logline::info(QStringLiteral("💾 缓存检查: ") + (reuse ? QStringLiteral("命中缓存，将重用上一次计算结果")
                                                          : QStringLiteral("未命中缓存，将正常执行工具")));

    try {
        Json history = modelHistory(currentMessages_);
        // Put at the front, so the model reads the current time before the conversation.
        history.insert(history.begin(),
                       Json{{"role", "system"}, {"content", json::toStd(beijingTimeLine(clock_.now()))}});

        QString contextText = buildPreferenceAndMemoryContext();
        // Summaries of earlier parts stand before the preferences and memories, parted by a blank
        // line; without summaries the context stays as it was.
        if (const QString summaries = buildEarlierVolumeSummaries(currentMessages_); !summaries.isEmpty())
            contextText = summaries + QStringLiteral("\n\n") + contextText;

        QString reinjection;
        QStringList cachedNames;
        if (reuse && calculation_.cache) {
            reinjection = buildReinjectionText(*calculation_.cache);
            // Only successful steps are named to the engine, but the turn takes over all of them
            // below, so the answer's metadata and tool names reflect the reused calculation.
            for (const ToolExecutionStep &step : calculation_.cache->steps) {
                if (step.success)
                    cachedNames << step.tool;
            }
            turn->steps = calculation_.cache->steps;
            turn->reused = true;
            logline::info(QStringLiteral("💾 使用缓存的计算结果: ") + calculation_.cache->calculationTool);
        }
        // Read once per turn and before the engine starts, since the dispatcher's hook takes its
        // preferences from this member.
        userPreferences_ = readUserPreferences();

        auto *engine = new FunctionCallingEngine(
            FunctionCallingEngine::Services{llm_, registry_, dispatcher_, systemPrompt_, services_.rules,
                                            services_.events, clock_},
            [turn](const QList<ToolExecutionStep> &steps) {
                // Each report replaces the list, also one filled from the cache above.
                turn->steps = steps;
                turn->stepsReported = true;
                turn->writer->stepReported();
            },
            reinjection, cachedNames, this);
        turn->engine = engine;
        TurnStream *answer = engine->executeWithNativeTools(turn->text, history, contextText,
                                                            [turn](const TokenUsage &usage) { turn->usage = usage; });
        turn->answer = answer;
        connect(answer, &TurnStream::piece, this, [this, turn](const QString &piece) { forward(turn, piece); });
        connect(answer, &TurnStream::finished, this, [this, turn] { finishTurn(turn); });
        // The engine is the context object, so once it is deleted a late cancel no longer runs
        // this lambda with its dead pointer.
        connect(turn->stream, &TurnStream::cancelled, engine, [engine, answer] {
            answer->cancel();
            engine->deleteLater();
        });
    } catch (const std::exception &error) {
        // A failure while the context is built or the engine started becomes a stored failure
        // reply, like one at the end of the turn.
        failTurn(turn, error);
    }
}

void AgentService::forward(const std::shared_ptr<Turn> &turn, const QString &piece)
{
    if (!turn->live())
        return;
    // A banned word may straddle the earlier text and this piece: the check
    // covers the piece with as much of the earlier text as the longest word
    // could reach back into.
    const qsizetype reach = std::max<qsizetype>(filter_.longestOutputWord() - 1, 0);
    const QString window = turn->reply.right(reach) + piece;
    turn->reply += piece;
    // Checked before the piece is passed on, so the piece that completes a banned word is not
    // shown.
    if (!filter_.outputHasBannedWord(window)) {
        turn->say(piece);
        if (!piece.isEmpty())
            turn->writer->grew();
        return;
    }

    logline::warn(QStringLiteral("🚫 输出侧命中敏感词，已中断生成"));
    // Kept for the report, with the piece that caused the hit, because the next line overwrites
    // the reply.
    const QString partial = turn->reply;
    turn->reply = refusalText();
    if (turn->answer)
        turn->answer->cancel();
    if (turn->engine)
        turn->engine->deleteLater();
    turn->say(turn->reply);
    // The listener may cancel while it handles the refusal.
    if (!turn->live())
        return;
    filter_.reportOutput(partial, turn->sessionId);
    // Called directly, as the engine's stream was cancelled above; from here the refusal is stored
    // like an ordinary answer.
    finishTurn(turn);
}

void AgentService::finishTurn(std::shared_ptr<Turn> turn)
{
    if (!turn->live())
        return;
    // Comes before the final write: running and completed answer share answerId, so a later save
    // by the writer would put the running mark back on the finished row.
    stopRunningAnswer(*turn);
    lastTurnToolNames_.clear();
    for (const ToolExecutionStep &step : turn->steps)
        lastTurnToolNames_ << step.tool;
    try {
        // Steps only taken from the cache are not written back to it.
        if (turn->stepsReported && !turn->steps.isEmpty())
            updateCache(calculation_, turn->steps, turn->reused, clock_.now());
        const ChatMessage answer = replyMessage(*turn);
        storeAnswer(*turn, answer);
        // The answer is stored first because the usage record carries its id. The stream is closed
        // only inside the callback, so its end tells the listener that the writes have been tried.
        recordUsage(turn, answer.id, [this, turn, answer] {
            // The usage report may finish after the listener has left. Memories and preferences
            // are then skipped, while the answer is already stored.
            if (!turn->live())
                return;
            try {
                saveTurnMemories(answer.sessionId, turn->text, answer.content);
            } catch (const StoreError &error) {
                noteUnsaved(*turn, QStringLiteral("保存对话记忆"), error);
            }
            try {
                // A failure here is only logged and does not set lastTurnUnsaved_, which stands
                // for session, question, answer and memories.
                saveUserPreferences(turn->steps);
            } catch (const std::exception &error) {
                logline::warn(QStringLiteral("⚠️ 保存用户偏好失败（不影响对话）: ") +
                              QString::fromUtf8(error.what()));
            }
            turn->close();
        });
    } catch (const std::exception &error) {
        failTurn(turn, error);
    }
}

// C++ exceptions carry no stack; the log names the exception's type instead.
void AgentService::failTurn(std::shared_ptr<Turn> turn, const std::exception &error)
{
    const QString reason = QString::fromUtf8(error.what());
    logline::error(QStringLiteral("❌ 多步骤工具调用失败: ") + reason);
    logline::error(QStringLiteral("❌ 堆栈跟踪: ") + QString::fromLatin1(typeid(error).name()));
    const QString text = turnFailurePrefix + reason;
    stopRunningAnswer(*turn);
    // A row of its own: the answer may be stored already.
    const ChatMessage answer = assistantMessage(newRecordId(), *turn, text, std::nullopt, true);
    storeAnswer(*turn, answer);
    // say() and close() test the stream themselves, so a listener that has left needs no check
    // here.
    recordUsage(turn, answer.id, [turn, text] {
        turn->say(text);
        turn->close();
    });
}

void AgentService::recordUsage(const std::shared_ptr<Turn> &turn, const QString &messageId, std::function<void()> done)
{
    // Without usage, or with a total of 0, there is nothing to report, but done must still run:
    // the turn is closed in it.
    if (!turn->usage || turn->usage->totalTokens <= 0)
        return done();
    // The exchange empties turn->usage, so if finishTurn fails afterwards, failTurn does not
    // report the same tokens again.
    usageReporter_.recordTurnUsage(countsOf(*std::exchange(turn->usage, std::nullopt)), messageId, std::move(done));
}

ChatMessage AgentService::replyMessage(const Turn &turn) const
{
    // Serves both the saves during streaming and the final one, each time from the turn's current
    // state. The summary is made from the raw reply, the content from its stored form.
    const std::optional<Json> metadata =
        answerMetadata(turn.steps, turn.includeToolSteps, turn.usage, replySummary(turn.reply));
    const bool failed = turn.engine && turn.engine->failed();
    return assistantMessage(turn.answerId, turn, storedAnswerText(turn.reply), metadata, failed);
}

ChatMessage AgentService::assistantMessage(const QString &id, const Turn &turn, const QString &text,
                                           std::optional<Json> metadata, bool failureReply) const
{
    // The key is added only for failures; an ordinary answer lacks it and does not carry false.
    if (failureReply) {
        if (!metadata)
            metadata = Json::object();
        (*metadata)[failureReplyKey] = true;
    }
    return ChatMessage{
        .id = id,
        .role = MessageRole::assistant,
        .content = text,
        .createdAt = clock_.now(),
        .sessionId = turn.sessionId.value_or(QString()),
        .metadata = std::move(metadata),
    };
}

// An answer whose conversation was deleted during the turn is dropped, so
// that neither the store nor the server gets the conversation back. One the
// store cannot keep still goes to the server.
void AgentService::storeAnswer(Turn &turn, const ChatMessage &message)
{
    try {
        // After a failed write the session's row may be missing because the store refused it, not
        // because the user deleted it. writeAnswer would take that for a deletion and drop the
        // answer, so the write is tried directly.
        if (turn.unsaved) {
            database_.saveMessage(message);
        } else if (!writeAnswer(message)) {
            logline::warn(QStringLiteral("⚠️ 会话已删除，回复未保存: ") + message.sessionId);
            return;
        }
    } catch (const StoreError &error) {
        noteUnsaved(turn, QStringLiteral("保存回复"), error);
    }
    // Also reached when the store failed, but not for a deleted conversation, which returned
    // above.
    sync_.syncMessage(message);
    // If another conversation is open by now, the answer must not appear among its messages.
    if (currentSessionId_ == message.sessionId)
        currentMessages_.append(message);
}

bool AgentService::writeAnswer(const ChatMessage &message)
{
    if (!database_.getSession(message.sessionId))
        return false;
    database_.saveMessage(message);
    return true;
}

// The answer so far, marked as still running. It is not pushed: the
// completed answer is, and a copy left by a program that ended mid-answer
// goes with the other unsynced rows.
void AgentService::saveRunningAnswer(const Turn &turn)
{
    if (!turn.live())
        return;
    ChatMessage answer = replyMessage(turn);
    if (!answer.metadata)
        answer.metadata = Json::object();
    (*answer.metadata)[runningReplyKey] = true;
    try {
        // Listed only once the row exists. loadMessages uses the set to lift the running mark from
        // answers that are still being streamed.
        if (writeAnswer(answer))
            streamingAnswers_.insert(answer.id);
    } catch (const StoreError &error) {
        // noteUnsaved is left out on purpose of the final write: storeAnswer tries the same row
        // again and decides whether the answer counts as unsaved.
        logline::warn(QStringLiteral("⚠️ 保存进行中的回复失败: ") + error.message());
    }
}

void AgentService::stopRunningAnswer(Turn &turn)
{
    turn.writer->stop();
    // After a cancel the row keeps its running mark, and with its id gone from the set
    // loadMessages leaves that mark in place. Removing an id that was not inserted does nothing.
    streamingAnswers_.remove(turn.answerId);
}

void AgentService::noteUnsaved(Turn &turn, const QString &what, const StoreError &error)
{
    logline::error(QStringLiteral("❌ %1失败（本地存储不可写，内容已发往服务器）: %2").arg(what, error.message()));
    // The turn's flag changes how storeAnswer writes; the service's flag is for callers and is
    // reset by the next sendMessage.
    turn.unsaved = true;
    lastTurnUnsaved_ = true;
}
