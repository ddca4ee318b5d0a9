/*
 * Checks that phrases such as 后天下午3点半 resolve to a date and time counted from a fixed now. Day
 * words and counts move the date, while part-of-day words and clock times set the time; with
 * neither of those the result is noon, not the time of now.
 */
#include "tools/time_convert/relative_date_time.h"

#include <QTest>

namespace {

// A Wednesday morning.
const QDateTime now(QDate(2025, 3, 12), QTime(10, 41, 7));

// Seconds are left out of the text, so the expectations say nothing about them.
QString form(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("none");
}

}  // namespace

class TestRelativeDateTime : public QObject
{
    Q_OBJECT
private slots:
    void relativeExpressionsResolveFromNow_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("明天 alone is noon") << "明天" << "2025-03-13 12:00";
        QTest::newRow("昨天 is yesterday") << "昨天上午" << "2025-03-11 09:00";
        // 大后天 contains 后天, which means two days, so the longer word has to win: 12 + 3 = 15.
        QTest::newRow("大后天 is three days") << "大后天" << "2025-03-15 12:00";
        QTest::newRow("大前天") << "大前天晚上" << "2025-03-09 19:00";
        QTest::newRow("N days later") << "3天后" << "2025-03-15 12:00";
        QTest::newRow("Chinese count of days") << "三天后" << "2025-03-15 12:00";
        // Fourteen days back from 12 March crosses a 28-day February and lands on the 26th.
        QTest::newRow("two weeks ago") << "2周前" << "2025-02-26 12:00";
        QTest::newRow("两周前") << "两周前" << "2025-02-26 12:00";
        QTest::newRow("half past in the afternoon") << "后天下午3点半" << "2025-03-14 15:30";
        // Twelve in the afternoon stays 12 and must not become 24, while twelve in the morning, in
        // the next row, is midnight.
        QTest::newRow("下午12点") << "下午12点" << "2025-03-12 12:00";
        QTest::newRow("上午12点") << "上午12点" << "2025-03-12 00:00";
        // A part of the day without a day word applies to today.
        QTest::newRow("早上") << "早上" << "2025-03-12 09:00";
        QTest::newRow("凌晨") << "凌晨" << "2025-03-12 05:00";
        QTest::newRow("colon") << "8:05" << "2025-03-12 08:05";
        QTest::newRow("full-width colon") << "8：05" << "2025-03-12 08:05";
        QTest::newRow("blanks inside") << "后 天 下 午" << "2025-03-14 14:00";
        QTest::newRow("evening hour") << "明天晚上8点" << "2025-03-13 20:00";
        QTest::newRow("noon hour") << "中午1点" << "2025-03-12 13:00";
        // Hours above 24 carry over: 25 hours from the start of the 13th is 01:00 on the 14th.
        QTest::newRow("hours run on into the next day") << "明天25点" << "2025-03-14 01:00";
        // Weekday names are not understood, and the empty result lets the caller report it.
        QTest::newRow("unrecognised") << "星期五" << "none";
    }
    void relativeExpressionsResolveFromNow()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(form(resolveRelativeDateTime(query, now)), expected);
    }

};

QTEST_GUILESS_MAIN(TestRelativeDateTime)
#include "tst_relative_date_time.moc"
