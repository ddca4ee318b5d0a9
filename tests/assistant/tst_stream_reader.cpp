/*
 * Feeds model event streams to a StreamReader in chunks and checks both of its outputs: the text
 * pieces it passes to a callback while reading, and the CompletionResult from finish(). The tests
 * cover assistant name replacement, tool calls arriving as structured deltas or as markup in the
 * text, notes added to incomplete answers, token usage, errors and timing. The central rule is
 * that where the bytes are cut must not change the outcome. Most tests go through the helper
 * read(), which collects both outputs in a Run. The last table checks the markup extraction by
 * itself on complete strings.
 */
#include "assistant/markup_tool_calls.h"
#include "assistant/stream_reader.h"
#include "core/app_flavor.h"
#include "log_capture.h"
#include "model_events.h"

#include <QTest>

namespace ev = model_events;

namespace {

// Some tests cut this output by position. They rely on a six-byte "data: " at the front and a
// two-byte line end at the back.
QByteArray sse(const Json &value)
{
    return QByteArray::fromStdString(ev::data(value));
}

QByteArray text(const char *utf8)
{
    return sse(ev::content(utf8));
}

const QByteArray stop = sse(ev::finish("stop"));

// The first value has spaces around it and a string attribute, the second has neither. Both are
// expected as trimmed JSON strings. The surrounding tool_calls tags are left out, so each test
// adds its own.
const char *const invokeBazi =
    "<｜｜DSML｜｜invoke name=\"calculate_bazi\">"
    "<｜｜DSML｜｜parameter name=\"birth_date\" string=\"true\"> 1990-05-01 </｜｜DSML｜｜parameter>"
    "<｜｜DSML｜｜parameter name=\"gender\">male</｜｜DSML｜｜parameter>"
    "</｜｜DSML｜｜invoke>";

// Writes one "id|name|arguments" line per call, in order. Calls taken from markup have no id, so
// their lines begin with the bar.
QString describe(const QList<ToolCallRequest> &calls)
{
    QStringList parts;
    for (const ToolCallRequest &call : calls)
        parts << call.id + QLatin1Char('|') + call.name + QLatin1Char('|') + call.arguments;
    return parts.join(QLatin1Char('\n'));
}

struct Run
{
    CompletionResult result;  // empty after an error event
    QStringList pieces;
    // Taken before later chunks or finish() can release more, so it shows how much text the reader
    // was still holding back.
    QString shownAfterFirstChunk;
    std::optional<QString> error;
};

// Feeds the chunks as the model client does: reading stops at an error
// event, and only a stream without one is finished.
Run read(const QList<QByteArray> &chunks)
{
    ManualClock clock;
    // Declared before the reader, because the reader's callback writes into it by reference.
    Run run;
    StreamReader reader(clock, clock.now(), [&run](const QString &piece) { run.pieces << piece; });
    // The error is checked before each chunk, so nothing is fed after an error event.
    for (qsizetype i = 0; i < chunks.size() && !reader.error(); ++i) {
        reader.feed(chunks[i]);
        if (i == 0)
            run.shownAfterFirstChunk = run.pieces.join(QString());
    }
    run.error = reader.error();
    // finish() can still release held-back text and add a note, both through the same callback.
    // After an error it is skipped and the result stays empty.
    if (!run.error)
        run.result = reader.finish();
    return run;
}

QString usageOf(const Run &run)
{
    return run.result.usage ? run.result.usage->summary() : QString();
}

// Cuts `bytes` at the given offsets.
QList<QByteArray> cut(const QByteArray &bytes, const QList<qsizetype> &offsets)
{
    // The offsets must ascend, and n of them give n + 1 chunks: ten bytes cut at 3 and 7 become
    // chunks of 3, 4 and 3 bytes.
    QList<QByteArray> chunks;
    qsizetype start = 0;
    for (qsizetype offset : offsets) {
        chunks << bytes.mid(start, offset - start);
        start = offset;
    }
    chunks << bytes.mid(start);
    return chunks;
}

// Looks at one piece by itself. A high half at its end counts as lone even if the next piece
// starts with the matching low half, since each piece is shown as it comes.
bool hasLoneSurrogate(const QString &piece)
{
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece[i].isHighSurrogate() && (i + 1 == piece.size() || !piece[i + 1].isLowSurrogate()))
            return true;
        if (piece[i].isLowSurrogate() && (i == 0 || !piece[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

const QString interruptedNote = QStringLiteral(
    "\n\n（注：本段回复似乎被中途中断，可能不完整。请回复\"继续\"让我接着写。）");

}  // namespace

class TestStreamReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so all expected texts are compared under the
    // same flavor.
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void chunksBecomeTextAndToolCalls_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("shownAfterFirstChunk");

        // The first chunk could be the start of the name, so none of it is shown yet. Once shown,
        // the text could not be taken back and replaced.
        QTest::newRow("name split after its fourth letter")
            << QList<QByteArray>{text("我是Deep"), text("Seek 助手"), stop} << QStringLiteral("我是Orvessa 助手")
            << QString() << QString();

        // The whole block is one event. The four cuts fall inside its line, so no event is
        // complete, and nothing is shown, until the fifth chunk.
        const QByteArray block = text(
            (std::string("先排盘。<｜｜DSML｜｜tool_calls>") + invokeBazi + "</｜｜DSML｜｜tool_calls>稍等。").c_str());
        const qsizetype blockStart = block.indexOf("<");
        QTest::newRow("markup block over five chunks")
            << cut(block, {blockStart + 3, blockStart + 40, blockStart + 150, block.indexOf("/｜｜DSML｜｜tool")}) +
                   QList<QByteArray>{sse(ev::finish("tool_calls"))}
            << QStringLiteral("先排盘。稍等。")
            << QStringLiteral("|calculate_bazi|{\"birth_date\":\"1990-05-01\",\"gender\":\"male\"}") << QString();

        // Here each chunk is a complete event. The text before the tag can be shown at once, while
        // the half-written tag is held until it is clear what it becomes.
        QTest::newRow("markup block in content pieces")
            << QList<QByteArray>{text("看一下<｜｜DSML｜｜tool"),  text("_calls>"), text(invokeBazi),
                                 text("</｜｜DSML｜｜tool_calls"), text(">"),       stop}
            << QStringLiteral("看一下")
            << QStringLiteral("|calculate_bazi|{\"birth_date\":\"1990-05-01\",\"gender\":\"male\"}")
            << QStringLiteral("看一下");

        // The held "t" continues as "text" and not as the tag name, so what was held must come out
        // unchanged as ordinary text.
        QTest::newRow("tag prefix held back")
            << QList<QByteArray>{text("这是一段较长的开头<｜｜DSML｜｜t"), text("ext 不是标签"), stop}
            << QStringLiteral("这是一段较长的开头<｜｜DSML｜｜text 不是标签") << QString()
            << QStringLiteral("这是一段较长的开头");

        // The closing tag never comes. The opened block is neither shown as text nor turned into a
        // call.
        QTest::newRow("unclosed block dropped")
            << QList<QByteArray>{text("结论如下。"), text("<｜｜DSML｜｜tool_calls><｜｜DSML｜｜invoke name=\"x\">"),
                                 stop}
            << QStringLiteral("结论如下。") << QString() << QString();

        const QByteArray chinese = text("命理分析开始了");
        // Cuts after the first of the character's three bytes. Decoding each chunk by itself would
        // put replacement characters into the text.
        const qsizetype inside = chinese.indexOf("理") + 1;
        QTest::newRow("UTF-8 character split between chunks")
            << QList<QByteArray>{chinese.left(inside), chinese.mid(inside), stop} << QStringLiteral("命理分析开始了")
            << QString() << QString();

        // Cutting two bytes before "abcdef" leaves half of the emoji's four UTF-8 bytes in each
        // chunk.
        const QByteArray emoji = text("x😀abcdef");
        QTest::newRow("emoji bytes split and hold-back between its surrogate halves")
            << QList<QByteArray>{emoji.left(emoji.indexOf("abcdef") - 2), emoji.mid(emoji.indexOf("abcdef") - 2), stop}
            << QStringLiteral("x😀abcdef") << QString() << QString();
        // The text is nine UTF-16 units long: "x", two for the emoji and six letters. The first
        // three are shown and six held. A boundary after the second unit would split the pair.
        QTest::newRow("boundary after a surrogate pair, never inside")
            << QList<QByteArray>{emoji, stop} << QStringLiteral("x😀abcdef") << QString() << QStringLiteral("x😀");

        // The cuts at 9 and 16 bytes fall inside one line. The third chunk adds lines to be
        // skipped without harm: a comment, an event field and data that is not JSON. Its last line
        // has no space after "data:" and must still be read.
        const QByteArray line = text("完整的一行");
        QTest::newRow("event lines split, other lines ignored")
            << QList<QByteArray>{line.left(9), line.mid(9, 7),
                                 line.mid(16) + ": keep-alive\nevent: message\ndata: {not json\n\n" +
                                     "data:" + sse(ev::content("，无空格")).mid(6),
                                 "data: [DONE]\r\n\r\n" + stop}
            << QStringLiteral("完整的一行，无空格") << QString() << QString();

        // Deltas are joined by index. The second has no id or name, so those stay from the first,
        // and its arguments are appended: "{"birth" and the rest make one object.
        QTest::newRow("structured deltas per index")
            << QList<QByteArray>{sse(ev::toolCall(0, "call_a", "calculate_bazi", "{\"birth")),
                                 sse(ev::toolCall(0, std::nullopt, std::nullopt, "_date\":\"1990-05-01\"}")),
                                 sse(ev::toolCall(1, "call_b", "location_lookup", "{}")), sse(ev::finish("tool_calls"))}
            << QString()
            << QStringLiteral("call_a|calculate_bazi|{\"birth_date\":\"1990-05-01\"}\ncall_b|location_lookup|{}")
            << QString();

        // The markup call has no index of its own. It must be added as a further call and not
        // replace the structured one at index 0.
        QTest::newRow("markup call beside a structured one keeps both")
            << QList<QByteArray>{sse(ev::toolCall(0, "call_a", "time_convert", "{}")),
                                 text((std::string("<｜｜DSML｜｜tool_calls>") + invokeBazi +
                                       "</｜｜DSML｜｜tool_calls>")
                                          .c_str()),
                                 sse(ev::finish("tool_calls"))}
            << QString()
            << QStringLiteral(
                   "call_a|time_convert|{}\n|calculate_bazi|{\"birth_date\":\"1990-05-01\",\"gender\":\"male\"}")
            << QString();
    }

    void chunksBecomeTextAndToolCalls()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, content);
        QFETCH(QString, calls);
        QFETCH(QString, shownAfterFirstChunk);

