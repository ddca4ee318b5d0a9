/*
 * Hands single event-stream lines to a StreamEventReader and checks whether an event comes back
 * and what it holds. Both tests are table-driven: one pairs lines with the text content expected
 * from them, the other varies how a tool call's index is written. A line that gives no event
 * yields a null pointer, while an unusable member inside valid JSON costs only that member.
 */
#include "assistant/stream_event.h"

#include <QTest>

// The event reader checks each payload as strictly as a whole-tree JSON
// parser and decodes only a few members: the cases where a hand-written
// reader most easily reads a different event than the tree would.
class TestStreamEvent : public QObject
{
    Q_OBJECT

private slots:
    // Rows that expect no event also carry a null content, but the test returns before comparing
    // it.
    void eventIsReadExactlyWhenThePayloadIsJson_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("content");  // null when the event has none

        // A known good member. Rows that add something broken beside it show that the whole event
        // is refused, not just the broken part.
        const QByteArray choice = "\"choices\":[{\"delta\":{\"content\":\"甲\"}}]";
        QTest::newRow("plain") << "data: {" + choice + "}" << true << QStringLiteral("甲");
        QTest::newRow("escapes in keys and texts")
            << QByteArray("data: {\"choices\":[{\"delta\":{\"con\\u0074ent\":"
                          "\"\\u4e59\\ud83d\\ude00\\n\\\"\\/\\\\\"}}]}")
            << true << QStringLiteral("乙😀\n\"/\\");
        QTest::newRow("a later key replaces an earlier one")
            << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"a\",\"content\":\"b\"}}]}") << true
            << QStringLiteral("b");
        // The second array replaces the first one completely, so the content already read from the
        // first must be forgotten.
        QTest::newRow("a later choices without content leaves none")
            << "data: {" + choice + ",\"choices\":[{\"delta\":{}}]}" << true << QString();
        QTest::newRow("a content that is no text") << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":7}}]}")
                                                   << true << QString();
        QTest::newRow("lone surrogate") << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"\\ud800\"}}]}")
                                        << false << QString();
        QTest::newRow("unknown escape")
            << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"\\x\"}}]}") << false << QString();
        // The C++ \t puts a raw tab byte into the text, which JSON allows only in escaped form.
        QTest::newRow("control character in a text")
            << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"a\tb\"}}]}") << false << QString();
        QTest::newRow("trailing text") << "data: {" + choice + "} x" << false << QString();
        QTest::newRow("trailing comma") << "data: {" + choice + ",}" << false << QString();
        QTest::newRow("unclosed") << "data: {" + choice << false << QString();
        QTest::newRow("not an object") << QByteArray("data: [\"甲\"]") << false << QString();
        // The explicit length 2 keeps the NUL in the byte array. Were the brace behind it read, it
        // would count as trailing text and the row would fail.
        QTest::newRow("ends at a NUL") << "data: {" + choice + "}" + QByteArray("\0{", 2) << true
                                       << QStringLiteral("甲");
        // All are valid JSON numbers, although 0.5e-400 is too small for a double and
        // 18446744073709551616 is one more than an unsigned 64-bit integer holds.
        QTest::newRow("numbers as JSON writes them")
            << "data: {" + choice + ",\"n\":[-0,0.5e-400,1E+2,18446744073709551616,-12.5e3]}" << true
            << QStringLiteral("甲");
        QTest::newRow("leading zero") << "data: {" + choice + ",\"n\":01}" << false << QString();
        QTest::newRow("bare point") << "data: {" + choice + ",\"n\":1.}" << false << QString();
        QTest::newRow("misspelt literal") << "data: {" + choice + ",\"n\":nul}" << false << QString();
        QTest::newRow("a number too large loses only itself")
            << "data: {" + choice + ",\"n\":1e400}" << true << QStringLiteral("甲");
        // With 100000 open brackets, a reader that recursed once per level could exhaust the
        // stack.
        QTest::newRow("deep nesting elsewhere")
            << "data: {\"n\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "," + choice + "}" << true
            << QStringLiteral("甲");
        // U+3000, U+00A0 and U+2003 must be trimmed like ordinary spaces, before and after the
        // prefix and at the line's end.
        QTest::newRow("Unicode spaces around the line")
            << "\u3000data:\u00a0{" + choice + "}\u2003" << true << QStringLiteral("甲");
        QTest::newRow("other lines") << QByteArray(": keep-alive") << false << QString();
        QTest::newRow("done") << QByteArray("data: [DONE]") << false << QString();
    }

    void eventIsReadExactlyWhenThePayloadIsJson()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, read);
        QFETCH(QString, content);

        StreamEventReader reader;
        // The pointer is not freed here and is used only while the reader is alive.
        const StreamEvent *event = reader.read(line);
        QCOMPARE(event != nullptr, read);
        if (!event)
            return;
        // isNull() and not isEmpty(), because only a null string stands for "no content"; an empty
        // text would be a content.
        QCOMPARE(event->content.has_value(), !content.isNull());
        if (event->content)
            QCOMPARE(QString::fromUtf8(event->content->data(), qsizetype(event->content->size())), content);
    }

    // Only plain digits within an int count: 2147483647 passes and 2147483648 does not. "-0",
    // "1.0" and "1e0" are refused for their spelling, though their values are whole.
    void toolCallIndexIsACountOnlyWhenWrittenAsOne_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("count");  // -1 when it is none

        QTest::newRow("count") << QByteArray("3") << 3;
        QTest::newRow("largest int") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("beyond an int") << QByteArray("2147483648") << -1;
        QTest::newRow("negative zero") << QByteArray("-0") << -1;
        QTest::newRow("fraction") << QByteArray("1.0") << -1;
        QTest::newRow("exponent") << QByteArray("1e0") << -1;
        QTest::newRow("text") << QByteArray("\"1\"") << -1;
        QTest::newRow("null") << QByteArray("null") << -1;
    }

    void toolCallIndexIsACountOnlyWhenWrittenAsOne()
    {
        QFETCH(QByteArray, index);
        QFETCH(int, count);

        StreamEventReader reader;
        // The second call has no index member at all, which must read as 0. That differs from an
        // index of null, which gives none.
        const StreamEvent *event = reader.read("data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":" + index +
                        ",\"id\":\"c\"},{\"id\":\"d\"}]}}]}");
        QVERIFY(event);
        QCOMPARE(event->toolCalls.size(), size_t(2));
        // -1 can stand for "no index" because no accepted index is negative.
        QCOMPARE(event->toolCalls[0].index.value_or(-1), count);
        QVERIFY(event->toolCalls[1].index == 0);
    }
};

QTEST_GUILESS_MAIN(TestStreamEvent)
#include "tst_stream_event.moc"
