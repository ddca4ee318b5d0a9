/*
 * Drives a PageStack through the ways a page can end: back(), closing itself, and deletion of the
 * whole stack. Pages are watched through QPointer, because the stack's side deletes them and a
 * pointer turned null is the proof. Deletion and results may arrive through the event loop, so the
 * checks after a close poll for them before the values are compared.
 */
#include "ui/widgets/page_stack.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class TestPageStack : public QObject
{
    Q_OBJECT
private slots:
    void pagesCloseBackToTheOneBelowWithTheirResult()
    {
        PageStack stack;
        auto *home = new QLabel(QStringLiteral("home"));
        stack.addWidget(home);
        stack.show();

        QList<std::optional<QString>> results;
        QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
        QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
        stack.push(first, [&results](const std::optional<QString> &result) { results << result; });
        stack.push(second, [&results](const std::optional<QString> &result) { results << result; });
        QCOMPARE(stack.currentWidget(), second.data());

        stack.back(QStringLiteral("edit_profile"));
        QTRY_VERIFY(!second);
        QCOMPARE(stack.currentWidget(), first.data());
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results[0], std::optional<QString>(QStringLiteral("edit_profile")));

        // A page that closes itself gives no result.
        first->close();
        QTRY_VERIFY(!first);
        QCOMPARE(stack.currentWidget(), home);
        QTRY_COMPARE(results.size(), 2);
        QCOMPARE(results[1], std::nullopt);

        // With only the bottom page left there is nothing to go back to: home stays current and
        // visible, and the result given here is dropped.
        stack.back(QStringLiteral("ignored"));
        QCOMPARE(stack.currentWidget(), home);
        QVERIFY(home->isVisible());
    }

    // Quitting the application with a page still open deleted the stack
    // first and then the page, whose goodbye reached the stack half gone.
    void aStackDeletedWithOpenPagesTakesThemAlong()
    {
        auto *stack = new PageStack;
        stack->addWidget(new QLabel(QStringLiteral("home")));
        bool doneRan = false;
        QPointer<QLabel> page = new QLabel(QStringLiteral("page"));
        stack->push(page, [&doneRan](const std::optional<QString> &) { doneRan = true; });
        stack->push(new QLabel(QStringLiteral("top")));
        delete stack;
        QVERIFY(!page);
        // Runs what the deletion may have left queued, so that a callback posted for later, not
        // only one called directly, would be caught by the next check.
        QCoreApplication::processEvents();
        QVERIFY(!doneRan);
    }
};

QTEST_MAIN(TestPageStack)
#include "tst_page_stack.moc"