        const Run run = read(chunks);
        QCOMPARE(run.result.content, content);
        // What was shown piece by piece must equal the stored answer, or the user would see
        // something other than what is kept.
        QCOMPARE(run.pieces.join(QString()), content);
        QCOMPARE(describe(run.result.toolCalls), calls);
        QCOMPARE(run.shownAfterFirstChunk, shownAfterFirstChunk);
        for (const QString &piece : run.pieces) {
            // Markup may show up in a piece only where the row expects it in the content, as in
            // the row with the held-back tag prefix.
            QVERIFY2(!piece.contains(QStringLiteral("DSML")) || content.contains(QStringLiteral("DSML")),
                     qPrintable(piece));
            QVERIFY2(!piece.contains(QStringLiteral("deep"), Qt::CaseInsensitive), qPrintable(piece));
            QVERIFY2(!hasLoneSurrogate(piece), qPrintable(piece));
        }
    }

    // Each row is a complete stream with its expected outcome, which the test then replays under
    // many different cuts.
    void everyCutOfTheStreamGivesTheSameAnswer_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("reasoning");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("error");

        const QByteArray baziBlock =
            text((std::string("<｜｜DSML｜｜tool_calls>") + invokeBazi + "</｜｜DSML｜｜tool_calls>").c_str());
        const QString baziCall = QStringLiteral("|calculate_bazi|{\"birth_date\":\"1990-05-01\",\"gender\":\"male\"}");
        const QByteArray toolStop = sse(ev::finish("tool_calls"));

        // The structured call uses index 1 with no index 0 before it, and still comes second,
        // behind the markup call that arrived first. The name is replaced in mixed case too.
        QTest::newRow("text, name, markup, reasoning, structured call and usage")
            << text("你好😀，我是 deepSEEK 的") + text("助手。") + baziBlock + sse(ev::reasoning("想一想")) +
                   sse(ev::toolCall(1, "call_b", "location_lookup", "{\"place\":")) +
                   sse(ev::toolCall(1, std::nullopt, std::nullopt, "\"北京\"}")) + text("结束") + toolStop +
                   sse(ev::usage(10, 5, 2)) + "data: [DONE]\n\n"
            << QStringLiteral("你好😀，我是 Orvessa 的助手。结束")
            << baziCall + QStringLiteral("\ncall_b|location_lookup|{\"place\":\"北京\"}") << QStringLiteral("想一想")
            << QStringLiteral("prompt=10(cache=2), completion=5, total=15") << QString();

        // Without its line end the finish event is still waiting when the input stops. finish()
        // has to read it, or the answer would count as interrupted and get a note.
        QTest::newRow("last event without its line end")
            << text("答案完整") + sse(ev::finish("stop")).chopped(2) << QStringLiteral("答案完整") << QString()
            << QString() << QString() << QString();

        // JSON text contains no raw line breaks, so the replacements touch only the line ends. The
        // cuts below also separate a CR from its LF.
        QByteArray carriageReturns = text("甲乙") + sse(ev::finish("stop"));
        carriageReturns.replace('\n', '\r');
        QByteArray crlf = text("丙丁");
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR and CRLF line ends") << crlf + carriageReturns << QStringLiteral("丙丁甲乙") << QString()
                                               << QString() << QString() << QString();

        // 1e400 does not fit a double, so it is spliced into the finished text; 9 is the length of
        // "usage":{ with its quotes. Each number out of range becomes 0 by itself, while
        // completion_tokens keeps its 7. The total also stays 0 and is not worked out from the
        // other counts.
        Json huge = ev::content("照常");
        huge["usage"] = {{"completion_tokens", 7}, {"prompt_tokens_details", {{"cached_tokens", 1e300}}}};
        std::string hugeLine = ev::data(huge);
        hugeLine.insert(hugeLine.find("\"usage\":{") + 9,
                        "\"prompt_tokens\":1e400,\"total_tokens\":18446744073709551615,");
        QTest::newRow("usage numbers out of range lose only themselves")
            << text("文字") + QByteArray::fromStdString(hugeLine) + sse(ev::finish("stop"))
            << QStringLiteral("文字照常") << QString() << QString()
            << QStringLiteral("prompt=0(cache=0), completion=7, total=0") << QString();

        // The reverse order of the row in the table above: the structured index 0 must not land on
        // the markup call that already holds the first place.
        QTest::newRow("markup call, then a structured call of index 0")
            << baziBlock + sse(ev::toolCall(0, "call_a", "time_convert", "{}")) + toolStop << QString()
            << baziCall + QStringLiteral("\ncall_a|time_convert|{}") << QString() << QString() << QString();

        // Deltas with such an index are dropped completely. Were 0.5 rounded down to 0, the broken
        // fragment would be appended to the arguments of call_a.
        Json textIndex = ev::toolCall(0, "call_x", "location_lookup", "{}");
        textIndex["choices"][0]["delta"]["tool_calls"][0]["index"] = "1";
        Json fractionIndex = ev::toolCall(0, std::nullopt, std::nullopt, "{\"broken\"");
        fractionIndex["choices"][0]["delta"]["tool_calls"][0]["index"] = 0.5;
        QTest::newRow("structured deltas whose index is no count are ignored")
            << sse(ev::toolCall(0, "call_a", "time_convert", "{}")) + sse(textIndex) + sse(fractionIndex) + toolStop
            << QString() << QStringLiteral("call_a|time_convert|{}") << QString() << QString() << QString();

        // The tail held back when the error arrives is real text and has to be shown first. The
        // text after the error is not read, even when it is in the same chunk.
        QTest::newRow("held-back text comes out before an error event")
            << text("好的，这就为你分析") + sse({{"error", {{"message", "upstream overloaded"}}}}) + text("不读")
            << QStringLiteral("好的，这就为你分析") << QString() << QString() << QString()
            << QStringLiteral("upstream overloaded");

        // Each malformed byte gives one U+FFFD: one for ff and two for the unfinished e4 b8, then
        // three for f0 9f 98. The literals are split before "b" and "c" because these would
        // otherwise be read as further hex digits.
        QTest::newRow("malformed UTF-8")
            << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"a\xff\xe4\xb8" "b\xf0\x9f\x98" "c\"}}]}\n\n") +
                   sse(ev::finish("stop"))
            << QStringLiteral("a\uFFFD\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFDc") << QString() << QString() << QString() << QString();
    }

    void everyCutOfTheStreamGivesTheSameAnswer()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, content);
        QFETCH(QString, calls);
        QFETCH(QString, reasoning);
        QFETCH(QString, usage);
        QFETCH(QString, error);

        // The uncut stream is checked against the table first, then serves as the reference for
        // the cut ones.
        const Run whole = read({stream});
        QCOMPARE(whole.pieces.join(QString()), content);
        // After an error finish() is not called, so the result has no content although pieces were
        // shown.
        QCOMPARE(whole.result.content, whole.error ? QString() : content);
        QCOMPARE(describe(whole.result.toolCalls), calls);
        QCOMPARE(whole.result.reasoning.value_or(QString()), reasoning);
        QCOMPARE(usageOf(whole), usage);
        QCOMPARE(whole.error.value_or(QString()), error);

        QList<QList<QByteArray>> cuts;
        // Every possible split into two chunks, which puts the boundary inside each line end,
        // character, escape and tag once.
        for (qsizetype offset = 1; offset < stream.size(); ++offset)
            cuts << cut(stream, {offset});
        // Then many small chunks: single bytes, and groups of seven. A stream of 20 bytes would be
        // cut at 7 and 14, giving 7, 7 and 6.
        for (qsizetype size : {1, 7}) {
            QList<qsizetype> offsets;
            for (qsizetype offset = size; offset < stream.size(); offset += size)
                offsets << offset;
            cuts << cut(stream, offsets);
        }
        for (const QList<QByteArray> &chunks : cuts) {
            const Run run = read(chunks);
            // For the two-chunk splits the size of the first chunk is the cut offset, so a failure
            // can be traced to its place in the stream.
            const QString where = QStringLiteral("first chunk %1 bytes").arg(chunks.first().size());
            QVERIFY2(run.pieces.join(QString()) == content, qPrintable(where));
            QVERIFY2(run.result.content == whole.result.content, qPrintable(where));
            QVERIFY2(describe(run.result.toolCalls) == calls, qPrintable(where));
            QVERIFY2(usageOf(run) == usage, qPrintable(where));
            QVERIFY2(run.error == whole.error, qPrintable(where));
            for (const QString &piece : run.pieces) {
                QVERIFY2(!hasLoneSurrogate(piece), qPrintable(where));
                // No row in this table expects markup in its content, so the check needs no
                // exception here.
                QVERIFY2(!piece.contains(QStringLiteral("DSML")), qPrintable(where));
                QVERIFY2(!piece.contains(QStringLiteral("deep"), Qt::CaseInsensitive), qPrintable(where));
            }
        }
    }

    // Each row pairs a way for a stream to end with the note the user gets and the line that is
    // logged. An empty logLine means that no note is expected.
    void endNotes_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("logLine");

        QTest::newRow("text cut by the token limit")
            << QList<QByteArray>{text("前半段"), sse(ev::finish("length"))}
            << QStringLiteral(
                   "前半段\n\n（注：本段回复因达到输出长度上限而被截断。如需完整分析，请回复\"继续\"让我接着写。）")
            << QStringLiteral("⚠️ 已追加截断提示");
        // Without a finish reason the end of input is taken as an interruption, even though the
        // text itself looks normal.
        QTest::newRow("text without a finish reason")
            << QList<QByteArray>{text("说到一半")} << QStringLiteral("说到一半") + interruptedNote
            << QStringLiteral("⚠️ 流未携带 finish_reason，判定为中途中断，已追加提示");
        QTest::newRow("finished text") << QList<QByteArray>{text("完整回答"), stop} << QStringLiteral("完整回答")
                                       << QString();
        // With no text at all the note explains why: here thinking used up the limit, while the
        // next row, which ended normally, gets a plain request to try again.
        QTest::newRow("only reasoning, cut by the token limit")
            << QList<QByteArray>{sse(ev::reasoning("想了很久")), sse(ev::finish("length"))}
            << QStringLiteral(
                   "\n\n（注：本次思考过程占满了输出额度，正文未能生成。请重试一次，或把问题拆小一些再问。）")
            << QStringLiteral("⚠️ content 为空（truncated=true），已追加兜底提示");
        QTest::newRow("nothing at all") << QList<QByteArray>{stop}
                                        << QStringLiteral("\n\n（注：本次未返回内容，请重试一次。）")
                                        << QStringLiteral(
                                               "⚠️ content 为空（truncated=false），已追加兜底提示");
        // Tool calls count as an answer. Neither the empty-content note nor the interruption note
        // is added, although there is no text and no finish reason.
        QTest::newRow("only tool calls") << QList<QByteArray>{sse(ev::toolCall(0, "c", "time_convert", "{}"))}
                                         << QString() << QString();
    }

    void endNotes()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, content);
        QFETCH(QString, logLine);

        LogCapture log;
        const Run run = read(chunks);
        QCOMPARE(run.result.content, content);
        // The note also goes through the callback, so the user sees it live and not only in the
        // stored result.
        QCOMPARE(run.pieces.join(QString()), content);
        if (!logLine.isEmpty())
            QVERIFY(log.contains(QStringLiteral("[LLMClient] ") + logLine));
        // Has an effect only for rows without a log line: they must not log that any note was
        // added.
        QVERIFY(!log.contains(QStringLiteral("已追加")) || !logLine.isEmpty());
    }

    // The two deltas are joined into one text of four characters, the number given in the log
    // line. The content stays empty, so a note is still shown, and the check looks for a character
    // that occurs only in the reasoning.
    void reasoningIsKeptButNeverShown()
    {
        LogCapture log;
        const Run run = read({sse(ev::reasoning("先想")), sse(ev::reasoning("后想")), stop});
        QCOMPARE(run.result.reasoning, std::optional<QString>(QStringLiteral("先想后想")));
        QVERIFY(!run.pieces.join(QString()).contains(QStringLiteral("想")));
        QVERIFY(log.contains(
            QStringLiteral("⚠️ content 为空但 reasoning_content 有 4 字符，已丢弃不推送给用户")));
    }

    void laterUsageWinsAndFinishReasonIsLogged()
    {
        LogCapture log;
        // A usage event with one member missing and one of the wrong type. Both must read as 0
        // without losing the usage as a whole.
        Json partial = ev::usage(1, 1, 0);
        partial["usage"].erase("prompt_tokens_details");
        partial["usage"]["completion_tokens"] = "many";
        const Run first = read({text("答"), sse(partial), stop});
        QCOMPARE(first.result.usage->completionTokens, 0);
        QCOMPARE(first.result.usage->cachedTokens, 0);

        // The later event replaces the earlier one: 100 and 20, not 101 or a mix of the two.
        const Run run = read({text("答"), sse(partial), sse(ev::usage(100, 20, 64)), stop});
        QVERIFY(run.result.usage);
        QCOMPARE(run.result.usage->promptTokens, 100);
        QCOMPARE(run.result.usage->completionTokens, 20);
        QCOMPARE(run.result.usage->totalTokens, 120);
        QCOMPARE(run.result.usage->cachedTokens, 64);
        QVERIFY(log.contains(QStringLiteral("[LLMClient] 🏁 finish_reason: stop")));
        // With no usage event the field stays unset, which differs from a usage of zeros.
        QVERIFY(!read({text("答")}).result.usage);
    }

    void errorEventEndsTheReading()
    {
        ManualClock clock;
        QStringList pieces;
        StreamReader reader(clock, clock.now(), [&](const QString &piece) { pieces << piece; });
        reader.feed(text("好的，"));
        QVERIFY(!reader.error());
        // Error and text arrive in one chunk, so the reader itself has to stop at the error; no
        // caller's loop comes in between.
        reader.feed(sse({{"error", {{"message", "upstream overloaded"}, {"code", 503}}}}) + text("后面不读"));
        QCOMPARE(reader.error(), std::optional<QString>(QStringLiteral("upstream overloaded")));

        // The error may also be a plain string instead of an object with a message. An empty
        // callback is passed, as no pieces are checked here.
        StreamReader plain(clock, clock.now(), {});
        plain.feed(sse({{"error", "quota exceeded"}}));
        QCOMPARE(plain.error(), std::optional<QString>(QStringLiteral("quota exceeded")));
    }

    // All times count from the start passed to the constructor, not from the step before: 120,
    // then 120 + 30 = 150, then 150 + 50 = 200.
    void timingLinesCountFromTheRequestStart()
    {
        ManualClock clock;
        LogCapture log;
        StreamReader reader(clock, clock.now(), {});
        clock.advance(120);
        // A comment line is enough to mark the connection as open, but it is not a text block, so
        // the second timing waits for the next chunk.
        reader.feed(": open\n\n");
        clock.advance(30);
        reader.feed(text("第一块"));
        clock.advance(50);
        reader.finish();
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ⏱️ HTTP连接建立: 120ms")));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ⏱️ 首个文本块到达: 150ms")));
        QVERIFY(log.contains(QStringLiteral("[LLMClient] ⏱️ 流式接收完成，总耗时: 200ms")));
    }

    // Runs the extraction on complete strings, without the reader's chunking and hold-back, so a
    // failure here points at the markup parsing itself.
    void markupExtraction_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("calls");

        const QString block = markup::openTag + QString::fromUtf8(invokeBazi) + markup::closeTag;
        const QString baziCall = QStringLiteral("|calculate_bazi|{\"birth_date\":\"1990-05-01\",\"gender\":\"male\"}");
        QTest::newRow("text around a block")
            << QStringLiteral("前") + block + QStringLiteral("后") << QStringLiteral("前后") << baziCall;
        QTest::newRow("two blocks") << block + QStringLiteral("中") + block << QStringLiteral("中")
                                    << baziCall + QLatin1Char('\n') + baziCall;
        // Everything from the open tag on is dropped, not just the tag, because no closing tag
        // shows where ordinary text would begin again.
        QTest::newRow("unclosed block and what follows dropped")
            << QStringLiteral("答案") + markup::openTag + QStringLiteral("<｜｜DSML｜｜invoke name=\"x\">尾巴")
            << QStringLiteral("答案") << QString();
        // The spaces around the name and the line breaks around the value are trimmed, and the
        // second "q" replaces the first, so one member is left.
        QTest::newRow("later parameter of the same name replaces, line breaks inside")
            << markup::openTag +
                   QStringLiteral("<｜｜DSML｜｜invoke name=\" time_convert \">\n"
                                  "<｜｜DSML｜｜parameter name=\"q\">一</｜｜DSML｜｜parameter>\n"
                                  "<｜｜DSML｜｜parameter name=\"q\">\n二\n</｜｜DSML｜｜parameter>"
                                  "</｜｜DSML｜｜invoke>") +
                   markup::closeTag
            << QString() << QStringLiteral("|time_convert|{\"q\":\"二\"}");
        // Lower-case tags are ordinary text and must stay in the answer.
        QTest::newRow("tags are case-sensitive")
            << QStringLiteral("<｜｜dsml｜｜tool_calls>x") << QStringLiteral("<｜｜dsml｜｜tool_calls>x") << QString();
    }

    void markupExtraction()
    {
        QFETCH(QString, text);
        QFETCH(QString, remaining);
        QFETCH(QString, calls);

        const MarkupExtraction extracted = extractMarkupToolCalls(text);
        QCOMPARE(extracted.text, remaining);
        // Wrapped as requests with an empty id so that describe() can print them in the same form
        // as the calls from a stream.
        QList<ToolCallRequest> requests;
        for (const MarkupToolCall &call : extracted.calls)
            requests.append({QString(), call.name, call.arguments});
        QCOMPARE(describe(requests), calls);
    }
};

QTEST_GUILESS_MAIN(TestStreamReader)
#include "tst_stream_reader.moc"
