/*
 * Checks how Chinese lunar date phrases are turned into year, leap flag, month, day and clock
 * time, and how the numeral readers for days, months and years behave by themselves. Phrases are
 * parsed against a fixed today and flattened by form into one string, so a single comparison
 * covers all fields. That day lies in January, where the Gregorian year 2025 and the lunar year
 * 2024 differ, which shows which of the two fills a gap in a phrase.
 */
#include "tools/time_convert/chinese_numeral_readers.h"
#include "tools/time_convert/lunar_date_text.h"

#include <QTest>

namespace {

// 2025-01-10 is the eleventh day of the twelfth lunar month of 2024.
const QDate today(2025, 1, 10);

// Gives "none" when nothing was parsed. Otherwise 闰 goes before a leap month and the time is
// padded to two digits, as in "1995/闰8/15 12:00".
QString form(const std::optional<LunarDateText> &date)
{
    if (!date)
        return QStringLiteral("none");
    return QStringLiteral("%1/%2%3/%4 %5:%6")
        .arg(date->year)
        .arg(date->isLeap ? "闰" : "")
        .arg(date->month)
        .arg(date->day)
        .arg(date->hour, 2, 10, QChar(u'0'))
        .arg(date->minute, 2, 10, QChar(u'0'));
}

}  // namespace

class TestLunarDateText : public QObject
{
    Q_OBJECT
private slots:
    void lunarDatesAreReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leap month, Chinese year") << "农历一九九五年闰八月十五" << "1995/闰8/15 12:00";
        QTest::newRow("branch hour") << "2023年正月初一子时" << "2023/1/1 00:00";
        // 腊月 is month 12 and 廿三 is 23. With no year written, the Gregorian year of today is used,
        // so 2025 and not the lunar 2024.
        QTest::newRow("afternoon clock") << "腊月廿三下午3点" << "2025/12/23 15:00";
        QTest::newRow("冬月三十") << "冬月三十" << "2025/11/30 12:00";
        QTest::newRow("初十") << "三月初十" << "2025/3/10 12:00";
        QTest::newRow("二十九") << "二月二十九" << "2025/2/29 12:00";
        // Blanks between the parts are skipped, and 晚上 without an hour means 19:00.
        QTest::newRow("day with 日") << "阴历 五月 十八日 晚上" << "2025/5/18 19:00";
        QTest::newRow("year written with 〇") << "二〇二三年三月初五" << "2023/3/5 12:00";
        QTest::newRow("two-digit Chinese year") << "九五年八月十五" << "1995/8/15 12:00";
        QTest::newRow("evening hour") << "八月十五晚上8点" << "2025/8/15 20:00";
        QTest::newRow("noon hour") << "八月十五中午1点" << "2025/8/15 13:00";
        QTest::newRow("half past") << "八月十五9点半" << "2025/8/15 09:30";
        QTest::newRow("full-width colon") << "八月十五 8：05" << "2025/8/15 08:05";
        // With no month either, both year and month come from today's lunar date, so the year is
        // 2024 here, unlike in the rows that name a month.
        QTest::newRow("day only: today's lunar year and month") << "农历十五" << "2024/12/15 12:00";
        QTest::newRow("month without day") << "三月" << "none";
    }
    void lunarDatesAreReadAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(form(parseLunarDateText(text, today)), expected);
    }

    void aKnownYearTakesThePlaceOfTheWrittenOne()
    {
        // The third argument replaces the year that would otherwise come from today, and it may be
        // negative.
        QCOMPARE(form(parseLunarDateText(QStringLiteral("三月初五"), today, -138)), QStringLiteral("-138/3/5 12:00"));
    }

    void numeralReadersFollowTheirTables()
    {
        QCOMPARE(parseLunarDayNumeral(QStringLiteral("初五")), 5);
        QCOMPARE(parseLunarDayNumeral(QStringLiteral("廿")), 20);
        QCOMPARE(parseLunarDayNumeral(QStringLiteral("卅")), 30);
        QCOMPARE(parseLunarDayNumeral(QStringLiteral("十")), 10);
        // 甲 is no day number, yet the reader returns 1; this reader has no empty result for text
        // it cannot use.
        QCOMPARE(parseLunarDayNumeral(QStringLiteral("甲")), 1);
        QCOMPARE(parseLunarMonthNumeral(QStringLiteral("十一")), 11);
        QCOMPARE(parseLunarMonthNumeral(QStringLiteral("腊")), 12);
        // Two digits are completed to a full year, here 1995 and not 2095.
        QCOMPARE(parseChineseYearDigits(QStringLiteral("九五"), 2025), 1995);
        QCOMPARE(parseChineseYearDigits(QStringLiteral("二〇二三"), 2025), 2023);
        // Three digits make no year, so the year passed as the second argument comes back.
        QCOMPARE(parseChineseYearDigits(QStringLiteral("九九五"), 2025), 2025);
        QCOMPARE(parseEraYearNumeral(QStringLiteral("三")), std::optional<qint64>(3));
        QCOMPARE(parseEraYearNumeral(QStringLiteral("十五")), std::optional<qint64>(15));
        QCOMPARE(parseEraYearNumeral(QStringLiteral("二十")), std::optional<qint64>(20));
        QCOMPARE(parseEraYearNumeral(QStringLiteral("二十三")), std::optional<qint64>(23));
        // 零 only fills the empty tens place: 100 + 5.
        QCOMPARE(parseEraYearNumeral(QStringLiteral("一百零五")), std::optional<qint64>(105));
        QCOMPARE(parseEraYearNumeral(QStringLiteral("元")), std::optional<qint64>(1));
    }
};

QTEST_GUILESS_MAIN(TestLunarDateText)
#include "tst_lunar_date_text.moc"
