/*
 * Compares the fixed text of defaultGreeting() with its expected shape: split at line feeds, it
 * must give a set number of pieces, blank ones at set places and three exact lines.
 */
#include "assistant/default_greeting.h"

#include <QTest>

class TestDefaultGreeting : public QObject
{
    Q_OBJECT

private slots:
    void theGreetingHasItsTwentyTwoLinesAndEndsWithALineFeed()
    {
        const QString greeting = defaultGreeting();
        const QStringList lines = greeting.split(u'\n');
        // 21 lines end in a line feed, and the split adds an empty 22nd piece.
        QCOMPARE(lines.size(), 22);
        QVERIFY(greeting.endsWith(QStringLiteral("请问您想了解什么？\n")));
        QVERIFY(!greeting.contains(u'\r'));
        for (int empty : {1, 8, 10, 19, 21})
            QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
        QCOMPARE(lines[0], QStringLiteral("您好！我是Orvessa，专注东方传统文化的 AI 排盘计算工具。"));
        QCOMPARE(lines[7], QStringLiteral("- **印度占星** — 本命盘与 19 个分盘、Vimshottari 大运推演"));
        QCOMPARE(lines[17], QStringLiteral("- 「我的餐饮小店下个月要开业，请帮我选择一个好时间，谢谢！」"));
    }
};

QTEST_GUILESS_MAIN(TestDefaultGreeting)
#include "tst_default_greeting.moc"
