/*
 * Drives the message composer with simulated keys and clicks and checks when it sends, what it
 * sends and how its field behaves. Text goes in by typing or through setText(), and whatever the
 * composer sends comes back through its callback into a list that the tests compare.
 */
#include "ui/chat/message_composer.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

class TestMessageComposer : public QObject
{
    Q_OBJECT

    struct Setup
    {
        // Declared before the composer, whose callback writes into it.
        QStringList sent;
        MessageComposer composer{[this](const QString &text) { sent << text; }};
        Setup()
        {
            // The width is fixed and the window shown so that the field has a real layout and can
            // take key presses.
            composer.resize(500, 120);
            composer.show();
            composer.focusField();
        }
        void type(const QString &text) { QTest::keyClicks(composer.field(), text); }
        void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            QTest::keyClick(composer.field(), Qt::Key_Return, modifiers);
        }
    };

private slots:
    void enterSendsTheTrimmedTextAndEmptiesTheFieldAtOnce()
    {
        Setup s;
        // Blanks and line breaks at both ends are dropped, while the break between the two lines
        // is kept.
        s.composer.setText(QStringLiteral("  第一行\n第二行 \n"));
        s.press();
        QCOMPARE(s.sent, QStringList{QStringLiteral("第一行\n第二行")});
        QCOMPARE(s.composer.text(), QString());
        QVERIFY(!s.composer.sendButton()->isEnabled());
    }

    void shiftEnterAddsALineInsteadOfSending()
    {
        Setup s;
        s.type(QStringLiteral("a"));
        s.press(Qt::ShiftModifier);
        s.type(QStringLiteral("b"));
        QVERIFY(s.sent.isEmpty());
        QCOMPARE(s.composer.text(), QStringLiteral("a\nb"));
    }

    void blanksAndLineBreaksNeitherEnableTheButtonNorSend()
    {
        Setup s;
        s.composer.setText(QStringLiteral("  \n \t\n"));
        QVERIFY(!s.composer.hasText());
        QVERIFY(!s.composer.sendButton()->isEnabled());
        s.press();
        // Calls send() directly as well, since a disabled button alone would not stop this path.
        s.composer.send();
        QVERIFY(s.sent.isEmpty());
    }

    void whileATurnRunsTheFieldIsReadOnlyAndNothingSends()
    {
        Setup s;
        s.composer.setText(QStringLiteral("问题"));
        s.composer.setSendingEnabled(false);
        QVERIFY(s.composer.field()->isReadOnly());
        QVERIFY(!s.composer.sendButton()->isEnabled());
        s.press();
        QTest::mouseClick(s.composer.sendButton(), Qt::LeftButton);
        QVERIFY(s.sent.isEmpty());
        // The text has survived the blocked attempts and is sent once by the next click.
        s.composer.setSendingEnabled(true);
        QVERIFY(s.composer.sendButton()->isEnabled());
        QTest::mouseClick(s.composer.sendButton(), Qt::LeftButton);
        QCOMPARE(s.sent, QStringList{QStringLiteral("问题")});
    }

    void theFieldGrowsToFiveLinesAndNoFurther()
    {
        Setup s;
        const int one = s.composer.field()->height();
        s.composer.setText(QStringLiteral("1\n2\n3"));
        const int three = s.composer.field()->height();
        s.composer.setText(QStringLiteral("1\n2\n3\n4\n5"));
        const int five = s.composer.field()->height();
        // Eight lines give the same height as five; beyond that the field no longer grows.
        s.composer.setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        QVERIFY(one < three);
        QVERIFY(three < five);
        QCOMPARE(s.composer.field()->height(), five);
    }

    void setTextPutsTheCursorAfterTheLastCharacter()
    {
        Setup s;
        s.composer.setText(QStringLiteral("示例问题"));
        // Four characters, each one UTF-16 unit, so the end is position 4.
        QCOMPARE(s.composer.field()->textCursor().position(), 4);
    }
};

QTEST_MAIN(TestMessageComposer)
#include "tst_message_composer.moc"
