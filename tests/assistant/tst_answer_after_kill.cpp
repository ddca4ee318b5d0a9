// A program killed while it streams an answer keeps the answer as far as it
// was stored: the child process below is the engine with its store and sync,
// asking the fixture server's model; it is killed with SIGKILL at several
// moments and the store is opened again, as at the next start.
#include "backend_fixture.h"
#include "scripted_model.h"

#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "ui/chat/chat_message_metadata.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace ev = model_events;

namespace {

const std::string opening = "我先为您排一下八字命盘，请稍候。";
const std::vector<std::string> reading = {"命盘显示日主", "偏弱，", "月令", "失时，", "宜以", "印星", "生身，",
                                          "流年", "逢水", "则吉，", "逢火", "则平。"};
const Json baziArguments = {
    {"birth_date", "1990-05-01"}, {"birth_time", "12:00"}, {"gender", "男"}, {"sect", 2}, {"is_truesolartime", true}};

// The joined text has 49 characters, 16 from the opening and 33 from the reading. It serves as the
// upper bound for what may be stored and as the measure of when streaming is complete.
QString fullAnswer()
{
    std::string text = opening;
    for (const std::string &piece : reading)
        text += piece;
    return QString::fromStdString(text);
}

// The stream reader keeps the last characters back until the stream goes
// on, here until it ends.
constexpr qsizetype heldBack = 7;

// When the child is killed, judged from what the store holds.
enum class Moment { firstText, toolStep, growing, fullyStreamed };

}  // namespace

