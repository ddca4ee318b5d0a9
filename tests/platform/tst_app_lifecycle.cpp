// The desktop's lifecycle as read from the windows: hiding or minimising
// every window pauses, showing one resumes, and focus alone changes nothing.
#include "platform/app_lifecycle.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// Lets the list be stored as a column type in the test data table.
Q_DECLARE_METATYPE(QList<WindowSight>)

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void stateOfTheWindows_data()
    {
        QTest::addColumn<QList<WindowSight>>("windows");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("no window") << QList<WindowSight>{} << false;
        // The first flag says the window is visible, the second that it is minimised. A minimised
        // window can still count as visible, so {true, true} must not resume.
        QTest::newRow("one shown") << QList<WindowSight>{{true, false}} << true;
        QTest::newRow("one minimised") << QList<WindowSight>{{true, true}} << false;
        QTest::newRow("minimised and hidden") << QList<WindowSight>{{true, true}, {false, false}} << false;
        QTest::newRow("one of two shown") << QList<WindowSight>{{true, true}, {true, false}} << true;
    }

    void stateOfTheWindows()
    {
        QFETCH(QList<WindowSight>, windows);
        QFETCH(bool, resumed);
        // Only resumed is told apart here; a false row accepts whichever other state is returned.
        QCOMPARE(lifecycleOf(windows) == AppLifecycleState::resumed, resumed);
    }

    void windowsShownAndHiddenChangeTheState()
    {
        AppLifecycle lifecycle;
        // No window exists yet, so the starting state is paused, matching the "no window" row.
        QCOMPARE(lifecycle.state(), AppLifecycleState::paused);
        QSignalSpy changed(&lifecycle, &AppLifecycle::changed);
        QWindow main;
        main.resize(300, 200);
        main.show();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::resumed);

        // A second window taking the focus is no pause.
        QWindow other;
        other.resize(200, 100);
        other.show();
        other.requestActivate();
        // Runs the event loop for a while, so that an unwanted state change would have time to
        // reach the spy.
        QTest::qWait(50);
        other.hide();
        QTest::qWait(50);
        // The one change is main being shown; showing, activating and hiding the second window
        // added none.
        QCOMPARE(changed.count(), 1);

        main.showMinimized();
        // Window state may arrive through later events, so the check polls instead of comparing
        // once.
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::paused);
        main.showNormal();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::resumed);
        main.hide();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::paused);
        // One change from before plus pause, resume and pause again makes four.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.last()[0].value<AppLifecycleState>(), AppLifecycleState::paused);
    }
};

QTEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
