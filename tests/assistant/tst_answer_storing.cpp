// The answer's row is written while it streams, so that a program that ends
// mid-answer (a crash, a kill, a power cut) keeps what the user already read.
#include "agent_rig.h"
#include "scripted_model.h"

#include "assistant/running_answer_writer.h"
#include "assistant/turn_stream.h"
#include "core/app_flavor.h"

#include <QTest>

namespace ev = model_events;

namespace {

// The stored row is compared with this text for full equality, so a change of wording on either
// side fails the refused case.
const QString refusal = QStringLiteral("抱歉，这个问题涉及违法违规内容，我不能回答。请换一个与传统文化相关的问题。");

const Json baziArguments = {
    {"birth_date", "1990-05-01"}, {"birth_time", "12:00"}, {"gender", "男"}, {"sect", 2}, {"is_truesolartime", true}};

// Streamed content chunks, each written `delayMs` after the one before, then
// the end of the answer after `endDelayMs`.
FixtureResponse paced(const std::vector<std::string> &pieces, int delayMs, int endDelayMs)
{
    // The scripted reply must hold one chunk per piece and at least one more after them, because
    // the chunk at index pieces.size() is written below.
    FixtureResponse reply = ScriptedModel::text(pieces);
    // Starts at 1, so the first piece keeps the delay it came with. For two pieces, chunk 1 gets
    // delayMs and chunk 2 gets endDelayMs.
    for (size_t i = 1; i < pieces.size(); ++i)
        reply.chunks[i].delayMs = delayMs;
    reply.chunks[pieces.size()].delayMs = endDelayMs;
    return reply;
}

QList<ChatMessage> loaded(AgentService &agent, const QString &sessionId)
{
    // The failure argument is dropped and a wait without a result becomes an empty list, so a
    // failed load shows up in the callers' size checks.
    QObject context;
    return awaitResult<QList<ChatMessage>>([&](auto done) {
               agent.loadMessages(sessionId, &context,
                                  [done](QList<ChatMessage> messages, std::optional<QString>) { done(messages); });
           })
        .value_or(QList<ChatMessage>());
}

struct StoringRig
{
    StoringRig() { a.engine.loadConfiguration(); }

    void ask(const QString &text)
    {
        stream = a.agent.sendMessage(text);
        // Both connections are made after sendMessage has returned, so they hear only what the
        // stream emits from then on.
        QObject::connect(stream, &TurnStream::piece, [this](const QString &piece) { pieces << piece; });
        QObject::connect(stream, &TurnStream::finished, [this] { finished = true; });
    }
    QString shown() const { return pieces.join(QString()); }

    // The stored assistant rows of the turn's conversation.
    QList<ChatMessage> answers()
    {
        QList<ChatMessage> rows;
        // The rows are read from the database at every call, so the tests see what a later run
        // would find and not what the engine holds in memory.
        for (const ChatMessage &message : a.r.db.getMessages(a.agent.currentSessionId().value_or(QString()))) {
            if (message.role == MessageRole::assistant)
                rows << message;
        }
        return rows;
    }
    // Gives a row only when there is exactly one. A second answer row for the same turn therefore
    // reads as no answer and fails the waits, instead of passing unnoticed.
    std::optional<ChatMessage> answer()
    {
        const QList<ChatMessage> rows = answers();
        return rows.size() == 1 ? std::optional(rows.first()) : std::nullopt;
    }
    static bool running(const ChatMessage &message)
    {
        // Missing metadata and a missing key both read as not running.
        return message.metadata && message.metadata->value(runningReplyKey, false) == true;
    }

    // Must stay above model, which is built from this rig's server; members are initialized in the
    // order of their declaration.
    AgentRig a;
    ScriptedModel model{a.r.f.server};
    // Becomes null by itself when the stream object is deleted.
    QPointer<TurnStream> stream;
    QStringList pieces;
    bool finished = false;
};

}  // namespace

