#include "log_capture.h"
#include "ui/chat/chat_message_metadata.h"

#include <QTest>

namespace {

ChatMessage withMetadata(const char *metadataJson, MessageRole role = MessageRole::assistant)
{
    ChatMessage message;
    message.role = role;
    if (metadataJson)
        message.metadata = Json::parse(metadataJson);
    return message;
}

Json validStep()
{
    return Json::parse(R"({"tool": "calculate_bazi", "parameters": {"date": "1990-01-01"}, "success": true,
                           "data": {"bazi_chart": {}}, "error": null, "timestamp": "2026-03-05T07:08:09.123",
                           "tool_category": "study"})");
}

}  // namespace

class TestChatMessageRecords : public QObject
{
    Q_OBJECT
private slots:
    void chartEntriesFollowTheFallbackOrder_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no metadata") << QString() << "[]";
        QTest::newRow("charts list") << R"({"charts": [{"type": "bazi", "data": {}}, {"type": "qimen", "data": {}}]})"
                                     << R"([{"type":"bazi","data":{}},{"type":"qimen","data":{}}])";
        QTest::newRow("charts wins over chart")
            << R"({"charts": [{"type": "liuyao", "data": {}}], "chart": {"type": "bazi", "data": {}}})"
            << R"([{"type":"liuyao","data":{}}])";
        QTest::newRow("one text element hides all")
            << R"({"charts": [{"type": "bazi", "data": {}}, "oops"]})" << "[]";
        QTest::newRow("chart only") << R"({"chart": {"type": "bazi", "data": {"a": 1}}})"
                                    << R"([{"type":"bazi","data":{"a":1}}])";
        QTest::newRow("old qimen_chart") << R"({"qimen_chart": {"ju": 3}})" << R"([{"type":"qimen","data":{"ju":3}}])";
        QTest::newRow("charts not a list falls through") << R"({"charts": "x", "chart": {"type": "bazi"}})"
                                                         << R"([{"type":"bazi"}])";
        QTest::newRow("nothing usable") << R"({"token_usage": {"total": 3}})" << "[]";
        QTest::newRow("metadata not a map") << R"([1, 2])" << "[]";
    }
    void chartEntriesFollowTheFallbackOrder()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, expected);
        const ChatMessage message = withMetadata(metadata.isNull() ? nullptr : metadata.toUtf8().constData());
        Json list = Json::array();
        for (const Json &entry : chartEntries(message))
            list.push_back(entry);
        QCOMPARE(QString::fromStdString(list.dump()), expected);
    }

    void toolStepsTellAbsentFromEmptyAndLogBadLists()
    {
        QVERIFY(!toolSteps(withMetadata(nullptr)));
        QVERIFY(!toolSteps(withMetadata(R"({"charts": []})")));
        QCOMPARE(toolSteps(withMetadata(R"({"tool_steps": []})"))->size(), 0);
        QCOMPARE(toolSteps(withMetadata(R"({"tool_steps": null})"))->size(), 0);

        Json metadata{{"tool_steps", Json::array({validStep(), validStep()})}};
        ChatMessage message;
        message.metadata = metadata;
        const auto steps = toolSteps(message);
        QCOMPARE(steps->size(), 2);
        QCOMPARE(steps->first().tool, QStringLiteral("calculate_bazi"));

        Json broken = validStep();
        broken["success"] = "true";
        message.metadata = Json{{"tool_steps", Json::array({validStep(), broken})}};
        LogCapture log;
        QVERIFY(!toolSteps(message));
        QVERIFY(log.contains(QStringLiteral("工具步骤解析错误: ")));
        QVERIFY(!toolSteps(withMetadata(R"({"tool_steps": {"tool": "x"}})")));
    }

    void stepFromJsonChecksEveryType_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON; empty removes the key
        QTest::addColumn<bool>("accepted");
        QTest::newRow("error and category absent") << "error" << QString() << true;
        QTest::newRow("category absent") << "tool_category" << QString() << true;
        QTest::newRow("data absent") << "data" << QString() << true;
        QTest::newRow("data a list") << "data" << "[1]" << true;
        QTest::newRow("success as text") << "success" << R"("true")" << false;
        QTest::newRow("success null") << "success" << "null" << false;
        QTest::newRow("timestamp missing") << "timestamp" << QString() << false;
        QTest::newRow("parameters a list") << "parameters" << "[]" << false;
        QTest::newRow("tool a number") << "tool" << "3" << false;
        QTest::newRow("error a number") << "error" << "3" << false;
    }
    void stepFromJsonChecksEveryType()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        Json map = validStep();
        if (value.isEmpty())
            map.erase(key.toStdString());
        else
            map[key.toStdString()] = Json::parse(value.toStdString());
        bool ok = true;
        try {
            ToolExecutionStep::fromJson(map);
        } catch (const ToolStepFormatError &) {
            ok = false;
        }
        QCOMPARE(ok, accepted);
    }

    void stepRoundTripsAndPrintsItsTextForm()
    {
        Json map = validStep();
        map.erase("tool_category");
        const ToolExecutionStep step = ToolExecutionStep::fromJson(map);
        QVERIFY(!step.toolCategory);
        QVERIFY(!step.error);
        QCOMPARE(step.timestamp, QStringLiteral("2026-03-05T07:08:09.123"));
        QCOMPARE(ToolExecutionStep::fromJson(step.toJson()).toJson().dump(), step.toJson().dump());
        QCOMPARE(QString::fromStdString(step.toJson().dump()),
                 QStringLiteral(R"({"tool":"calculate_bazi","parameters":{"date":"1990-01-01"},"success":true,)"
                                R"("data":{"bazi_chart":{}},"error":null,"timestamp":"2026-03-05T07:08:09.123",)"
                                R"("tool_category":null})"));
        QCOMPARE(step.toString(),
                 QStringLiteral("ToolExecutionStep(tool: calculate_bazi, parameters: {date: 1990-01-01}, success: true, "
                                "data: {bazi_chart: {}}, error: null, timestamp: 2026-03-05T07:08:09.123, "
                                "toolCategory: null)"));
        map["data"] = nullptr;
        QVERIFY(!ToolExecutionStep::fromJson(map).data);
    }

    // A timestamp written by another client in a form this one cannot read
    // is neither lost on display nor on the next save.
    void anUnreadableTimestampIsKeptAsWritten_data()
    {
        QTest::addColumn<QString>("timestamp");
        QTest::newRow("words") << "yesterday";
        QTest::newRow("chinese date") << "2026年3月5日 07:08";
        QTest::newRow("empty") << "";
    }
    void anUnreadableTimestampIsKeptAsWritten()
    {
        QFETCH(QString, timestamp);
        Json map = validStep();
        map["timestamp"] = timestamp.toStdString();
        const ToolExecutionStep step = ToolExecutionStep::fromJson(map);
        QCOMPARE(step.timestamp, timestamp);
        QCOMPARE(json::toQString(step.toJson().at("timestamp").get<std::string>()), timestamp);
        QCOMPARE(formatClockTime(step.timestamp), timestamp);
    }

    void clockTimeIsReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "2026-03-05T07:08:09" << "07:08:09";
        QTest::newRow("fraction") << "2026-03-05T07:08:09.123456" << "07:08:09";
        QTest::newRow("utc suffix kept") << "2026-03-05T23:59:01Z" << "23:59:01";
        QTest::newRow("offset kept") << "2026-03-05T07:08:09+08:00" << "07:08:09";
        QTest::newRow("not a date") << "yesterday" << "yesterday";
    }
    void clockTimeIsReadAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(formatClockTime(text), expected);
    }

    void onlyAssistantRepliesWithoutUsageNeedBackfill()
    {
        QVERIFY(needsTokenBackfill(withMetadata(nullptr)));
        QVERIFY(needsTokenBackfill(withMetadata(R"({"charts": []})")));
        QVERIFY(!needsTokenBackfill(withMetadata(R"({"token_usage": {"total": 1}})")));
        QVERIFY(!needsTokenBackfill(withMetadata(nullptr, MessageRole::user)));
        QVERIFY(!needsTokenBackfill(withMetadata(R"({"charts": []})", MessageRole::user)));
    }

    void failedRepliesAreToldByTheFlagFirst_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("failed");
        QTest::newRow("timeout text, no flag") << "抱歉，请求超时，请稍后重试" << QString() << true;
        QTest::newRow("quoted phrase, no flag") << "He said An error occurred once." << QString() << true;
        QTest::newRow("turn failure text") << "工具调用失败，请重试。错误: x" << R"({"charts": []})" << true;
        QTest::newRow("ordinary answer flagged ok") << "抱歉，这个问题我换个角度说。" << R"({"failure_reply": false})"
                                                    << false;
        QTest::newRow("flagged failure") << "Something" << R"({"failure_reply": true})" << true;
        QTest::newRow("ordinary answer") << "今天宜出行。" << QString() << false;
        QTest::newRow("half-width comma") << "抱歉,没关系" << QString() << false;
    }
    void failedRepliesAreToldByTheFlagFirst()
    {
        QFETCH(QString, content);
        QFETCH(QString, metadata);
        QFETCH(bool, failed);
        ChatMessage message = withMetadata(metadata.isNull() ? nullptr : metadata.toUtf8().constData());
        message.content = content;
        QCOMPARE(isFailedReply(message), failed);
    }
};

QTEST_GUILESS_MAIN(TestChatMessageRecords)
#include "tst_chat_message_records.moc"
