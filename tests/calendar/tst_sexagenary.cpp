/*
 * Checks the stem and branch pairs that name a year, month, day and hour, the search that goes
 * back from four such pairs to moments, and the Chinese texts of lunar dates. A pair is an index
 * from 0 to 59, 甲子 to 癸亥. fourPillars and searchFourPillars are tested against each other: what
 * the search finds must give the same pillars again under the 23:00 day boundary.
 */
#include "calendar/chinese_numerals.h"
#include "calendar/sexagenary.h"

#include <QTest>

using namespace calendar;

namespace {

QString pillarsText(const LocalDateTime &moment, DayBoundary boundary = DayBoundary::atMidnight)
{
    const FourPillars p = fourPillars(moment, boundary);
    return QString::fromStdString(pillarName(p.year) + pillarName(p.month) + pillarName(p.day) + pillarName(p.time));
}

// The texts must be valid pairs, since each optional is read without a check.
FourPillars pillars(const char *year, const char *month, const char *day, const char *time)
{
    return {*pillarOf(year), *pillarOf(month), *pillarOf(day), *pillarOf(time)};
}

}  // namespace

class TestSexagenary : public QObject
{
    Q_OBJECT
private slots:
    void pillarsOfKnownMoments_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2000-01-01 is 戊午") << 2000 << 1 << 1 << 12 << 0 << "己卯丙子戊午戊午";
        // This row and the next lie on either side of 立春: within two minutes the year and month
        // pillars both move on, while day and hour stay.
        QTest::newRow("just before 立春 2024") << 2024 << 2 << 4 << 16 << 26 << "癸卯乙丑戊戌庚申";
        QTest::newRow("just after 立春 2024") << 2024 << 2 << 4 << 16 << 28 << "甲辰丙寅戊戌庚申";
        QTest::newRow("1984 甲子 year") << 1984 << 3 << 1 << 0 << 30 << "甲子丙寅甲午甲子";
    }
    void pillarsOfKnownMoments()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, expected);
        QCOMPARE(pillarsText({{year, month, day}, hour, minute}), expected);
    }

    void dayPillarChangesAt23OnlyWithTheTraditionalBoundary()
    {
        const LocalDateTime late{{2000, 1, 1}, 23, 30};
        // At 23:30 the boundary decides the day, 己未 or 戊午, but the hour is 甲子 both times: its stem
        // is counted from the coming day under either rule.
        QCOMPARE(pillarsText(late, DayBoundary::at23), QStringLiteral("己卯丙子己未甲子"));
        QCOMPARE(pillarsText(late, DayBoundary::atMidnight), QStringLiteral("己卯丙子戊午甲子"));
    }

    void searchFindsEveryMomentWithThePillars()
    {
        const LocalDateTime moment{{2000, 1, 1}, 12, 0};
        const auto found = searchFourPillars(fourPillars(moment, DayBoundary::at23), 1900, 2100);
        QVERIFY(!found.empty());
        // std::find needs an exact match, so the moment is noon sharp, the time the search gives
        // for a 午 hour.
        QVERIFY(std::find(found.begin(), found.end(), moment) != found.end());
        for (size_t i = 0; i < found.size(); ++i) {
            QCOMPARE(fourPillars(found[i], DayBoundary::at23), fourPillars(moment, DayBoundary::at23));
            QVERIFY(found[i].date.year >= 1900 && found[i].date.year <= 2100);
            if (i > 0)
                QVERIFY(instantOf(found[i - 1]) < instantOf(found[i]));
        }
    }

    void searchGivesThePeriodStartAndHonoursTheYearRange()
    {
        const auto found = searchFourPillars(pillars("甲辰", "丙寅", "戊午", "庚申"), 1900, 2026);
        // 甲辰 returns every 60 years, here in 1904, 1964 and 2024, and only the last has a 戊午 day
        // in its 丙寅 month. Ending the range at 2023 therefore leaves nothing.
        QCOMPARE(found.size(), size_t(1));
        QVERIFY(found.front() == (LocalDateTime{{2024, 2, 24}, 16, 0}));
        QVERIFY(searchFourPillars(pillars("甲辰", "丙寅", "戊午", "庚申"), 1900, 2023).empty());
    }

    void searchFindsNothingWhenTheMonthStemDoesNotFollowFromTheYear()
    {
        // Each text is a valid pair by itself, but the 寅 month of a 甲 year is 丙寅, as the 1984 row
        // above shows, so 甲寅 cannot occur there.
        QVERIFY(searchFourPillars(pillars("甲子", "甲寅", "丙寅", "戊子"), 1900, 2100).empty());
    }

    void pillarTextsAreReadOnlyWhenStemAndBranchPair()
    {
        QCOMPARE(pillarOf("甲子"), std::optional<int>(0));
        QCOMPARE(pillarOf("癸亥"), std::optional<int>(59));
        // Stem and branch step together, so only those of like parity meet: the first stem cannot
        // take the second branch.
        QCOMPARE(pillarOf("甲丑"), std::nullopt);
        QCOMPARE(pillarOf("甲"), std::nullopt);
        QCOMPARE(QString::fromStdString(std::string(zodiacName(zodiacBranch(2024)))), QStringLiteral("龙"));
        QCOMPARE(lunarYearPillar(1984), 0);
    }

    void numeralTextsOfLunarDates()
    {
        QCOMPARE(QString::fromStdString(yearInChineseDigits(2023)), QStringLiteral("二〇二三"));
        // Takes the astronomical year: -220 is 221 BCE.
        QCOMPARE(QString::fromStdString(yearInChineseDigits(-220)), QStringLiteral("公元前二二一"));
        QCOMPARE(QString::fromStdString(lunarMonthText(1)), QStringLiteral("正"));
        QCOMPARE(QString::fromStdString(lunarMonthText(-2)), QStringLiteral("闰二"));
        QCOMPARE(QString::fromStdString(lunarMonthText(11)), QStringLiteral("冬"));
        QCOMPARE(QString::fromStdString(lunarMonthText(12)), QStringLiteral("腊"));
        const QStringList days{"初一", "初十", "十一", "十九", "二十", "廿一", "廿九", "三十"};
        const int numbers[] = {1, 10, 11, 19, 20, 21, 29, 30};
        for (int i = 0; i < days.size(); ++i)
            QCOMPARE(QString::fromStdString(lunarDayText(numbers[i])), days[i]);
    }
};

QTEST_GUILESS_MAIN(TestSexagenary)
#include "tst_sexagenary.moc"