class TestAnswerAfterKill : public QObject
{
    Q_OBJECT

private slots:
    void thePartialAnswerIsThereAfterARestart_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::newRow("after the first text") << Moment::firstText;
        QTest::newRow("after the tool step") << Moment::toolStep;
        QTest::newRow("while the reading grows") << Moment::growing;
        QTest::newRow("shown in full, before the end") << Moment::fullyStreamed;
    }
    // The child writes the store while this process polls it to pick the moment of the kill. After
    // the kill the store is reopened, the kept answer is compared with what was streamed, and a
    // sync uploads it.
    void thePartialAnswerIsThereAfterARestart()
    {
        QFETCH(Moment, moment);
        BackendFixture f;
        addCannedRoutes(f.server);
        f.backend.setToken(QStringLiteral("token-a"));
        ScriptedModel model{f.server};
        // The opening, a pause, the tool call; then the reading piece by
        // piece and a long wait before the answer ends.
        model.then(FixtureResponse::sse({
            {ev::data(ev::content(opening)), 0},
            {ev::data(ev::toolCall(0, "call_b1", "calculate_bazi", baziArguments.dump())), 1500},
            {ev::data(ev::finish("tool_calls")), 0},
            {"data: [DONE]\n\n", 0},
        }));
        FixtureResponse slow = ScriptedModel::text(reading);
        // Twelve pieces at 150 ms each spread the reading over about 1.8 seconds, enough to catch
        // it while it grows.
        for (size_t i = 0; i < reading.size(); ++i)
            slow.chunks[i].delayMs = 150;
        // This is the chunk after the last piece. Its 30 second delay outlasts the 15 second limit
        // on reaching the moment, so the kill falls before the answer ends.
        slow.chunks[reading.size()].delayMs = 30'000;
        model.then(slow);

        QTemporaryDir store;
        QProcess child;
        // Only the error output is forwarded to the test's own; standard output stays readable
        // here, as it carries the streamed text.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/support/orvessa-answer-child"),
                    {f.server.baseUrl(), store.path(), QStringLiteral("看看我的八字")});
        QVERIFY(child.waitForStarted());
        QString streamed;
        // The child prints each piece as a JSON string on its own line, so a line break within the
        // text cannot be mistaken for the end of a piece.
        const auto readStreamed = [&] {
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    streamed += json::toQString(Json::parse(line.toStdString()));
            }
        };
        // The comma expression drains the child's output on every poll before testing it. Waiting
        // for the first text also means the store is opened only once the child is at work.
        QTRY_VERIFY_WITH_TIMEOUT((readStreamed(), !streamed.isEmpty()), 15'000);

        // Held in an optional so that the store can be closed and opened again below within the
        // same test.
        std::optional<ChatDatabase> db(std::in_place, f.clock, store.path());
        const auto answer = [&]() -> std::optional<ChatMessage> {
            for (const ChatSession &session : db->listSessions()) {
                for (const ChatMessage &message : db->getMessages(session.id)) {
                    if (message.role == MessageRole::assistant)
                        return message;
                }
            }
            return std::nullopt;
        };
        const auto reached = [&] {
            const std::optional<ChatMessage> row = answer();
            if (!row)
                return false;
            // Charts in the row's metadata are the sign that the tool step has been stored.
            const bool charted = row->metadata && row->metadata->contains("charts");
            switch (moment) {
            case Moment::firstText:
                return true;
            case Moment::toolStep:
                return charted;
            case Moment::growing:
                // The size is taken from the QString because content counts UTF-16 units: the
                // opening has 16 of them but 48 bytes in UTF-8, so the std::string's own size
                // would demand too much.
                return charted && row->content.size() > qsizetype(QString::fromStdString(opening).size());
            case Moment::fullyStreamed:
                readStreamed();
                // With 49 characters in all and 7 held back, at least 42 must have been streamed,
                // and the stored row must have caught up with them exactly.
                return row->content == streamed && streamed.size() >= fullAnswer().size() - heldBack;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reached(), 15'000);
        child.kill();
        QVERIFY(child.waitForFinished());
        // Confirms that the signal ended the child; a child that had finished by itself would
        // prove nothing about a kill.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Collects what the child printed between the last poll and its death; without it the
        // stored text could be longer than the streamed text known here.
        readStreamed();

        // The next start.
        db.reset();
        db.emplace(f.clock, store.path());
        const QList<ChatSession> sessions = db->listSessions();
        QCOMPARE(sessions.size(), 1);
        const QList<ChatMessage> messages = db->getMessages(sessions[0].id);
        // One user question and one answer: the kill must neither lose the question nor leave a
        // second reply row.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0].content, QStringLiteral("看看我的八字"));
        const ChatMessage &kept = messages[1];
        QVERIFY(!kept.content.isEmpty());
        // The store may lag behind the stream, so a prefix is required rather than equality.
        QVERIFY(streamed.startsWith(kept.content));
        QVERIFY(fullAnswer().startsWith(kept.content));
        // In the first row the kill has to land within the 1.5 second pause before the tool call,
        // hence no charts; the other three moments all require them.
        QCOMPARE(kept.metadata && kept.metadata->contains("charts"), moment != Moment::firstText);
        QVERIFY(isInterruptedReply(kept));
        QVERIFY(isFailedReply(kept));
        QVERIFY(shownMessageText(kept).startsWith(kept.content));
        // The notice is added only to the shown text. The comparison with the server's copy below
        // uses the bare content, so the notice must not be uploaded.
        QVERIFY(shownMessageText(kept).endsWith(QStringLiteral("\n\n抱歉，网络连接中断，请稍后重试")));

        // It reaches the server with the other unsynced rows.
        ChatSyncService sync{f.backend, *db, f.clock};
        sync.start();
        // Each poll asks the server afresh and picks the message by the id it has in the store; an
        // empty result means it has not arrived yet.
        const auto serverCopy = [&]() -> std::optional<Json> {
            ApiRequest request;
            request.path = QStringLiteral("/sessions/") + sessions[0].id + QStringLiteral("/messages");
            const ApiResponse listed =
                *awaitResult<ApiResponse>([&](auto done) { f.backend.apiClient().send(request, &f.context, done); });
            for (const Json &item : listed.json) {
                if (item.value("id", "") == json::toStd(kept.id))
                    return item;
            }
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(serverCopy(), 15'000);
        QCOMPARE(json::toQString(serverCopy()->value("content", "")), kept.content);
        QVERIFY(serverCopy()->value("role", "") == "assistant");
        // The local mark may follow the upload a little later, so it is polled as well.
        QTRY_COMPARE(db->getMessages(sessions[0].id)[1].synced, SyncStatus::synced);
    }
};

QTEST_GUILESS_MAIN(TestAnswerAfterKill)
#include "tst_answer_after_kill.moc"
