#include "backend_fixture.h"
#include "log_capture.h"

#include "platform/machine_id.h"
#include "services/auth/device_id_util.h"
#include "services/auth/event_tracker.h"

#include <QRegularExpression>

#include <algorithm>
#include <QTest>

namespace {

// The machine identifier a test machine reports.
struct FixedMachineId final : MachineId
{
    explicit FixedMachineId(QString value) : value(std::move(value)) {}
    QString machineId() override { return value; }
    QString value;
};

const QRegularExpression kTokenForm(QStringLiteral("^[0-9a-z]+-[0-9a-z]+-[0-9a-z]+$"));

}  // namespace

class TestEventTracker : public QObject
{
    Q_OBJECT

private slots:
    void timeBasedTokenJoinsTimeRestAndTheirXorInBase36()
    {
        const qint64 u = 1'700'000'000'123'456;
        const qint64 r = u % 100'000;
        QCOMPARE(timeBasedToken(u), QString::number(u, 36) + "-" + QString::number(r, 36) + "-" +
                                        QString::number(u ^ r, 36));
        QCOMPARE(timeBasedToken(36), QStringLiteral("10-10-0"));
        QCOMPARE(timeBasedToken(100'000), QStringLiteral("255s-0-255s"));
    }

    void deviceIdPrefixesTheMachineIdentifier_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<bool>("usesMachine");
        QTest::newRow("known") << "{A1B2-C3}" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("unknown") << "unknown" << false;
        QTest::newRow("Unknown is a value") << "Unknown" << true;
    }
    void deviceIdPrefixesTheMachineIdentifier()
    {
        QFETCH(QString, machine);
        QFETCH(bool, usesMachine);
        BackendFixture f;
        FixedMachineId machineId(machine);
        const QString id = DeviceIdUtil(f.backend, machineId).getDeviceId();
        QVERIFY(id.startsWith(QStringLiteral("win-")));
        if (usesMachine)
            QCOMPARE(id, QStringLiteral("win-") + machine);
        else
            QVERIFY2(kTokenForm.match(id.mid(4)).hasMatch(), qPrintable(id));
        QCOMPARE(f.backend.prefsGetString(QStringLiteral("device_uuid")), std::optional<QString>(id));
    }

    void storedDeviceIdOutlivesTheProcess()
    {
        BackendFixture f;
        FixedMachineId noMachine{QString()};
        const QString first = DeviceIdUtil(f.backend, noMachine).getDeviceId();

        FixedMachineId laterMachine(QStringLiteral("M-1"));
        DeviceIdUtil restarted(f.backend, laterMachine);
        QCOMPARE(restarted.getDeviceId(), first);
        f.backend.prefsRemove(QStringLiteral("device_uuid"));
        QCOMPARE(restarted.getDeviceId(), first);
    }

    void eventIsSentWithItsKeysInOrder()
    {
        BackendFixture f;
        f.server.routeJson("POST", "/api/v1/events/track", {{"received", 1}});
        FixedMachineId machine(QStringLiteral("M-1"));
        DeviceIdUtil deviceIds(f.backend, machine);
        EventTracker tracker(f.backend, deviceIds);
        f.backend.setToken(QStringLiteral("tok"));

        tracker.track(QStringLiteral("app_open"));
        tracker.track(QStringLiteral("chat_send"), Json{{"session_id", "s1"}, {"message_length", 12}});
        QTRY_COMPARE(f.server.requestsTo("/api/v1/events/track").size(), size_t(2));
        auto requests = f.server.requestsTo("/api/v1/events/track");
        std::sort(requests.begin(), requests.end(), [](const auto &a, const auto &b) { return a.body < b.body; });
        QCOMPARE(requests[0].body, std::string(R"({"events":[{"event_type":"app_open","properties":{},)"
                                               R"("platform":"windows","device_id":"win-M-1"}]})"));
        QCOMPARE(requests[1].body,
                 std::string(R"({"events":[{"event_type":"chat_send","properties":{"session_id":"s1",)"
                             R"("message_length":12},"platform":"windows","device_id":"win-M-1"}]})"));
        QCOMPARE(requests[0].header("Authorization"), std::string("Bearer tok"));
    }

    void withoutTokenNothingIsSentButTheDeviceIdIsKnown()
    {
        BackendFixture f;
        FixedMachineId machine(QStringLiteral("M-1"));
        DeviceIdUtil deviceIds(f.backend, machine);
        EventTracker tracker(f.backend, deviceIds);
        tracker.track(QStringLiteral("app_open"));
        QCOMPARE(f.backend.prefsGetString(QStringLiteral("device_uuid")),
                 std::optional<QString>(QStringLiteral("win-M-1")));
        // Had the event gone out, it would have been sent before this request.
        QVERIFY(awaitResult<bool>([&](auto done) { f.backend.checkHealth(&f.context, done); }));
        QCOMPARE(f.server.requestsTo("/api/v1/events/track").size(), size_t(0));
    }

    void failedSendIsLoggedAndDropped()
    {
        BackendFixture f;
        f.server.route("POST", "/api/v1/events/track",
                       [](const RecordedRequest &) { return FixtureResponse::text("busy", 503); });
        FixedMachineId machine(QStringLiteral("M-1"));
        DeviceIdUtil deviceIds(f.backend, machine);
        EventTracker tracker(f.backend, deviceIds);
        f.backend.setToken(QStringLiteral("tok"));
        LogCapture log;
        tracker.track(QStringLiteral("share"), Json{{"session_id", "s1"}});
        QTRY_VERIFY(log.contains(QStringLiteral("上报事件失败: HTTP 503: busy")));
        QCOMPARE(f.server.requestsTo("/api/v1/events/track").size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestEventTracker)
#include "tst_event_tracker.moc"
