/*
 * Checks the settings the server hands out, from the single HTTP read up to the parsed prompts and
 * help content. The value and public config reads go through a fixture server, while prompt
 * parsing and applying help content are also tested directly on literal input. Input that can't be
 * used leads to none, an empty result or the old content being kept. Tests that look at
 * requests().back() do so before sending anything further, because it is the latest request.
 */
#include "backend_fixture.h"
#include "log_capture.h"
#include "services/backend/help_content.h"
#include "services/backend/prompt_list.h"

#include <QTest>

class TestServerConfig : public QObject
{
    Q_OBJECT

    static std::optional<QString> configValue(BackendFixture &f, const QString &key)
    {
        // The outer optional reports a timeout and is stripped here; the inner one is the client's
        // answer, empty when there is no usable value.
        return *awaitResult<std::optional<QString>>(
            [&](auto done) { f.backend.getConfigValue(key, &f.context, done); });
    }

private slots:
    void configValueReadsValue()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/config/greeting_message", {{"value", "你好"}});
        f.server.routeJson("GET", "/api/v1/config/empty", {{"value", nullptr}});
        // A number isn't converted to "3": the read gives none and logs the key.
        f.server.routeJson("GET", "/api/v1/config/number", {{"value", 3}});
        f.backend.setToken(QStringLiteral("t"));

        QCOMPARE(configValue(f, "greeting_message"), std::optional<QString>(QStringLiteral("你好")));
        QCOMPARE(f.server.requests().back().header("Authorization"), std::string("Bearer t"));
        QVERIFY(!configValue(f, "empty"));

