/*
 * Checks the copy buttons, messages and layout of the course, community and official account
 * pages. A press goes through the real page into a RecordingClipboard, which lists each copied
 * text, and into a MessageBar that the tests find as a child of the page. ManualClock drives how
 * long the bar stays, so seconds pass without waiting, while the removal of the bar still needs
 * the event loop and is awaited with QTRY macros. The layout tests show the pages at fixed window
 * sizes and compare geometry.
 */
#include "app/texts/site_address.h"
#include "core/clock.h"
#include "recording_clipboard.h"
#include "ui/info/community_page.h"
#include "ui/info/course_page.h"
#include "ui/info/official_account_page.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class TestCourseAndWeChatPages : public QObject
{
    Q_OBJECT

    static QPushButton *button(QWidget &page, const char *name)
    {
        return page.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Gives the first bar found or null, so it can serve both to read the text and to check that
    // no bar is left.
    static MessageBar *message(QWidget &page) { return page.findChild<MessageBar *>(); }

private slots:
    void courseCopyShowsTheMessageWithItsActionForThreeSeconds()
    {
        ManualClock clock;
        RecordingClipboard clipboard;
        CoursePage page(clock, clipboard);
        page.resize(800, 700);
        page.show();
        const QString expected =
            QStringLiteral("已复制微信号 ") + courseOrganiserWeChatId() + QStringLiteral("，请打开微信添加好友咨询");
        // Pressing twice checks that a repeated copy writes to the clipboard again and still shows
        // the same text.
        for (int press = 0; press < 2; ++press) {
            button(page, "copyWeChatButton")->click();
            QCOMPARE(message(page)->text(), expected);
        }
        QCOMPARE(clipboard.texts, (QStringList{courseOrganiserWeChatId(), courseOrganiserWeChatId()}));
        // The second message takes the place of the first. The wait runs the event loop, so that a
        // replaced bar still due for deletion is gone before the count.
        QTRY_COMPARE(page.findChildren<MessageBar *>().size(), 1);
        // Pins the limit to the millisecond: at 2999 ms the bar is still there, and one more makes
        // 3000 and removes it.
        clock.advance(2999);
        QVERIFY(message(page));
        clock.advance(1);
        QTRY_VERIFY(!message(page));

        // A new bar is needed here, since the one above has expired. This one is closed by its own
        // button, with the clock standing still.
        button(page, "copyWeChatButton")->click();
        auto *dismiss = message(page)->findChild<QPushButton *>(QStringLiteral("messageAction"));
        QCOMPARE(dismiss->text(), QStringLiteral("知道了"));
        dismiss->click();
        QTRY_VERIFY(!message(page));
    }

    void courseFooterScrollsFullyAboveTheEnquiryBar_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide") << QSize(1000, 700);
        QTest::newRow("narrow") << QSize(360, 640);
    }
    void courseFooterScrollsFullyAboveTheEnquiryBar()
    {
        QFETCH(QSize, window);
        ManualClock clock;
        RecordingClipboard clipboard;
        CoursePage page(clock, clipboard);
        page.resize(window);
        page.show();
        // Geometry is final only after the window is on screen and laid out, and the scroll range
        // depends on it.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar *scroll = page.scrollArea()->verticalScrollBar();
        // If everything fitted into the window, the footer check would pass without any scrolling
        // and prove nothing.
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        QCoreApplication::processEvents();
        auto *footer = page.findChild<QWidget *>(QStringLiteral("courseFooter"));
        // The footer lives inside the scrolled content, so its position is mapped to the page to
        // share coordinates with the enquiry bar.
        const QRect footerOnPage(footer->mapTo(&page, QPoint(0, 0)), footer->size());
        QVERIFY(footer->isVisible());
        // QRect::bottom() is top + height - 1, the last row inside the rectangle. A footer with
        // top 500 and height 100 ends at 599, so a bar starting at 600 passes and one starting at
        // 599 overlaps.
        QVERIFY2(footerOnPage.bottom() < page.enquiryBar()->geometry().top(),
                 qPrintable(QStringLiteral("footer ends at %1, bar starts at %2")
                                .arg(footerOnPage.bottom())
                                .arg(page.enquiryBar()->geometry().top())));
        QCOMPARE(page.enquiryBar()->geometry().bottom(), page.rect().bottom());
    }

    // The two pages differ in button name, copied value and duration, so each row carries all of
    // them: 4000 ms for the community page, 2000 ms for the official account.
    void weChatPagesCopyTheirValueWithTheirMessage_data()
    {
        QTest::addColumn<bool>("community");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("community") << true << "copyWeChatButton" << groupOwnerWeChatId()
                                   << QStringLiteral("已复制微信号 ") + groupOwnerWeChatId() << 4000;
        QTest::newRow("official account") << false << "copyNameButton" << "Morrowick易学工作室"
                                          << "已复制「Morrowick易学工作室」，去微信搜索即可关注" << 2000;
    }
    void weChatPagesCopyTheirValueWithTheirMessage()
    {
        QFETCH(bool, community);
        QFETCH(QString, button);
        QFETCH(QString, copied);
        QFETCH(QString, shown);
        QFETCH(int, durationMs);
        ManualClock clock;
        RecordingClipboard clipboard;
        std::unique_ptr<QWidget> page;
        if (community)
            page = std::make_unique<CommunityPage>(clock, clipboard);
        else
            page = std::make_unique<OfficialAccountPage>(clock, clipboard);
        page->show();
        // The fetched variable named button hides the static helper of that name in this function,
        // so the child is looked up directly.
        page->findChild<QPushButton *>(button)->click();
        QCOMPARE(clipboard.texts, QStringList{copied});
        // The bar may appear only after the click has returned, so it is awaited rather than read
        // at once.
        QTRY_VERIFY(message(*page));
        QCOMPARE(message(*page)->text(), shown);
        clock.advance(durationMs - 1);
        QVERIFY(message(*page));
        clock.advance(1);
        QTRY_VERIFY(!message(*page));
    }

    void leavingTheOfficialAccountPageAtOnceShowsNothing()
    {
        ManualClock clock;
        RecordingClipboard clipboard;
        auto *page = new OfficialAccountPage(clock, clipboard);
        page->show();
        button(*page, "copyNameButton")->click();
        // Closed before any event has run, so a message that is still on its way finds the page
        // already hidden.
        page->close();
        QCoreApplication::processEvents();
        QVERIFY(!message(*page));
        delete page;
        // Runs events once more after the deletion, so that a callback left behind by the page
        // would show itself here. The copy itself is immediate and counts once.
        QCoreApplication::processEvents();
        QCOMPARE(clipboard.texts.size(), 1);
    }

    void qrCodesKeepTheirSizeInANarrowWindow()
    {
        ManualClock clock;
        RecordingClipboard clipboard;
        CommunityPage community(clock, clipboard);
        OfficialAccountPage account(clock, clipboard);
        for (QWidget *page : {static_cast<QWidget *>(&community), static_cast<QWidget *>(&account)}) {
            page->resize(300, 420);
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page));
            auto *qr = page->findChild<QWidget *>(QStringLiteral("qrImage"));
            QCOMPARE(qr->size(), QSize(220, 220));
            // A window of 300 by 420 is too low for the content. The page has to scroll instead of
            // squeezing the 220 pixel code, and a range above zero shows that it does.
            QVERIFY(page->findChild<QScrollArea *>()->verticalScrollBar()->maximum() > 0);
        }
    }
};

QTEST_MAIN(TestCourseAndWeChatPages)
#include "tst_course_and_wechat_pages.moc"
