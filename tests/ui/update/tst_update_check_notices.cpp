// What the update check shows: the dialog for an offer; for a manual check
// without one, that the version is current or that the check failed; for the
// automatic check nothing; and nothing once the home screen is gone.
#include "update_rig.h"

#include "ui/update/update_check.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

struct Rig : UpdateRig
{
    size_t checks() const { return server.requestsTo("/api/v1/app/check-update").size(); }
};

QString noticeOn(const QWidget &page)
{
    const MessageBar *bar = page.findChild<MessageBar *>();
    return bar ? bar->text() : QString();
}

}  // namespace

class UpdateCheckNoticesTest : public QObject
{
    Q_OBJECT
private slots:
    void withoutAnOfferOnlyAManualCheckSaysSo_data();
    void withoutAnOfferOnlyAManualCheckSaysSo();
    void anOfferOpensTheDialog();
    void theDialogWaitsForTheOpenModalDialog();
    void nothingIsShownOnceTheHomeScreenIsGone();
};

void UpdateCheckNoticesTest::withoutAnOfferOnlyAManualCheckSaysSo_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("notice");
    QTest::newRow("current, manual") << 200 << R"({"has_update":false})" << true << "当前版本已是最新版本";
    QTest::newRow("current, automatic") << 200 << R"({"has_update":false})" << false << "";
    QTest::newRow("server error, manual") << 500 << R"({"detail":"x"})" << true << "更新失败";
    QTest::newRow("invalid answer, manual") << 200 << R"({"has_update":1})" << true << "更新失败";
    QTest::newRow("server error, automatic") << 500 << R"({"detail":"x"})" << false << "";
}

void UpdateCheckNoticesTest::withoutAnOfferOnlyAManualCheckSaysSo()
{
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(bool, manual);
    QFETCH(QString, notice);
    Rig rig;
    rig.server.routeJson("GET", "/api/v1/app/check-update", Json::parse(answer.toStdString()), status);
    QWidget home;
    home.resize(600, 400);
    home.show();
    runUpdateCheck(&home, manual, rig.services());
    QTRY_COMPARE(rig.checks(), size_t(1));
    QTest::qWait(100);
    QCOMPARE(noticeOn(home), notice);
}

void UpdateCheckNoticesTest::anOfferOpensTheDialog()
{
    Rig rig;
    rig.server.routeJson("GET", "/api/v1/app/check-update",
                         {{"has_update", true}, {"latest_version", "99.0.0"}, {"download_url", ""}});
    QWidget home;
    home.show();
    QString opened;  // the object name of the modal dialog that opened
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    closer.start(20);
    runUpdateCheck(&home, true, rig.services());
    QTRY_COMPARE(opened, QStringLiteral("UpdateDialog"));
    QCOMPARE(noticeOn(home), QString());
}

// The AI notice of a first start is open when the offer comes in: the update
// dialog opens once the notice is closed, never over it.
void UpdateCheckNoticesTest::theDialogWaitsForTheOpenModalDialog()
{
    Rig rig;
    rig.server.routeJson("GET", "/api/v1/app/check-update",
                         {{"has_update", true}, {"latest_version", "99.0.0"}, {"download_url", ""}});
    QWidget home;
    home.show();
    auto *notice = new QDialog(&home);
    notice->setObjectName(QStringLiteral("AiNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
    // The modal dialogs in the order they come on top; the update dialog,
    // which runs its own loop, is closed once seen.
    QStringList seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && (seen.isEmpty() || seen.last() != modal->objectName()))
            seen << modal->objectName();
        if (modal && modal->objectName() == QStringLiteral("UpdateDialog"))
            modal->close();
    });
    watcher.start(10);
    runUpdateCheck(&home, false, rig.services());
    QTRY_COMPARE(rig.checks(), size_t(1));
    QTest::qWait(100);
    QCOMPARE(seen, QStringList{"AiNotice"});
    notice->accept();
    QTRY_COMPARE(seen, (QStringList{"AiNotice", "UpdateDialog"}));
}

void UpdateCheckNoticesTest::nothingIsShownOnceTheHomeScreenIsGone()
{
    Rig rig;
    rig.server.route("GET", "/api/v1/app/check-update", [](const RecordedRequest &) {
        FixtureResponse answer = FixtureResponse::json({{"has_update", true}, {"latest_version", "99.0.0"}});
        answer.delayMs = 200;
        return answer;
    });
    auto *home = new QWidget;
    home->show();
    runUpdateCheck(home, true, rig.services());
    QTRY_COMPARE(rig.checks(), size_t(1));
    delete home;
    QTest::qWait(400);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(UpdateCheckNoticesTest)
#include "tst_update_check_notices.moc"
