// The sky report page against the fixture server: what it shows in each of
// the holder's states, its sections, the life-palace choice, and the
// question its ask button closes it with.
#include "auth_fixture.h"
#include "canned_routes.h"

#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "core/app_flavor.h"
#include "ui/charts/common/chart_label.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/sky_report_holder.h"
#include "ui/daily/sky_report_page.h"
#include "ui/daily/sky_report_texts.h"
#include "ui/widgets/page_stack.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The order of the members matters. The holder needs the service, and `page` stands after `host`
// so that it is destroyed first; the other way round, the host would delete its child and the
// unique_ptr would delete it again.
struct Setup : AuthFixture
{
    DailySkyService service{backend, transport, clock, dir.path()};
    SkyReportHolder holder{service};
    QWidget host;
    std::unique_ptr<SkyReportPage> page;

    Setup()
    {
        addDailySkyRoutes(server);
        // The scope is attached to the host before a page is built under it, so the Chinese texts
        // are in place when open() creates the page.
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale(QStringLiteral("zh"))), &host);
    }

    // Call this before texts() or child(), as both dereference `page`.
    SkyReportPage &open(AuthProvider &auth)
    {
        page = std::make_unique<SkyReportPage>(holder, auth, &host);
        return *page;
    }

    // The host is not shown by these tests, so isVisible() would be false for its labels.
    // isVisibleTo() asks instead whether a label would show if the page did, which leaves out just
    // the ones hidden within it.
    QStringList texts() const
    {
        QStringList found;
        for (const ChartLabel *label : page->findChildren<ChartLabel *>())
            if (label->isVisibleTo(page.get()))
                found << label->text();
        return found;
    }

    // Gives null when nothing below the page has that name; the tests use this to check that a
    // part is absent.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
};

}  // namespace

