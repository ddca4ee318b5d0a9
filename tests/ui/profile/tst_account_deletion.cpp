/*
 * Checks that deleting an account clears the user's local data only after the server has agreed.
 * DeletionFixture signs a user in, fills four local tables and the usage queue, and confirm starts
 * deleteAccountAndWipe with a callback that counts in clears. The request is asynchronous, so the
 * tests set the answer first, confirm, and then wait for clears or for the message. After a
 * refusal everything local must still be there; after a success the conversations, queue and token
 * must be gone.
 */
#include "session_fixture.h"

#include "data/store/chat_database.h"
#include "data/store/local_wipe.h"
#include "data/store/sql_statement.h"
#include "data/store/store_error.h"
#include "services/auth/pending_usage.h"
#include "ui/profile/account_deletion.h"
#include "ui/widgets/message_bar.h"

#include <QPointer>
#include <QTest>

namespace {

const QStringList kTables = {"chat_messages", "agent_memories", "chat_sessions", "agent_state"};

// A signed-in user with local conversations and queued usage, and the page
// that hosts the account sheet.
struct DeletionFixture : SessionFixture
{
    // The database and the queue use the backend, clock and directory of the base class, which is
    // built before them and destroyed after them.
    ChatDatabase database{manual, dir.filePath(QStringLiteral("data"))};
    PendingUsage pending{backend, manual};
    // Becomes null when a test deletes the page. The destructor then deletes null, which does
    // nothing, and message gives an empty text.
    QPointer<QWidget> page = new QWidget;
    int clears = 0;
    QString userId;

    DeletionFixture()
    {
        page->resize(400, 600);
        page->show();
        // If signing in fails, userId stays empty, which the success test checks before relying on
        // it.
        if (signIn())
            userId = auth.user()->id;
        // The tests expect four rows from these three saves, one in each table: the row in
        // chat_sessions comes from saving under the id s1.
        database.saveMessage({.id = "m1", .content = "问", .sessionId = "s1"});
        database.saveMemory({.id = "k1", .type = MemoryType::working, .content = "c", .sessionId = "s1"});
        database.saveAgentState({.id = defaultAgentStateId, .currentIntent = "bazi"});
        pending.writeUsageQueue(userId, Json::array({{{"mid", "m1"}, {"model", "x"}, {"t", 10}}}));
        // Stands for a setting that belongs to the device and not to the account, so it has to
        // survive the deletion.
        backend.prefsSetString(QStringLiteral("app_theme_mode"), QStringLiteral("dark"));
    }
    ~DeletionFixture() { delete page; }

    void confirm(DeletionLanguage language = DeletionLanguage::chinese)
    {
        deleteAccountAndWipe(page, {auth, backend, database, pending, manual, [this] { ++clears; }}, language);
    }

