#include "platform/local_time_zone.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimeZone>

#include <ctime>

#if defined(__GLIBC__)
extern char **environ;
#endif

namespace {

// Made before main and gone after every static object made later, as the
// libraries' own destructors are: every variable of the pinned environment
// must still read then. The C library's reads are not checked by the
// sanitizers, so the variables are read here, byte by byte.
struct ReadsTheEnvironmentAtExit
{
    ~ReadsTheEnvironmentAtExit()
    {
#if defined(__GLIBC__)
        [[maybe_unused]] volatile char last = 0;
        for (char **variable = environ; *variable; ++variable) {
            for (const char *c = *variable; *c; ++c)
                last = *c;
        }
#endif
    }
} readsTheEnvironmentAtExit;

}  // namespace

class TestLocalTimeZone : public QObject
{
    Q_OBJECT
private slots:
    void onlyAnUnsetZoneIsPinnedToTheSystemFile_data()
    {
        QTest::addColumn<QByteArray>("before");  // "unset": no TZ at all
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("unset") << QByteArray("unset") << QByteArray(":/etc/localtime");
        QTest::newRow("named zone") << QByteArray("Asia/Shanghai") << QByteArray("Asia/Shanghai");
        QTest::newRow("empty means UTC") << QByteArray("") << QByteArray("");
    }
    void onlyAnUnsetZoneIsPinnedToTheSystemFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (before == "unset")
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();
        // Summer and winter, for zones with daylight saving.
        const QList<qint64> instants{1'714'528'984'005, 1'704'067'200'000};
        QStringList local;
        for (qint64 ms : instants)
            local << QDateTime::fromMSecsSinceEpoch(ms).toString(Qt::ISODateWithMs);
        const QByteArray zoneId = QTimeZone::systemTimeZoneId();

        pinLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), after);
        for (qsizetype i = 0; i < instants.size(); ++i) {
            const QDateTime time = QDateTime::fromMSecsSinceEpoch(instants.at(i));
            QCOMPARE(time.timeSpec(), Qt::LocalTime);
            QCOMPARE(time.toString(Qt::ISODateWithMs), local.at(i));
        }
        QCOMPARE(QTimeZone::systemTimeZoneId(), zoneId);
    }

    // The pinned zone is the first variable looked at; every other one
    // stays, and variables set later are found.
    void thePinnedZoneComesFirstInTheWholeEnvironment()
    {
#if defined(__GLIBC__)
        qunsetenv("TZ");
        qputenv("ORVESSA_KEPT", "kept");
        const QStringList before = QProcessEnvironment::systemEnvironment().toStringList();

        pinLocalTimeZone();
        QCOMPARE(QByteArray(environ[0]), "TZ=:/etc/localtime");
        QStringList after = QProcessEnvironment::systemEnvironment().toStringList();
        QVERIFY(after.removeOne("TZ=:/etc/localtime"));
        QCOMPARE(after, before);

        qputenv("ORVESSA_ADDED", "added");
        qunsetenv("ORVESSA_KEPT");
        QCOMPARE(qgetenv("ORVESSA_ADDED"), "added");
        QVERIFY(!qEnvironmentVariableIsSet("ORVESSA_KEPT"));
        QCOMPARE(qgetenv("TZ"), ":/etc/localtime");
#else
        QSKIP("the zone is pinned on the GNU C library only");
#endif
    }
};

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "tst_local_time_zone.moc"
