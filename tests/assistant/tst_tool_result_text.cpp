/*
 * Checks the compact text in which tool results are written: objects as key=value pairs joined by
 * semicolons, lists joined by commas, and quotes around strings that would otherwise be ambiguous.
 * The result form first strips the raw chart maps at any depth and has a fixed phrase for absent
 * data.
 */
#include "assistant/tool_result_text.h"

#include <QTest>

class TestToolResultText : public QObject
{
    Q_OBJECT

private slots:
    void theCompactFormWritesEveryKindOfValue_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");

        QTest::newRow("object keeps key order") << "{\"z\": 1, \"a\": \"木\"}" << "{z=1;a=木}";
        QTest::newRow("empty object") << "{}" << "{}";
        QTest::newRow("list") << "[1, \"火\", true]" << "[1,火,true]";
        QTest::newRow("empty list") << "[]" << "[]";
        QTest::newRow("null and false") << "{\"a\": null, \"b\": false}" << "{a=null;b=false}";
        QTest::newRow("integer stays integer") << "42" << "42";
        QTest::newRow("1.0 stays 1.0") << "1.0" << "1.0";
        QTest::newRow("negative fraction") << "-116.25" << "-116.25";
        QTest::newRow("inner blank stays bare") << "\"甲 子\"" << "甲 子";
        // An outer blank would be lost to the eye next to a separator, so it forces quotes, while
        // a blank inside the text does not.
        QTest::newRow("leading blank is quoted") << "\" 甲子\"" << "\" 甲子\"";
        QTest::newRow("trailing blank is quoted") << "\"甲子 \"" << "\"甲子 \"";
        QTest::newRow("empty text is quoted") << "\"\"" << "\"\"";
        QTest::newRow("semicolon") << "\"a;b\"" << "\"a;b\"";
        QTest::newRow("equals sign") << "\"a=b\"" << "\"a=b\"";
        QTest::newRow("braces") << "\"{a}\"" << "\"{a}\"";
        QTest::newRow("brackets") << "\"[a]\"" << "\"[a]\"";
        QTest::newRow("comma") << "\"a,b\"" << "\"a,b\"";
        QTest::newRow("quote and backslash escaped") << "\"say \\\"hi\\\" \\\\ ok\"" << "\"say \\\"hi\\\" \\\\ ok\"";
        QTest::newRow("line breaks escaped") << "\"a\\nb\\rc\"" << "\"a\\nb\\rc\"";
        // A backslash alone does not call for quotes and is then left single. It is doubled once
        // something else in the text, such as a quotation mark, has forced them.
        QTest::newRow("lone backslash stays bare") << "\"a\\\\b\"" << "a\\b";
        QTest::newRow("nested") << "{\"list\": [{\"k\": \"v w\"}, []], \"o\": {}}" << "{list=[{k=v w},[]];o={}}";
    }

    void theCompactFormWritesEveryKindOfValue()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        const std::optional<Json> value = json::parse(source.toUtf8());
        QVERIFY(value);
        QCOMPARE(compactText(*value), text);
    }

    void chartMapsAreRemovedAtEveryLevel()
    {
        const Json data = Json::parse("{\n            \"bazi_chart\": {\"x\": 1},\n            \"summary\": \"ok\",\n            \"candidates\": [{\"qizheng_chart\": 1, \"qizheng_detail\": 2, \"rank\": 1}],\n            \"nested\": {\"jyotish_chart\": [], \"keep\": {\"tieban_chart\": 0, \"liuyao_chart\": 0, \"v\": 2}},\n            \"qimen_chart\": 1, \"liuren_chart\": 1\n        }");
        // Removing a key leaves its container in place: the candidate keeps its rank, and nested
        // keeps only the inner map with v.
        QCOMPARE(resultText(data), QStringLiteral("{summary=ok;candidates=[{rank=1}];nested={keep={v=2}}}"));
    }

    void absentDataIsNoResult()
    {
        QCOMPARE(resultText(Json()), QStringLiteral("无结果"));
    }
};

QTEST_GUILESS_MAIN(TestToolResultText)
#include "tst_tool_result_text.moc"
