#include "markdown_description.h"
#include "ui/chat/markdown/markdown_views.h"
#include "ui/chat/markdown/reply_markdown.h"

#include <QMouseEvent>
#include <QTest>

class TestReplyMarkdown : public QObject
{
    Q_OBJECT
private slots:
    void githubMarkdownBecomesBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blocks");
        QTest::newRow("paragraph spans") << "a **b** *c* `d` ~~e~~" << "p[a |**b**| |*c*| |`d`| |~e~]";
        QTest::newRow("soft break joins") << "one\ntwo" << "p[one two]";
        QTest::newRow("headings capped at 3") << "# a\n#### b" << "h1[a] / h3[b]";
        QTest::newRow("raw html is text") << "<b>x</b> <script>y</script>" << "p[<b>x</b> <script>y</script>]";
        QTest::newRow("html block is text") << "<div>\nhi\n</div>" << "p[<div> hi </div>]";
        QTest::newRow("entities decoded") << "a &amp; b &#x4E2D; &lt;" << "p[a & b 中 <]";
        QTest::newRow("image shows its description") << "![a cat](http://x/cat.png)" << "p[a cat]";
        QTest::newRow("link and autolink")
            << "[site](https://a.example/p) www.b.example" << "p[[site](https://a.example/p)| |[www.b.example](http://www.b.example)]";
        QTest::newRow("tight list") << "- a\n- b\n  - c" << "+bullet(•)[a] / +bullet(•)[b] / ++bullet(•)[c]";
        QTest::newRow("ordered from its start") << "3. x\n4. y" << "+num(3.)[x] / +num(4.)[y]";
        QTest::newRow("loose item keeps later paragraphs indented") << "1. a\n\n   b" << "+num(1.)[a] / +p[b]";
        QTest::newRow("task item") << "- [x] done" << "+bullet(•)[☑ done]";
        QTest::newRow("quote") << "> **q**\n> - i" << ">p[**q**] / >+bullet(•)[i]";
        QTest::newRow("code fence") << "```cpp\nint a;\n\n  b\n```" << "code[int a;\n\n  b]";
        QTest::newRow("table") << "| h | i |\n|---|---|\n| *a* |\n" << "table[h,i;*a*,]";
        QTest::newRow("rule") << "a\n\n---\nb" << "p[a] / rule / p[b]";
    }
    void githubMarkdownBecomesBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QString, blocks);
        QCOMPARE(describeBlocks(parseReplyMarkdown(text)), blocks);
    }

    void everyPrefixOfANestedReplyParses()
    {
        const QString reply = QStringLiteral("> 1. **a** [x](https://e.example)\n>    - `b`\n>\n>    ```\n>    c\n> | h |\n"
                                             "|---|\n| &#0; |\n\n- [ ] t\n  > q\n\n***\n![i](j)");
        for (qsizetype n = 0; n <= reply.size(); ++n)
            parseReplyMarkdown(reply.left(n));
        QVERIFY(!parseReplyMarkdown(reply).isEmpty());
    }

    void onlyHttpLinksOpenAndOnlyOnAClick_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://a.example/x" << true;
        QTest::newRow("http") << "http://a.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "/local/path" << false;
    }
    void onlyHttpLinksOpenAndOnlyOnAClick()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        ReplyMarkdownView view(QStringLiteral("[link](%1)").arg(target));
        QList<QUrl> opened;
        view.setLinkOpener([&](const QUrl &url) { opened.append(url); });
        view.resize(300, view.heightForWidth(300));
        const QPoint onLink(8, view.height() / 2);
        QCOMPARE(view.linkAt(onLink), target);
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(&view, Qt::LeftButton, {}, onLink);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(290, view.height() / 2));
        QCOMPARE(opened.size(), opens ? 1 : 0);
    }

    void growingTextLaysOutAsIfDrawnAfresh()
    {
        const QString reply = QStringLiteral("# 标题\n\n段落 **粗** *斜*\n> 引用\n> - 项\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"
                                             "```\ncode\n```\n- 项\n12. 步\n---\n> 尾");
        LightMarkdownView growingLight;
        ReplyMarkdownView growingReply;
        for (qsizetype n = 0; n <= reply.size(); n += 2) {
            growingLight.setText(reply.left(n));
            growingReply.setText(reply.left(n));
            growingLight.heightForWidth(420);  // a second width kept alongside
            growingReply.heightForWidth(420);
            QCOMPARE(growingLight.heightForWidth(300), LightMarkdownView(reply.left(n)).heightForWidth(300));
            QCOMPARE(growingReply.heightForWidth(300), ReplyMarkdownView(reply.left(n)).heightForWidth(300));
        }
    }

    void heightGrowsAsTheWidthShrinks()
    {
        ReplyMarkdownView view(QString(400, QLatin1Char('x')) + QStringLiteral("\n\n| a | b |\n|---|---|\n| 1 | 2 |"));
        QVERIFY(view.heightForWidth(200) > view.heightForWidth(800));
        QVERIFY(view.heightForWidth(800) > 0);
        QCOMPARE(ReplyMarkdownView().heightForWidth(300), 0);
    }
};

QTEST_MAIN(TestReplyMarkdown)
#include "tst_reply_markdown.moc"
