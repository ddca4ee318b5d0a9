#include "chat_holder_rig.h"
#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"
#include "ui/chat/daily_sky_entry.h"

#include <QTest>

namespace {

struct FixedMachine : MachineId
{
    QString machineId() override { return QStringLiteral("machine"); }
};

}  // namespace

class TestDailySkyEntry : public QObject
{
    Q_OBJECT

    struct Setup
    {
        Holders h;
        FixedMachine machine;
        DeviceIdUtil ids{h.r.f.backend, machine};
        EventTracker events{h.r.f.backend, ids};
        CountingWakeLock wakeLock;
        QObject screen;
        std::optional<QString> todayResult;
        std::optional<QString> reportResult;
        int profileEditors = 0;
        DailySkyEntry *entry = new DailySkyEntry(
            {h.provider, events, wakeLock, [] { return false; }, QStringLiteral("今日运势讨论")},
            {[this](const Json &, DailySkyPages::Result done) { done(todayResult); },
             [this](DailySkyPages::Result done) { done(reportResult); },
             [](std::function<void()> done) { done(); },
             [this] { ++profileEditors; }},
            &screen);

        std::vector<std::string> events_(const std::string &type) const
        {
            std::vector<std::string> found;
            for (const RecordedRequest &request : h.r.f.server.requestsTo("/api/v1/events/track")) {
                const Json body = request.json();
                for (const Json &event : body.at("events"))
                    if (event.at("event_type") == type)
                        found.push_back(event.dump());
            }
            return found;
        }
    };

private slots:
    void aQuestionFromTodaysSkyStartsAnUntitledConversation()
    {
        Setup s;
        s.todayResult = QStringLiteral("今天适合出行吗？");
        s.entry->openTodaySky(Json::object());
        QTRY_COMPARE(s.h.engine.texts, QStringList{"今天适合出行吗？"});
        s.h.engine.answer(QStringLiteral("适合。"));
        QVERIFY(s.h.turnOver());
        QVERIFY(s.wakeLock.calls.isEmpty());
        QVERIFY(s.events_("chat_send").empty());
    }

    void aQuestionFromTheReportPageKeepsItsTitleAndHoldsTheWakeLock()
    {
        Setup s;
        s.reportResult = QStringLiteral("今天的运势怎么样？");
        s.entry->openSkyReport();
        QTRY_COMPARE(s.h.engine.texts, QStringList{"今天的运势怎么样？"});
        QCOMPARE(s.h.provider.currentSession()->title, QStringLiteral("今日运势讨论"));
        QCOMPARE(s.wakeLock.calls, QList<bool>{true});
        s.h.engine.answer(QStringLiteral("运势平稳。"));
        QVERIFY(s.h.turnOver());
        QCOMPARE(s.wakeLock.calls, (QList<bool>{true, false}));
        QTRY_COMPARE(s.events_("view_fortune").size(), size_t(1));
        QTRY_COMPARE(s.events_("chat_send").size(), size_t(1));
        QVERIFY(s.events_("chat_send")[0].find(json::toStd(s.h.provider.currentSession()->id)) != std::string::npos);
    }

    void closedPagesAndTheProfileRequestStartNothing()
    {
        Setup s;
        s.entry->openTodaySky(Json::object());
        s.reportResult = QStringLiteral("edit_profile");
        s.entry->openSkyReport();
        s.reportResult = QString();
        s.entry->openSkyReport();
        QTest::qWait(100);
        QCOMPARE(s.profileEditors, 1);
        QVERIFY(s.h.engine.texts.isEmpty());
    }

    void todaysSkyCanHandOverToTheReportPage()
    {
        Setup s;
        s.todayResult = QStringLiteral("__open_sky_report__");
        s.reportResult = QStringLiteral("详细说说");
        s.entry->openTodaySky(Json::object());
        QTRY_COMPARE(s.h.engine.texts, QStringList{"详细说说"});
        QCOMPARE(s.h.provider.currentSession()->title, QStringLiteral("今日运势讨论"));
    }
};

QTEST_MAIN(TestDailySkyEntry)
#include "tst_daily_sky_entry.moc"
