/*
 * Tests two ways of reading the same light markdown. parseLightMarkdown takes a text as finished,
 * while StreamingMarkdownReader is given the whole reply so far at each call and treats the last
 * line as still arriving. The results are compared as the strings that describeBlocks makes. The
 * streaming tests tie the two together: once a text ends in a line break, both must agree.
 */
#include "markdown_description.h"
#include "ui/chat/markdown/light_markdown.h"

#include <QTest>

class TestLightMarkdown : public QObject
{
    Q_OBJECT
private slots:
    void linesBecomeTheirBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blocks");
        QTest::newRow("empty") << "" << "";
        // An opening fence with nothing after it gives no block, while an opened and closed one
        // gives an empty code block.
        QTest::newRow("lone fence") << "```" << "";
        QTest::newRow("unclosed fence") << "```python\nprint(1)" << "code[print(1)]";
        QTest::newRow("empty fenced block") << "```\n```" << "code[]";
        QTest::newRow("code keeps lines verbatim")
            << "```\n\n  | a |\n# no\n\n  x\n```" << "code[  | a |\n# no\n\n  x]";
        QTest::newRow("headings") << "# A\n## B\n### C\n#### D" << "h1[A] / h2[B] / h3[C] / p[#### D]";
        QTest::newRow("hash without blank") << "#Title" << "p[#Title]";
        // Block marks count just at the start of a line; the rule below is the exception and may
        // be indented.
        QTest::newRow("indented stays paragraph") << "  - item\n  # h\n  1. x" << "p[  - item] / p[  # h] / p[  1. x]";
        QTest::newRow("spaced dashes are a bullet") << "- - -\n* * *" << "bullet(  • )[- -] / bullet(  • )[* *]";
        QTest::newRow("rules with blanks") << "  ---  \n***" << "rule / rule";
        QTest::newRow("numbered as written") << "12. step\n1) step" << "num(12.)[step] / p[1) step]";
        QTest::newRow("quote") << "> said **so**" << "quote[said |**so**]";
        // A line of blanks counts as empty and becomes a gap of 6.
        QTest::newRow("blank line gap") << "a\n \nb" << "p[a] / gap6 / p[b]";
        QTest::newRow("italics between stars") << "2 * 3 * 4" << "p[2 |* 3 *| 4]";
        QTest::newRow("triple stars") << "***bold***" << "p[***bold**|*]";  // a bold «*bold», then a plain «*»
        QTest::newRow("unclosed bold") << "**unclosed" << "p[**unclosed]";
        QTest::newRow("other marks literal") << "_a_ `b` [c](d) ~~e~~" << "p[_a_ |`b`| [c](d) ~~e~~]";
        QTest::newRow("table with separator") << "| h1 | h2 |\n|---|:-:|\n| a | b |\n| c | d |"
                                              << "table[h1,h2;a,b;c,d]";
        QTest::newRow("table before its separator") << "| h1 | h2 |" << "table[h1,h2]";
        // An empty cell is removed, which moves c into the second column. The padding in the next
        // row is added afterwards, at the end of a row that is too short.
        QTest::newRow("empty cell vanishes") << "| a |  | c |" << "table[a,c]";
        QTest::newRow("short rows padded") << "| a | b | c |\n| d |" << "table[a,b,c;d,,]";
        QTest::newRow("paragraph ends table") << "| a |\ntext" << "table[a] / p[text]";
        QTest::newRow("blank line splits tables") << "| a |\n\n| b |" << "table[a] / gap6 / table[b]";
        // A lone pipe is a first row without cells, and the row after it is lost along with it.
        QTest::newRow("lone pipe drops the table") << "|\n| a |" << "";
        QTest::newRow("fence flushes table") << "| a |\n```\nx\n```" << "table[a] / code[x]";
        QTest::newRow("carriage return is kept") << "a\r\nb" << "p[a\r] / p[b]";
    }
    void linesBecomeTheirBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QString, blocks);
        QCOMPARE(describeBlocks(parseLightMarkdown(text)), blocks);
    }

    void everyPrefixOfAReplyParses()
    {
        const QString reply = QStringLiteral("# 标题\n\n| a | b |\n|---|---|\n| 1 | 2 |\n```\ncode\n```\n> q\n- **x** *y*\n");
        // The result is ignored on purpose: the loop shows that parsing survives a reply cut off
        // at any point, from empty to complete.
        for (qsizetype n = 0; n <= reply.size(); ++n)
            parseLightMarkdown(reply.left(n));
        // Cut right after the separator row. The text ends in a line break, so the empty last line
        // becomes the final gap.
        QCOMPARE(describeBlocks(parseLightMarkdown(reply.left(reply.indexOf(QStringLiteral("| 1"))))),
                 QStringLiteral("h1[标题] / gap6 / table[a,b] / gap6"));
    }

    // In the last line, marks with nothing after them are hidden, and a span that has begun is
    // shown as if it were closed: "这是**本地" is already bold, whereas parseLightMarkdown leaves
    // "**unclosed" as text. A line break ends this, and from then on the marks of that line are
    // literal.
    void theLineStillArrivingHoldsBackWhatItLeavesOpen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blocks");
        QTest::newRow("heading marks alone") << "段落\n##" << "p[段落]";
        QTest::newRow("heading marks after a break") << "段落\n\n###" << "p[段落] / gap6";
        // Headings stop at three marks, so a fourth settles that the line is text and nothing
        // needs holding back.
        QTest::newRow("four marks are text") << "####" << "p[####]";
        QTest::newRow("heading begun") << "## 标" << "h2[标]";
        QTest::newRow("bold marks alone") << "这是本地测试服务器的**" << "p[这是本地测试服务器的]";
        QTest::newRow("bold begun") << "这是**本地" << "p[这是|**本地**]";
        QTest::newRow("bold half closed") << "这是**本地*" << "p[这是|**本地**]";
        QTest::newRow("italic begun") << "2 * 3" << "p[2 |* 3*]";
        QTest::newRow("closed spans stay") << "**粗** *斜" << "p[**粗**| |*斜*]";
        QTest::newRow("lone backtick") << "用 `" << "p[用 ]";
        QTest::newRow("code begun") << "用 `代" << "p[用 |`代`]";
        // Two backticks may be the start of a fence, so the line waits. The same goes for a
        // closing fence inside code.
        QTest::newRow("fence half arrived") << "文\n``" << "p[文]";
        QTest::newRow("closing fence half arrived") << "```\ncode\n``" << "code[code]";
        QTest::newRow("open heading text") << "# 标题**" << "h1[标题]";
        QTest::newRow("open bullet") << "- 项 **重" << "bullet(  • )[项 |**重**]";
        QTest::newRow("a whole line keeps its marks") << "这是**\n" << "p[这是**] / gap6";
    }

    void theLineStillArrivingHoldsBackWhatItLeavesOpen()
    {
        QFETCH(QString, text);
        QFETCH(QString, blocks);
        QCOMPARE(describeBlocks(StreamingMarkdownReader().read(text)), blocks);
    }

    // The steps are the number of characters added per read. 1 passes through each state of a
    // line, while 17 can jump over several lines at once.
    void aGrowingReplyReadsAsIfReadAfresh_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("17") << 17;
    }

    void aGrowingReplyReadsAsIfReadAfresh()
    {
        QFETCH(int, step);
        const QString reply = QStringLiteral("## 运势\n\n| a | b |\n|---|---|\n| 1 | 2 |\n```py\nx = 1\n\ny\n```\n"
                                             "> 引 **粗**\n- **x** *y*\n12. 步\n---\n尾 `c`");
        // This reader is kept across the reads and may carry over what it has read; a new reader
        // given the same text is the measure it must match.
        StreamingMarkdownReader growing;
        for (qsizetype n = 0; n <= reply.size(); n += step) {
            const QString shown = reply.left(n);
            QCOMPARE(describeBlocks(growing.read(shown)), describeBlocks(StreamingMarkdownReader().read(shown)));
            // No line is still arriving here, so the streaming result must equal that of the plain
            // parser.
            if (shown.endsWith(QLatin1Char('\n')))
                QCOMPARE(describeBlocks(growing.read(shown)), describeBlocks(parseLightMarkdown(shown)));
        }
        // Another reply in the same reader starts afresh.
        QCOMPARE(describeBlocks(growing.read(QStringLiteral("新"))), QStringLiteral("p[新]"));
    }

    // Checks what a user would see while a reply comes in. The reply has no table, whose cells the
    // loop would not look at, as it reads block.text alone.
    void noPieceOfAStreamedReplyShowsALoneMarker()
    {
        const QString reply = QStringLiteral("## 标题\n这是本地测试服务器的**回答**，*很好*，用 `代码`。\n### 小结\n"
                                             "```\nx\n```\n- **项**\n");
        StreamingMarkdownReader reader;
        for (qsizetype n = 1; n <= reply.size(); ++n) {
            const QString shown = reply.left(n);
            for (const MarkdownBlock &block : reader.read(shown)) {
                // Code shows its content verbatim and may hold such marks rightly.
                if (block.kind == BlockKind::code)
                    continue;
                const QString text = plainText(block.text);
                // Stars must be gone and no text may start with "#", but backticks are allowed in
                // pairs.
                QVERIFY2(!text.contains(QLatin1Char('*')) && !text.startsWith(QLatin1Char('#')) &&
                             text.count(QLatin1Char('`')) % 2 == 0,
                         qPrintable(shown));
            }
        }
    }
};

// Parsing needs no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestLightMarkdown)
#include "tst_light_markdown.moc"