class TestSkyReportPage : public QObject
{
    Q_OBJECT
private slots:
    // The holder fails only when a load throws; before the market flavour
    // is set, reading the report's locale does.
    void aFailedLoadShowsTheHoldersMessage()
    {
        // Qt Test runs the slots in the order of declaration, and this one has to stay first: it
        // needs the flavour unset and sets it at its end for the tests after it.
        Setup s;
        SkyReportPage &page = s.open(s.start(s.clock));
        s.holder.loadSkyReport();
        // Checked without waiting: the error state is set before loadSkyReport() returns.
        QCOMPARE(s.holder.state(), FortuneState::error);
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("SkyReportNotice")));
        // Equality, not contains(): the message must be the one visible chart label on the page.
        QCOMPARE(s.texts(), QStringList{*s.holder.errorMessage()});
        setAppFlavor(AppFlavor::cn);
    }

    void theBodyFollowsTheHolder()
    {
        Setup s;
        SkyReportPage &page = s.open(s.start(s.clock));
        // Idle: only the title bar.
        QVERIFY(!s.child("SkyReportBody") && !s.child("SkyReportNotice") && !s.child("SkyReportLoading"));
        s.holder.loadSkyReport();
        // The loading sign must stand as soon as the call returns, before the event loop has run.
        // The body comes with the server's answer and is therefore waited for.
        QVERIFY(s.child("SkyReportLoading"));
        QTRY_VERIFY(s.child("SkyReportBody"));
        QVERIFY(!s.child("SkyReportLoading"));

        // From here on the server answers 404. The page must take this as a report not ready yet
        // and show a notice in place of the body it had.
        s.server.routeJson("GET", "/api/v1/sky-report/today", {{"detail", "not yet"}}, 404);
        s.holder.loadSkyReport();
        QTRY_VERIFY(s.child("SkyReportNotice"));
        // Waited for as well, since a widget given to deleteLater() can still be found until the
        // event loop deletes it.
        QTRY_VERIFY(!page.findChild<QWidget *>(QStringLiteral("SkyReportBody")));
        const QStringList notice = s.texts();
        QVERIFY(notice.contains(QStringLiteral("今日天象报告正在生成中")));
        QVERIFY(notice.contains(QStringLiteral("天象报告每天凌晨更新，请稍后再来查看。")));
    }

    void aLoadedReportShowsItsSections()
    {
        Setup s;
        s.open(s.start(s.clock));
        s.holder.loadSkyReport();
        QTRY_VERIFY(s.child("SkyReportBody"));
        const QStringList texts = s.texts();
        const SkyReport &report = *s.holder.report();
        // The date and title come from the loaded report itself; the others are section headings
        // and values of the canned report. On a failure the missing text is printed.
        for (const QString &text : {report.date, report.title, QStringLiteral("天象总览"), QStringLiteral("月亮轨迹"),
                                    QStringLiteral("特殊天象"), QStringLiteral("星体状态"), QStringLiteral("今日建议"),
                                    QStringLiteral("今日宜忌"), QStringLiteral("关键时辰"), QStringLiteral("太阳"),
                                    QStringLiteral("青绿"), QStringLiteral("东南"), QStringLiteral("07:00-09:00")})
            QVERIFY2(texts.contains(text), qPrintable(text));
        // One entry for each key hour of the report, so the expected number follows the canned
        // data.
        QCOMPARE(s.page->findChildren<QWidget *>(QStringLiteral("KeyHourEntry")).size(), report.keyHours.size());
        QCOMPARE(s.page->findChildren<QWidget *>(QStringLiteral("AdviceRow")).size(), 4);
    }

    // One chip at a time; the same chip again brings the hint back.
    void theLifePalaceChoice()
    {
        Setup s;
        s.open(s.start(s.clock));
        s.holder.loadSkyReport();
        QTRY_VERIFY(s.child("MingongImpactSelector"));
        QWidget *selector = s.child("MingongImpactSelector");
        selector->show();
        const auto chips = selector->findChildren<QToolButton *>();
        QCOMPARE(chips.size(), 3);
        // Reads the labels afresh at each call, leaving out hidden and empty ones, so the same
        // lambda serves before and after a click.
        const auto shown = [selector] {
            QStringList texts;
            for (const QLabel *label : selector->findChildren<QLabel *>())
                if (label->isVisibleTo(selector) && !label->text().isEmpty())
                    texts << label->text();
            return texts;
        };
        QVERIFY(shown().contains(QStringLiteral("请选择您的命宫位置查看今日影响分析")));
        chips[0]->click();
        chips[1]->click();
        // The first visible text is skipped and all the others are compared, so a line left over
        // from the first chip would fail here too.
        QCOMPARE(shown().mid(1), (QStringList{"后天宫：官禄、迁移", "工作中易得上司赏识，出行顺利。"}));
        chips[1]->click();
        QVERIFY(shown().contains(QStringLiteral("请选择您的命宫位置查看今日影响分析")));
    }

    void theAskButtonClosesWithTheQuestion()
    {
        Setup s;
        s.server.routeJson("GET", "/api/v1/auth/me",
                           {{"id", "u1"}, {"username", "alice"}, {"role", "user"}, {"birth_date", "1990-05-01"},
                            {"birth_place", "北京"}});
        // The token must be stored before the provider starts, which then restores the session
        // from it and reads the user from the route above.
        s.secrets.write(QStringLiteral("auth_token"), QStringLiteral("tok-1"), &s.context, [](const QString &) {});
        AuthProvider &auth = s.start(s.clock);
        QTRY_VERIFY(auth.user().has_value() && !auth.isRestoring());
        s.holder.loadSkyReport();
        QTRY_COMPARE(s.holder.state(), FortuneState::loaded);
        PageStack stack;
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale(QStringLiteral("zh"))), &stack);
        // A page underneath, for the stack to return to when the report page closes.
        stack.addWidget(new QWidget);
        auto *page = new SkyReportPage(s.holder, auth, &stack);
        // The outer optional tells whether the callback has run, the inner one is what the page
        // closed with. A close without a question would thus differ from no close at all.
        std::optional<std::optional<QString>> result;
        stack.push(page, [&](const std::optional<QString> &r) { result = r; });
        page->findChild<QPushButton *>(QStringLiteral("AskAboutTheSkyButton"))->click();
        QTRY_VERIFY(result.has_value());
        const QString expected = buildSkyReportPrompt(*s.holder.report(), auth.user(), QStringLiteral("未知"));
        QCOMPARE(*result, std::optional<QString>(expected));
        // The user above has no birth time and no gender, so both read 未知, while the birth place
        // is taken over. Checking the sentence itself keeps the comparison above from passing on a
        // prompt that lost these details.
        QVERIFY(expected.contains(QStringLiteral("出生时间：未知，性别：未知，出生地：北京。")));
    }
};

QTEST_MAIN(TestSkyReportPage)
#include "tst_sky_report_page.moc"
