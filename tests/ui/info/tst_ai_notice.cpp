/*
 * Checks that showAiNoticeOnce shows a modal notice until it is acknowledged and stays silent
 * afterwards. Each test builds a Setup, whose backend keeps the stored answer and whose opener
 * records addresses instead of opening them. The notice becomes a child of the home widget only
 * once events have run, so the tests look for it through noticeOn. The last test deletes home
 * before that point and expects nothing to be stored.
 */
#include "app/texts/site_address.h"
#include "backend_fixture.h"
#include "ui/info/ai_notice_dialog.h"

#include <QPushButton>
#include <QTest>

class TestAiNotice : public QObject
{
    Q_OBJECT

    struct Setup
    {
        BackendFixture f;
        QList<QUrl> opened;
        // Captures this, so a Setup has to stay where it was built: the opener of a copy would
        // still append to the list of the original.
        UrlOpener open = [this](const QUrl &url) { opened << url; };

        std::optional<QString> stored() { return f.backend.prefsGetString(QString::fromLatin1(kAiNoticeShownKey)); }
    };

    // Runs pending events before searching, because the notice is created after showAiNoticeOnce
    // has returned. Gives null when home has no notice, which the second start below relies on.
    static AiNoticeDialog *noticeOn(QWidget &home)
    {
        QCoreApplication::processEvents();
        return home.findChild<AiNoticeDialog *>();
    }

    static QPushButton *button(QWidget *dialog, const QString &text)
    {
        for (auto *candidate : dialog->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

private slots:
    // Being stored is not enough to silence the notice: with "true" or "0" it still appears, as it
    // does with no value. Acknowledging writes "1".
    void shownUntilAcknowledged_data()
    {
        QTest::addColumn<std::optional<QString>>("before");
        QTest::newRow("first start") << std::optional<QString>();
        QTest::newRow("true") << std::optional<QString>(QStringLiteral("true"));
        QTest::newRow("0") << std::optional<QString>(QStringLiteral("0"));
    }
    void shownUntilAcknowledged()
    {
        QFETCH(std::optional<QString>, before);
        Setup s;
        if (before)
            s.f.backend.prefsSetString(QString::fromLatin1(kAiNoticeShownKey), *before);
        QWidget home;
        showAiNoticeOnce(&home, s.f.backend, s.open);
        AiNoticeDialog *notice = noticeOn(home);
        QVERIFY(notice);
        QVERIFY(notice->isModal());
        // Showing the notice must not write anything, so a user who quits without acknowledging it
        // sees it again.
        QCOMPARE(s.stored(), before);

        button(notice, QStringLiteral("我知道了"))->click();
        QCOMPARE(s.stored(), std::optional<QString>(QStringLiteral("1")));

        // The next start shows nothing.
        QTRY_VERIFY(!home.findChild<AiNoticeDialog *>());
        // The wait above lets the first dialog be destroyed. Without it, noticeOn could find that
        // old dialog and the check below would fail.
        showAiNoticeOnce(&home, s.f.backend, s.open);
        QVERIFY(!noticeOn(home));
    }

    void linksOpenTheSitePagesAndKeepTheNoticeOpen()
    {
        Setup s;
        QWidget home;
        showAiNoticeOnce(&home, s.f.backend, s.open);
        AiNoticeDialog *notice = noticeOn(home);
        QVERIFY(notice);
        notice->show();
        button(notice, QStringLiteral("《用户协议》"))->click();
        button(notice, QStringLiteral("《隐私政策》"))->click();
        // The parentheses keep the comma inside the braces from splitting the macro argument.
        QCOMPARE(s.opened, (QList<QUrl>{QUrl(appSiteAddress() + "/agreement.html"),
                                        QUrl(appSiteAddress() + "/privacy.html")}));
        QVERIFY(notice->isVisible());
        QVERIFY(!s.stored());
    }

    void homeGoneBeforeTheReadStoresNothing()
    {
        Setup s;
        auto *home = new QWidget;
        showAiNoticeOnce(home, s.f.backend, s.open);
        // No events have run since the call, so home disappears while the read of the stored value
        // is still pending.
        delete home;
        QCoreApplication::processEvents();
        QVERIFY(!s.stored());
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget *w) { return qobject_cast<AiNoticeDialog *>(w); }));
    }
};

QTEST_MAIN(TestAiNotice)
#include "tst_ai_notice.moc"