class TestAnswerStoring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void theAnswerIsStoredAtItsFirstTextAndAtMostOncePerInterval()
    {
        StoringRig t;
        // The 1500 ms before the end keep the turn running while the manual clock is moved and the
        // row is read.
        t.model.then(paced({"这是回答的开头部分，写得比较长，", "接着是第二段的内容，也不短。"}, 400, 1500));
        t.ask(QStringLiteral("讲讲"));

        // The text reaches the user and the row separately, so the wait is for both.
        QTRY_VERIFY(!t.pieces.isEmpty() && t.answer());
        const ChatMessage first = *t.answer();
        QVERIFY(StoringRig::running(first));
        QCOMPARE(first.content, t.pieces.first());

        // More text within the interval waits for its end.
        const qsizetype seen = t.pieces.size();
        // The second piece has now been shown, but the manual clock has not moved, so the row must
        // still hold the first piece alone.
        QTRY_VERIFY(t.pieces.size() > seen);
        QCOMPARE(t.answer()->content, first.content);
        // One millisecond short of the interval must change nothing; the single millisecond after
        // it makes the write due, with all the text shown so far.
        t.a.r.clock.advance(RunningAnswerWriter::intervalMs - 1);
        QCOMPARE(t.answer()->content, first.content);
        t.a.r.clock.advance(1);
        QCOMPARE(t.answer()->content, t.shown());
        QVERIFY(StoringRig::running(*t.answer()));

        QTRY_VERIFY(t.finished);
        const ChatMessage done = *t.answer();
        // The same id shows that the running row was completed, not replaced by a new one.
        QCOMPARE(done.id, first.id);
        QCOMPARE(done.content, QStringLiteral("这是回答的开头部分，写得比较长，接着是第二段的内容，也不短。"));
        QVERIFY(!done.metadata->contains(runningReplyKey));
        QVERIFY(done.metadata->contains("token_usage"));
        // Nothing pending fires over the completed row.
        t.a.r.clock.advance(RunningAnswerWriter::intervalMs);
        QVERIFY(!t.answer()->metadata->contains(runningReplyKey));
    }

    // Opened again while the turn still streams it, the answer reads as an
    // ordinary one; only a later run finds it interrupted.
    void anAnswerStillStreamingIsNotReadAsInterrupted()
    {
        StoringRig t;
        // The second piece comes 1000 ms after the first, which leaves room for both loads below
        // while the turn still runs.
        t.model.then(paced({"这是回答的开头部分，写得比较长，", "接着是第二段的内容，也不短。"}, 1000, 0));
        t.ask(QStringLiteral("讲讲"));
        QTRY_VERIFY(t.answer());
        QVERIFY(StoringRig::running(*t.answer()));
        const QString session = *t.a.agent.currentSessionId();
        const QList<ChatMessage> during = loaded(t.a.agent, session);
        // The question and its answer, so index 1 is the answer.
        QCOMPARE(during.size(), 2);
        QVERIFY(!StoringRig::running(during[1]));

        // The same row, read by a program that did not write it.
        AgentService restarted{t.a.r.f.backend, t.a.r.db, t.a.r.sync, t.a.r.clock, t.a.engine.services()};
        // This service shares the database but runs no turn of its own, so the running mark stays
        // in what it loads.
        const QList<ChatMessage> after = loaded(restarted, session);
        QCOMPARE(after.size(), 2);
        QVERIFY(StoringRig::running(after[1]));
    }

    void aToolStepIsStoredAtOnceWithItsChart()
    {
        StoringRig t;
        t.model.then(FixtureResponse::sse({
            {ev::data(ev::content("我先为您排一下八字命盘，请稍候。")), 0},
            {ev::data(ev::toolCall(0, "call_b1", "calculate_bazi", baziArguments.dump())), 0},
            {ev::data(ev::finish("tool_calls")), 0},
            {"data: [DONE]\n\n", 0},
        }));
        // With one piece the loop in paced() has nothing to do and only the end is delayed. These
        // 1500 ms are when the row can be seen with its chart and still running.
        t.model.then(paced({"命盘显示日主偏弱，宜补水木。"}, 0, 1500));
        t.ask(QStringLiteral("看看我的八字"));

        QTRY_VERIFY(t.answer() && t.answer()->metadata->contains("charts"));
        // The manual clock is not advanced in this test, so a write that waits for the interval
        // cannot slip in before the comparisons below.
        const ChatMessage step = *t.answer();
        QVERIFY(StoringRig::running(step));
        QCOMPARE(step.content, QStringLiteral("我先为您排一下八字命盘，请稍候。"));
        QVERIFY(step.metadata->at("charts")[0].at("type") == "bazi");

        QTRY_VERIFY(t.finished);
        // The text before the tool call and the reply after it belong to one row, as answer()
        // gives nothing for two.
        QCOMPARE(t.answer()->id, step.id);
        QVERIFY(!t.answer()->metadata->contains(runningReplyKey));
        QVERIFY(t.answer()->metadata->at("charts")[0].at("type") == "bazi");
    }

    // However the turn ends, its one answer row is completed in place: with
    // the text the user was shown, or the refusal that replaced it.
    void theRunningRowIsCompletedInPlace_data()
    {
        QTest::addColumn<FixtureResponse>("reply");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("failure");
        QTest::newRow("answered") << paced({"第一段写得足够长一些，", "第二段"}, 300, 0) << false << false;
        // The phrase 输出示例词 is split between the two pieces, so neither piece holds it whole.
        QTest::newRow("banned word in the answer") << paced({"前文前文前文输出示", "例词后文"}, 300, 0) << true
                                                   << false;
        FixtureResponse broken = paced({"部分回答已经写出来了，", "再多一些内容吧"}, 300, 0);
        // Keeps the two text chunks and drops the regular end, so that the error event 20 ms later
        // is what ends the reply.
        broken.chunks.resize(2);
        broken.chunks.push_back({ev::data({{"error", {{"message", "Connection reset by peer"}}}}), 20});
        QTest::newRow("connection reset") << broken << false << true;
    }
    void theRunningRowIsCompletedInPlace()
    {
        QFETCH(FixtureResponse, reply);
        QFETCH(bool, refused);
        QFETCH(bool, failure);
        StoringRig t;
        t.model.then(reply);
        t.ask(QStringLiteral("讲讲"));

        QTRY_VERIFY(t.answer());
        // Noted while the row is still running, to be compared once the turn is over.
        const QString id = t.answer()->id;
        QTRY_VERIFY(t.finished);
        const QList<ChatMessage> answers = t.answers();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].id, id);
        QCOMPARE(answers[0].content, refused ? refusal : t.shown());
        // A row without metadata counts as one with no flags.
        const Json metadata = answers[0].metadata.value_or(Json::object());
        QVERIFY(!metadata.contains(runningReplyKey));
        // The failure flag is written only when true.
        QCOMPARE(metadata.contains(failureReplyKey), failure);
        QCOMPARE(metadata.value(failureReplyKey, false), failure);
    }

    void aWriteDueAfterTheConversationWasDeletedDoesNotBringItBack()
    {
        StoringRig t;
        t.model.then(paced({"这是回答的开头部分，写得比较长，", "接着是第二段的内容，也不短。"}, 300, 1500));
        t.ask(QStringLiteral("讲讲"));
        QTRY_VERIFY(t.answer());
        const QString session = *t.a.agent.currentSessionId();

        // A second piece within the interval leaves a write waiting. The conversation is deleted
        // before the clock makes that write due, which is the order this test is about.
        const qsizetype seen = t.pieces.size();
        QTRY_VERIFY(t.pieces.size() > seen);
        t.a.agent.removeSession(session);
        t.a.r.clock.advance(RunningAnswerWriter::intervalMs);
        QVERIFY(!t.a.r.db.getSession(session));
        QTRY_VERIFY(t.finished);
        // Asked again after the end of the turn, because completing the answer is a second
        // occasion on which the row could be written.
        QVERIFY(!t.a.r.db.getSession(session));
        QVERIFY(t.a.r.db.getMessages(session).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnswerStoring)
#include "tst_answer_storing.moc"
