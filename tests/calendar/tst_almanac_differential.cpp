/*
 * Runs a Node script as a child process and reads one line per day from its output, comparing the
 * day's pillar, lunar date and solar term with what the calendar functions return. A mismatch in
 * the lunar date or term is looked up by day number in the matching dispute table and counted
 * under the address of the entry found. Once all lines are read, the day count and then the tally
 * of every entry are checked, so both tables must describe exactly what the run meets.
 */
#include "calendar/julian_day.h"
#include "calendar/lunar_calendar.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <map>
#include <span>

using namespace calendar;

// Every day from 1900-01-31 to 2100-12-31 against an independent almanac: the
// npm package "solarlunar" (tables of 1900-2100), run as a black box by
// almanac/lunar_days.cjs; scripts/setup installs it into build/almanac.
//
// The days on which the two disagree are listed below, each with its reason;
// the test fails on any other disagreement, and on a listed one that no
// longer occurs.

namespace {

// Both ends are inclusive. A new moon placed a day apart shifts the day numbers of a whole month,
// so lunar entries span 30 days; a shifted term touches only the two days on which one side names
// it.
struct Dispute
{
    CivilDate first;
    CivilDate last;
    const char *reason;
};

// Lunar dates.
const Dispute dateDisputes[] = {
    {{1906, 4, 23}, {1906, 5, 22}, "before 1912 (best effort): new moon 1906-04-23 23:52 Beijing time, 00:06 at UTC+8"},
    {{1933, 7, 22}, {1933, 8, 20}, "new moon 1933-07-23 00:03 UTC+8; the almanac starts the month on 07-22"},
    {{2057, 9, 28}, {2057, 10, 27}, "new moon within a few seconds of midnight 2057-09-28/29"},
    {{2097, 8, 7}, {2097, 9, 5}, "new moon within a minute of midnight 2097-08-07/08"},
};

// Days of solar terms.
const Dispute termDisputes[] = {
    {{1909, 1, 20}, {1909, 1, 21}, "大寒 at 23:57 Beijing time; the almanac counts terms at UTC+8 before 1929"},
    {{1911, 5, 6}, {1911, 5, 7}, "立夏 at 23:46 Beijing time"},
    {{1912, 1, 6}, {1912, 1, 7}, "小寒 at 23:53 Beijing time"},
    {{1912, 10, 8}, {1912, 10, 9}, "寒露 at 23:53 Beijing time"},
    {{1912, 11, 22}, {1912, 11, 23}, "小雪 at 23:34 Beijing time"},
    {{1913, 9, 23}, {1913, 9, 24}, "秋分 at 23:39 Beijing time"},
    {{1979, 1, 20}, {1979, 1, 21}, "大寒 within a second of midnight 1979-01-20/21"},
};

// Returns the address of the table's own element, not of a copy, because the caller uses it as the
// key for counting. Null means the day is not listed.
const Dispute *disputeOf(std::span<const Dispute> disputes, int jdn)
{
    for (const Dispute &d : disputes) {
        if (jdn >= julianDayNumber(d.first) && jdn <= julianDayNumber(d.last))
            return &d;
    }
    return nullptr;
}

// Tries every term of the day's civil year and compares China day numbers. The "-" for a day
// without a term has to match the script's last field, since the two are compared as text.
QString termOn(int jdn)
{
    const CivilDate date = civilDate(jdn);
    for (int term = 0; term < solarTermCount; ++term) {
        if (chinaDayNumber(solarTermInstant(date.year, term)) == jdn)
            return QString::fromUtf8(solarTermName(term));
    }
    return QStringLiteral("-");
}

}  // namespace

class TestAlmanacDifferential : public QObject
{
    Q_OBJECT
private slots:
    void everyDayFrom1900To2100AgreesWithTheAlmanacOrIsListed()
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QString modules = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(
            QStringLiteral("../almanac/node_modules"));
        if (node.isEmpty() || !QDir(modules + QStringLiteral("/solarlunar")).exists())
            QSKIP("node or the almanac package is missing; scripts/setup installs them");

        QProcess almanac;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the script resolve the package from the build tree; the rest of the inherited
        // environment stays as it was.
        environment.insert(QStringLiteral("NODE_PATH"), modules);
        almanac.setProcessEnvironment(environment);
        almanac.start(node, {qEnvironmentVariable("ORVESSA_TEST_DATA") + QStringLiteral("/calendar/almanac/lunar_days.cjs")});
        // False on a timeout of two minutes and also when the process never started, so the exit
        // code is read only after a finished run.
        QVERIFY(almanac.waitForFinished(120000));
        QCOMPARE(almanac.exitCode(), 0);

        std::map<const Dispute *, int> seen;
        int days = 0;
        const QList<QByteArray> lines = almanac.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.split(' ');
            // The newline at the end of the output leaves an empty last element, which is dropped
            // here. Other malformed lines are dropped too, and show up in the day count below.
            if (f.size() != 9)
                continue;
            ++days;
            const int jdn = julianDayNumber({f[0].toInt(), f[1].toInt(), f[2].toInt()});
            // A leap month is a negative number: month 2 with flag 1 becomes -2.
            const LunarDate theirs{f[3].toInt(), f[6] == "1" ? -f[4].toInt() : f[4].toInt(), f[5].toInt()};
            // The sixty-day cycle runs on without regard to months or years: for 2000-01-01,
            // (2451545 + 49) % 60 = 54. Pillars have no dispute table, so one mismatch ends the
            // test.
            QCOMPARE(QString::fromStdString(pillarName((jdn + 49) % 60)), QString::fromUtf8(f[7]));
            if (!(lunarDateOf(jdn) == theirs)) {
                const Dispute *dispute = disputeOf(dateDisputes, jdn);
                if (!dispute)
                    QFAIL(qPrintable(QStringLiteral("lunar date differs on ") + QString::fromUtf8(line)));
                ++seen[dispute];
            }
            if (termOn(jdn) != QString::fromUtf8(f[8])) {
                const Dispute *dispute = disputeOf(termDisputes, jdn);
                if (!dispute)
                    QFAIL(qPrintable(QStringLiteral("solar term differs on ") + QString::fromUtf8(line)));
                ++seen[dispute];
            }
        }
        // Catches output that was cut short, which the loop alone would accept.
        QCOMPARE(days, julianDayNumber({2100, 12, 31}) - julianDayNumber({1900, 1, 31}) + 1);
        for (std::span<const Dispute> disputes : {std::span<const Dispute>(dateDisputes), std::span<const Dispute>(termDisputes)}) {
            // Iterates by reference so that &d equals the key stored by the loop above.
            for (const Dispute &d : disputes) {
                qInfo("disputed %d-%02d-%02d..%d-%02d-%02d (%d days): %s", d.first.year, d.first.month, d.first.day,
                      d.last.year, d.last.month, d.last.day, seen[&d], d.reason);
                QVERIFY2(seen[&d] > 0, d.reason);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestAlmanacDifferential)
#include "tst_almanac_differential.moc"