    qint64 rows(const QString &table)
    {
        // SQL cannot bind a table name as a parameter, so it is joined into the text. Pass only
        // fixed names such as those in kTables.
        return firstValue(database.openDatabase(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    qint64 allRows()
    {
        qint64 total = 0;
        for (const QString &table : kTables)
            total += rows(table);
        return total;
    }

    QString message() const
    {
        const MessageBar *bar = page ? page->findChild<MessageBar *>() : nullptr;
        return bar ? bar->text() : QString();
    }

    // Reads the token store itself, as backend.token() may be cleared while a stored token
    // remains. The inner optional is empty when no token is stored.
    std::optional<QString> storedToken()
    {
        return *awaitResult<std::optional<QString>>([this](auto done) { tokens.load(&context, done); });
    }

    void answerDeletion(FixtureResponse response)
    {
        server.route("DELETE", "/api/v1/auth/account", [response](const RecordedRequest &) { return response; });
    }
};

}  // namespace

// Lets QTest carry the enum in data columns. The macro has to stand outside the unnamed namespace,
// because it specialises a template of Qt.
Q_DECLARE_METATYPE(DeletionLanguage)

class TestAccountDeletion : public QObject
{
    Q_OBJECT

private slots:
    void wipeEmptiesTheFourTablesAndKeepsTheFile()
    {
        DeletionFixture f;
        QCOMPARE(f.allRows(), qint64(4));
        wipeLocalConversations(f.database);
        QCOMPARE(f.allRows(), qint64(0));
        // Saving again shows that the wipe removes rows and leaves the tables usable.
        f.database.saveMessage({.id = "m2", .content = "again", .sessionId = "s2"});
        QCOMPARE(f.rows("chat_messages"), qint64(1));
    }

    void wipeThatFailsPartWayLeavesEveryRow()
    {
        DeletionFixture f;
        // The trigger aborts any delete on chat_sessions, so the wipe fails at that table whatever
        // it has already emptied.
        runSql(f.database.openDatabase(),
               "CREATE TRIGGER keep_sessions BEFORE DELETE ON chat_sessions BEGIN SELECT RAISE(ABORT, 'kept'); END");
        QVERIFY_THROWS_EXCEPTION(StoreError, wipeLocalConversations(f.database));
        // All four rows are back, so the wipe has to run as one transaction: tables emptied before
        // the failure are restored.
        QCOMPARE(f.allRows(), qint64(4));
    }

    void deletedAccountLeavesNothingOfTheUserBehind_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<DeletionLanguage>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("200") << 200 << DeletionLanguage::chinese << "账号已注销";
        QTest::newRow("204 is a success too") << 204 << DeletionLanguage::chinese << "账号已注销";
        QTest::newRow("English texts") << 200 << DeletionLanguage::english << "Account deleted";
    }
    void deletedAccountLeavesNothingOfTheUserBehind()
    {
        QFETCH(int, status);
        QFETCH(DeletionLanguage, language);
        QFETCH(QString, message);
        DeletionFixture f;
        QVERIFY(!f.userId.isEmpty());
        // A 204 answer carries no body, so success has to be judged by the status and not by
        // parsing a reply.
        f.answerDeletion(status == 204 ? FixtureResponse::text("", 204) : FixtureResponse::json({{"ok", true}}));
        f.confirm(language);
        QTRY_COMPARE(f.clears, 1);
        QCOMPARE(f.message(), message);
        QCOMPARE(f.allRows(), qint64(0));
        QVERIFY(!f.auth.user());
        QVERIFY(!f.backend.token());
        QVERIFY(!f.storedToken());
        // The queue may be emptied after the callback has run, so this is awaited while the checks
        // above are immediate.
        QTRY_VERIFY(f.pending.readUsageQueue(f.userId).empty());
        QCOMPARE(f.backend.prefsGetString(QStringLiteral("app_theme_mode")), std::optional<QString>("dark"));
        const auto sent = f.server.requestsTo("/api/v1/auth/account");
        QCOMPARE(sent.size(), size_t(1));
        // The request has to go out while the user is still signed in. Clearing the token first
        // would leave it without this header.
        QVERIFY(sent[0].header("Authorization").starts_with("Bearer "));
    }

    // The server's detail is added to the message when there is one, and a general text is used
    // otherwise. A leading "Exception: " is dropped, so "Exception: busy" is shown as "Delete
    // failed: busy".
    void refusedDeletionChangesNothingLocally_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("body");
        QTest::addColumn<DeletionLanguage>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("detail") << 400 << std::string(R"({"detail": "该账号存在未结算佣金"})")
                                << DeletionLanguage::chinese << "注销失败：该账号存在未结算佣金";
        QTest::newRow("no detail") << 500 << std::string("oops") << DeletionLanguage::chinese
                                   << "注销失败，请稍后重试";
        QTest::newRow("English") << 400 << std::string(R"({"detail": "Exception: busy"})")
                                 << DeletionLanguage::english << "Delete failed: busy";
    }
    void refusedDeletionChangesNothingLocally()
    {
        QFETCH(int, status);
        QFETCH(std::string, body);
        QFETCH(DeletionLanguage, language);
        QFETCH(QString, message);
        DeletionFixture f;
        FixtureResponse response = FixtureResponse::text(body, status);
        // Declares even the body "oops" as JSON, so that row also covers a reply that cannot be
        // parsed.
        response.contentType = "application/json";
        f.answerDeletion(response);
        f.confirm(language);
        // After a refusal clears never rises, so the message is the sign that the answer has been
        // handled.
        QTRY_COMPARE(f.message(), message);
        QVERIFY(f.settled());
        QCOMPARE(f.allRows(), qint64(4));
        QVERIFY(f.auth.user());
        QVERIFY(f.storedToken());
        QCOMPARE(f.clears, 0);
        QCOMPARE(f.pending.readUsageQueue(f.userId).size(), size_t(1));
    }

    void failedLocalWipeStillSignsOutAndSaysSo()
    {
        DeletionFixture f;
        runSql(f.database.openDatabase(),
               "CREATE TRIGGER keep_sessions BEFORE DELETE ON chat_sessions BEGIN SELECT RAISE(ABORT, 'kept'); END");
        f.confirm();
        QTRY_COMPARE(f.clears, 1);
        QVERIFY(f.message().startsWith(QStringLiteral("账号已注销，但本地数据未能完全清除：")));
        // The text raised by the trigger reaches the user, which shows that the cause of the
        // failure is passed on.
        QVERIFY(f.message().contains(QStringLiteral("kept")));
        // The account no longer exists on the server at this point, so the user is signed out even
        // though local rows remain.
        QVERIFY(!f.auth.user());
        QVERIFY(!f.storedToken());
    }

    void closingThePageBeforeTheAnswerStillDeletesAndSignsOut()
    {
        DeletionFixture f;
        FixtureResponse slow = FixtureResponse::json({{"ok", true}});
        slow.delayMs = 200;
        f.answerDeletion(slow);
        f.confirm();
        // The answer is still 200 ms away, so the work has to finish without its page. No message
        // can be shown then, and only the effects are checked.
        delete f.page;
        QTRY_COMPARE(f.clears, 1);
        QCOMPARE(f.allRows(), qint64(0));
        QVERIFY(!f.auth.user());
    }
};

QTEST_MAIN(TestAccountDeletion)
#include "tst_account_deletion.moc"