        LogCapture log;
        QVERIFY(!configValue(f, "number"));
        QVERIFY(log.contains(QStringLiteral("获取配置失败 (number): ")));
        // No route exists for this key, so the server answers 404, which is logged with the key
        // and the status.
        QVERIFY(!configValue(f, "missing"));
        QVERIFY(log.contains(QStringLiteral("获取配置失败 (missing): HTTP 404")));
    }

    void configKeyCannotLeaveItsPathSegment()
    {
        BackendFixture f;
        // The key has to stay one path segment. "/" becomes %2F, "?" becomes %3F and "=" becomes
        // %3D, so it neither climbs to another path nor starts a query.
        QVERIFY(!configValue(f, "../admin/users?x=1"));
        const auto request = f.server.requests().back();
        QCOMPARE(request.path, std::string("/api/v1/config/..%2Fadmin%2Fusers%3Fx%3D1"));
        QVERIFY(request.query.empty());
    }

    void publicConfigAsksForTheKeysWithoutLogin()
    {
        BackendFixture f;
        addCannedRoutes(f.server);
        f.backend.setToken(QStringLiteral("t"));
        const auto values = *awaitResult<QMap<QString, QString>>([&](auto done) {
            f.backend.getPublicConfig({"help_examples", "contact_info", "unknown"}, &f.context, done);
        });
        // The unknown key is left out of the result. QMap sorts its keys, so contact_info comes
        // first here although the query below keeps the order asked for.
        QCOMPARE(values.keys(), (QStringList{"contact_info", "help_examples"}));
        const auto request = f.server.requests().back();
        QCOMPARE(request.path, std::string("/api/v1/public/config"));
        QCOMPARE(request.queryValue("keys"), std::string("help_examples,contact_info,unknown"));
        QVERIFY(!request.hasHeader("Authorization"));

        // Valid JSON of the wrong shape: the caller still gets a map, an empty one, and the log
        // has the reason.
        f.server.route("GET", "/api/v1/public/config",
                       [](const RecordedRequest &) { return FixtureResponse::text("[]"); });
        LogCapture log;
        const auto none = awaitResult<QMap<QString, QString>>(
            [&](auto done) { f.backend.getPublicConfig({"contact_info"}, &f.context, done); });
        QVERIFY(none && none->isEmpty());
        QVERIFY(log.contains(QStringLiteral("获取公开配置失败: ")));
    }

    void promptList_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << std::optional<QString>() << QStringList{};
        QTest::newRow("blank") << std::optional<QString>("  \n ") << QStringList{};
        // Lines are split at CRLF, trimmed, and dropped when empty.
        QTest::newRow("lines with empty line") << std::optional<QString>("  问事业\r\n\r\n问感情  ")
                                               << QStringList{"问事业", "问感情"};
        // Of the ten elements the blank and the null are dropped and the number 3 becomes "3".
        // That leaves eight prompts, of which the first six are kept.
        QTest::newRow("array of eight with a blank")
            << std::optional<QString>(R"(["1", "  ", "2", 3, null, "4", "5", "6", "7", "8"])")
            << QStringList{"1", "2", "3", "4", "5", "6"};
        // A leading bracket alone doesn't make a list. When the text doesn't parse as JSON it is
        // treated as plain lines.
        QTest::newRow("bracket but not json") << std::optional<QString>("[八字] 看看我的命盘")
                                              << QStringList{"[八字] 看看我的命盘"};
        // An object parses as JSON but isn't an array, so its text is kept whole as one prompt.
        QTest::newRow("json object is text") << std::optional<QString>(R"({"a": 1})") << QStringList{R"({"a": 1})"};
    }
    void promptList()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QStringList, expected);
        QCOMPARE(parseExamplePrompts(value), expected);
    }

    void homePromptsComeFromTheConfigValue()
    {
        BackendFixture f;
        addCannedRoutes(f.server);
        const auto prompts =
            *awaitResult<QStringList>([&](auto done) { f.backend.getHomeQuestionPrompts(&f.context, done); });
        QCOMPARE(prompts.size(), 3);
        QCOMPARE(f.server.requests().back().path, std::string("/api/v1/config/home_question_prompts"));
    }

    void helpContentKeepsWhatDoesNotDecode()
    {
        HelpContent content{{{"old", "example"}}, QStringLiteral("old contact")};
        // False means that nothing was changed. An empty contact text counts as unusable, just
        // like examples that don't parse, so both old values stay.
        QVERIFY(!applyHelpConfig({{"help_examples", "not json"}, {"contact_info", R"({"text": ""})"}}, content));
        QCOMPARE(content.examples.size(), 1);
        QCOMPARE(content.contactText, QStringLiteral("old contact"));

        // The new examples replace the old one instead of being added to it: one before, two
        // after. An entry with just a label or just an example is kept, with the other field
        // empty.
        QVERIFY(applyHelpConfig({{"help_examples", R"([{"label": "八字"}, {"example": "e"}])"},
                                 {"contact_info", R"({"text": "微信 abc"})"}},
                                content));
        QCOMPARE(content.examples.size(), 2);
        QCOMPARE(content.examples[0].label, QStringLiteral("八字"));
        QCOMPARE(content.examples[0].example, QString());
        QCOMPARE(content.examples[1].example, QStringLiteral("e"));
        QCOMPARE(content.contactText, QStringLiteral("微信 abc"));
    }

    void helpContentIsDroppedWhenThePageIsGone()
    {
        BackendFixture f;
        addCannedRoutes(f.server);
        HelpContent content;
        int redraws = 0;
        {
            // The page is destroyed at the end of this block, before the event loop has run, so
            // the answer can only arrive after its context is gone.
            QObject page;
            loadHelpContent(f.backend, &page, content, [&] { ++redraws; });
        }
        // The wait runs the event loop long enough for a late callback to show. The counter and
        // the content are declared outside the block, so they are still valid if one does.
        QTest::qWait(200);
        QCOMPARE(redraws, 0);

        // The same load with a living page must redraw once, which shows that the zero above came
        // from the lost page and not from a load that doesn't work.
        QObject page;
        loadHelpContent(f.backend, &page, content, [&] { ++redraws; });
        QTRY_COMPARE(redraws, 1);
        QCOMPARE(content.examples.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestServerConfig)
#include "tst_server_config.moc"
