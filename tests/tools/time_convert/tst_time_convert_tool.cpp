/*
 * Checks that the tool wrapper takes its time from the clock it is given and passes results to the
 * callback under its own name. The results are read right after execute, so the callback has to
 * run before execute returns.
 */
#include "core/clock.h"
#include "tools/time_convert/time_convert_tool.h"

#include <QTest>

class TestTimeConvertTool : public QObject
{
    Q_OBJECT
private slots:
    void answersOnTheInjectedClockUnderItsName()
    {
        // Set well apart from the real date, so that 明天 can only give 2026-03-15 if this clock is
        // used.
        ManualClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        TimeConvertTool tool(clock);
        QObject context;
        std::optional<ToolResult> result;
        tool.execute(Json{{"mode", "relative"}, {"query", "明天下午3点"}}, &context,
                     [&](ToolResult r) { result = std::move(r); });
        QVERIFY(result && result->success);
        QCOMPARE(result->toolName, std::optional<QString>(QStringLiteral("time_convert")));
        QCOMPARE(json::textForm(result->data->at("result").at("datetime")), QStringLiteral("2026-03-15 15:00"));

        // The second call overwrites the earlier success; were the callback not run, the old
        // result would fail the next check.
        tool.execute(Json{{"mode", "sideways"}}, &context, [&](ToolResult r) { result = std::move(r); });
        QVERIFY(!result->success);
        QCOMPARE(result->error, std::optional<QString>(QStringLiteral("不支持的 mode: sideways")));
    }
};

QTEST_GUILESS_MAIN(TestTimeConvertTool)
#include "tst_time_convert_tool.moc"
