/*
 * Follows a model's tool call from the registry through the dispatcher to the outcome and the step
 * record kept of it. The dispatcher looks the tool up by name, parses the argument text, lets a
 * hook fill in stored preferences and then runs the tool, with a fixture server behind the chart
 * calculations. A manual clock stands still during the tests, so identifiers derived from the time
 * can be predicted. Tools must be registered before a call is dispatched, and the order of
 * registration is the order in which they are offered.
 */
#include "assistant/tool_dispatcher.h"
#include "assistant/tool_execution_step.h"
#include "assistant/tool_registry.h"
#include "tool_runner.h"
#include "tools/time_convert/time_convert_tool.h"
#include "tools/tool_catalogue.h"

#include <QTest>

#include <stdexcept>

namespace {

// A fixed instant in milliseconds, used both to set the clock and to work out the expected call
// identifier.
const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'735'000'000'000);

// The user's stored BaZi sect, filled in where the model left it out.
Json withStoredSect(const QString &, Json arguments)
{
    // A value chosen by the model wins: a call with sect 1 keeps 1, and a call without the key
    // gets 2.
    if (!arguments.contains("sect"))
        arguments["sect"] = 2;
    return arguments;
}

// The constructor body runs after the members below are built, so the clock and the registry are
// ready when the tools are registered. The clock is declared before the registry and is therefore
// destroyed after it, which keeps it alive for the tools held there.
struct DispatchSetup : ToolFixture
{
    DispatchSetup() { registerEnabledTools(registry, backend, manualClock); }

    ToolCallOutcome dispatch(const ToolCallRequest &call,
                             ToolDispatcher::ApplyPreferences apply = withStoredSect)
    {
        ToolDispatcher dispatcher(registry, manualClock, std::move(apply));
        // The wait blocks until the callback has come or 20 seconds have passed, so the local
        // dispatcher outlives the call. On a timeout the category reads "none", which matches no
        // category expected in these tests.
        return awaitResult<ToolCallOutcome>([&](auto done) { dispatcher.dispatch(call, &context, done); }, 20'000)
            .value_or(ToolCallOutcome{QStringLiteral("none"), {}, {}, {}, {}});
    }

    ManualClock manualClock{start};
    ToolRegistry registry;
};

}  // namespace

class TestToolDispatch : public QObject
{
    Q_OBJECT

private slots:
    void theEnabledSystemsAreOfferedInRegistrationOrder()
    {
        DispatchSetup s;
        const QStringList expected = {
            "calculate_bazi",       "calculate_bazi_candidates", "calculate_liuren",           "calculate_qimen",
            "calculate_qizheng",    "calculate_qizheng_candidates", "calculate_qizheng_transit", "calculate_liuyao",
            "calculate_jyotish",    "calculate_jyotish_candidates", "calculate_jyotish_periods", "time_convert",
            "location_lookup"};
        QCOMPARE(s.registry.names(), expected);
        // A tool that is not enabled cannot be found by name either, so a model that asks for it
        // anyway gets the unknown-tool error.
        QVERIFY(!s.registry.toolByName(QStringLiteral("calculate_tieban")));
        QVERIFY(!s.registry.toolByName(QStringLiteral("tieban_kaoke")));

        const Json list = s.registry.buildToolList();
        QCOMPARE(list.size(), size_t(expected.size()));
        // Compared index by index, so the offered list has to match the catalogue definitions in
        // content and in order.
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY(list.at(i) == functionDefinition(toolSpec(expected.at(i))));
    }

