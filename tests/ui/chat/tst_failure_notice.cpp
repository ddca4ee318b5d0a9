/*
 * Checks two text functions with tables of examples: one cuts a known failure sentence off the end
 * of a reply, the other closes or drops Markdown left open. Both take and return plain strings, so
 * no GUI application is needed.
 */
#include "ui/chat/failure_notice.h"

#include <QTest>

// The text a failed reply had before its failure is shown with its markup
// ended, so that no lone marker shows before the notice.
class TestFailureNotice : public QObject
{
    Q_OBJECT

private slots:
    void theFailureTextIsSplitOffTheEnd_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("after text") << "部分回答，抱歉，请求超时，请稍后重试" << "部分回答，" << "抱歉，请求超时，请稍后重试";
        // An empty notice in a row means that no split is expected. Without any text before it,
        // the failure sentence is left whole.
        QTest::newRow("alone") << "抱歉，请求超时，请稍后重试" << "" << "";
        QTest::newRow("not at the end") << "抱歉，请求超时，请稍后重试。然后呢" << "" << "";
    }

    void theFailureTextIsSplitOffTheEnd()
    {
        QFETCH(QString, content);
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        const std::optional<FailedReplyParts> parts = splitFailedReply(content);
        QCOMPARE(parts.has_value(), !notice.isEmpty());
        if (parts) {
            QCOMPARE(parts->answer, answer);
            QCOMPARE(parts->notice, notice);
        }
    }

    void openMarkupIsEnded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ended");
        // A marker with nothing after it is removed, while one with text after it gets its closing
        // partner.
        QTest::newRow("lone strong marker") << "这是本地测试服务器的**" << "这是本地测试服务器的";
        QTest::newRow("lone heading") << "## " << "";
        QTest::newRow("open strong") << "**重要的是" << "**重要的是**";
        // The inner emphasis is closed before the outer strong, so one star and then two make
        // three.
        QTest::newRow("open emphasis in strong") << "**重要 *的是" << "**重要 *的是***";
        QTest::newRow("open code") << "运行 `make" << "运行 `make`";
        // A fence ends only on a line of its own, hence the added line break.
        QTest::newRow("open fence") << "```\nint a = 1;" << "```\nint a = 1;\n```";
        QTest::newRow("closed markup") << "完整的**粗体**和`代码`" << "完整的**粗体**和`代码`";
        // A star followed by a space at the start of a line is a bullet, not open emphasis.
        QTest::newRow("list bullet") << "* 第一条\n* 第二条" << "* 第一条\n* 第二条";
        // Emphasis cannot run past a blank line, so a marker left open in an earlier paragraph
        // stays as it is.
        QTest::newRow("earlier paragraph") << "**甲\n\n乙" << "**甲\n\n乙";
    }

    void openMarkupIsEnded()
    {
        QFETCH(QString, text);
        QFETCH(QString, ended);
        QCOMPARE(withOpenMarkupEnded(text), ended);
    }
};

QTEST_GUILESS_MAIN(TestFailureNotice)
#include "tst_failure_notice.moc"