    void aSecondToolOfTheSameNameIsRefused()
    {
        ManualClock clock;
        ToolRegistry registry;
        registry.registerTool(std::make_unique<TimeConvertTool>(clock));
        try {
            registry.registerTool(std::make_unique<TimeConvertTool>(clock));
            // Reached if the second registration does not throw. The macro records the failure and
            // leaves the test.
            QFAIL("registered twice");
        } catch (const std::logic_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("工具 time_convert 已存在"));
        }
        QCOMPARE(registry.names(), QStringList({"time_convert"}));
    }

    void anUnknownToolFailsWithoutACategory()
    {
        DispatchSetup s;
        const ToolCallOutcome outcome =
            s.dispatch({QStringLiteral("call_7"), QStringLiteral("tieban_kaoke"), QStringLiteral("{\"a\": 1}")});
        QCOMPARE(outcome.callId, QStringLiteral("call_7"));
        QCOMPARE(outcome.category, QString());
        QVERIFY(!outcome.result.success);
        QCOMPARE(outcome.result.error, std::optional<QString>(QStringLiteral("错误：未知工具 \"tieban_kaoke\"")));
        // The refusal is decided locally, so no request may have gone out.
        QVERIFY(s.server.requests().empty());
    }

    void argumentsThatAreNotAnObjectReachTheToolEmptyWithPreferencesApplied_data()
    {
        // The three rows are text that does not parse, valid JSON that is a list, and an empty
        // string. They all have to end as an empty object.
        QTest::addColumn<QString>("arguments");
        QTest::newRow("not JSON") << "{mode: current";
        QTest::newRow("a list") << "[\"current\"]";
        QTest::newRow("empty") << "";
    }

    void argumentsThatAreNotAnObjectReachTheToolEmptyWithPreferencesApplied()
    {
        QFETCH(QString, arguments);
        DispatchSetup s;
        Json seen;
        const ToolCallOutcome outcome =
            s.dispatch({QString(), QStringLiteral("time_convert"), arguments}, [&seen](const QString &, Json args) {
                // Recorded before mode is added, so seen shows what the hook received. The mode
                // set here then reaches the tool, which could not run from the model's own
                // arguments.
                seen = args;
                args["mode"] = "current";
                return args;
            });
        QVERIFY(seen == Json::object());
        // An empty call identifier is replaced by one made of the tool name and the clock's
        // milliseconds, here call_time_convert_1735000000000.
        QCOMPARE(outcome.callId, QStringLiteral("call_time_convert_%1").arg(start.toMSecsSinceEpoch()));
        QCOMPARE(outcome.category, QStringLiteral("utility"));
        QVERIFY(outcome.arguments == Json({{"mode", "current"}}));
        QVERIFY(outcome.result.success);
        QCOMPARE(dataOf(outcome.result).value("input", ""), std::string("现在"));
    }

    void aChartCallRunsOnTheServerWithStoredPreferences()
    {
        DispatchSetup s;
        const ToolCallOutcome outcome = s.dispatch(
            {QStringLiteral("call_q"), QStringLiteral("calculate_qimen"),
             QStringLiteral("{\"date\": \"2025-03-01\", \"time\": \"09:30\"}")});
        QCOMPARE(outcome.category, QStringLiteral("astrology"));
        QCOMPARE(outcome.name, QStringLiteral("calculate_qimen"));
        QVERIFY2(outcome.result.success, qPrintable(errorOf(outcome.result)));
        QVERIFY(dataOf(outcome.result).contains("qimen_chart"));
        // The model sent a date and a time but no sect, so the 2 in the request body comes from
        // the hook. The default of 0 makes a missing key fail the comparison.
        QCOMPARE(s.onlyBodyTo("/qimen/chart").value("sect", 0), 2);
    }

    void aStepKeepsTheCallAndWritesItsForms()
    {
        const ToolCallOutcome call{QStringLiteral("liuyao"), QStringLiteral("calculate_liuyao"),
                                   Json{{"question", "工作"}, {"sect", 1}},
                                   ToolResult::ok({{"gua", "同人"}}, QStringLiteral("calculate_liuyao")),
                                   QStringLiteral("call_1")};
        const QDateTime at(QDate(2025, 3, 1), QTime(9, 30, 5, 120));
        const ToolExecutionStep step = ToolExecutionStep::fromCall(call, at);
        // Comparing the dumped text makes key order count as well. It also shows that an absent
        // error is written as null and not left out, and that the time carries milliseconds but no
        // offset.
        QCOMPARE(step.toJson().dump(), Json({{"tool", "calculate_liuyao"},
                                             {"parameters", {{"question", "工作"}, {"sect", 1}}},
                                             {"success", true},
                                             {"data", {{"gua", "同人"}}},
                                             {"error", nullptr},
                                             {"timestamp", "2025-03-01T09:30:05.120"},
                                             {"tool_category", "liuyao"}})
                                           .dump());
        QCOMPARE(step.toString(),
                 QStringLiteral("ToolExecutionStep(tool: calculate_liuyao, parameters: {question: 工作, sect: 1}, "
                                "success: true, data: {gua: 同人}, error: null, timestamp: 2025-03-01T09:30:05.120, "
                                "toolCategory: liuyao)"));
    }
};

QTEST_GUILESS_MAIN(TestToolDispatch)
#include "tst_tool_dispatch.moc"
