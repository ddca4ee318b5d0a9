/*
 * Pins the conversion of a year counted from an era name, such as 康熙15年, into a Gregorian year
 * and, when a lunar month and day follow, a solar date. Queries go to convertEraToSolar with one
 * fixed day as today; resultOf hands back the "result" object and errorOf the failure text, so a
 * case reads only the half it needs. The last test looks at the era table directly, because its
 * row order decides which row comes first when eras share a name.
 */
#include "tools/time_convert/era_conversion.h"
#include "tools/time_convert/era_table.h"

#include <QTest>

namespace {

const QDate today(2025, 3, 12);

// A failed conversion logs its error and comes back as a null Json, so the cause shows up in the
// test output.
Json resultOf(const char *query)
{
    const ToolResult conversion = convertEraToSolar(QString::fromUtf8(query), today);
    if (!conversion.success)
        qWarning() << conversion.error.value_or(QString());
    return conversion.success ? conversion.data->at("result") : Json();
}

QString errorOf(const char *query)
{
    return convertEraToSolar(QString::fromUtf8(query), today).error.value_or(QString());
}

}  // namespace

class TestEraConversion : public QObject
{
    Q_OBJECT
private slots:
    void eraYearsGiveTheirGregorianYear_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("eraYear");
        QTest::addColumn<int>("gregorianYear");
        // The first year of 建元 is -140, so year 3 is -140 + 3 - 1 = -138. Negative years count BCE
        // directly: -138 is 138 BCE.
        QTest::newRow("BCE era") << "建元3年" << "建元" << 3 << -138;
        QTest::newRow("Chinese numeral") << "天宝三年" << "天宝" << 3 << 744;
        // 建武 is an era name too, so the longer name has to be matched whole.
        QTest::newRow("four-character era") << "建武中元二年" << "建武中元" << 2 << 57;
        QTest::newRow("first era") << "始皇1年" << "始皇" << 1 << -221;
        QTest::newRow("two numerals after the era") << "康熙十五年" << "康熙" << 15 << 1676;
        QTest::newRow("dynasty before the era") << "清康熙15年" << "康熙" << 15 << 1676;
        QTest::newRow("元年") << "贞观元年" << "贞观" << 1 << 627;
        // 元 also stands for year one, as in the row above. Here it belongs to the name, and the
        // count is 二十: 713 + 20 - 1 = 732.
        QTest::newRow("era name ending in 元") << "开元二十年" << "开元" << 20 << 732;
        // Year 1 is -2, which makes year 2 equal -1, the year 1 BCE; there is no step through a
        // year 0 here.
        QTest::newRow("across 1 BCE to 1 CE") << "元寿2年" << "元寿" << 2 << -1;
    }
    void eraYearsGiveTheirGregorianYear()
    {
        QFETCH(QString, query);
        QFETCH(QString, era);
        QFETCH(int, eraYear);
        QFETCH(int, gregorianYear);
        const Json result = resultOf(query.toUtf8().constData());
        QCOMPARE(json::toQString(result.at("era_name")), era);
        QCOMPARE(result.at("era_year").get<int>(), eraYear);
        QCOMPARE(result.at("gregorian_year").get<int>(), gregorianYear);
        // Without a lunar month and day there is no solar date to give.
        QVERIFY(!result.contains("solar_date"));
    }

    void resultKeysComeInTheirOrder()
    {
        const ToolResult conversion = convertEraToSolar(QStringLiteral("康熙15年三月初五"), today);
        QVERIFY(conversion.success);
        // Comparing the serialized bytes pins key order and value types as well: lunar_month is a
        // string, lunar_day a number. A query without a time gets 12:00.
        QCOMPARE(json::toBytes(*conversion.data),
                 QByteArray(R"({"mode":"era_to_solar","input":"康熙15年三月初五","result":{"era_name":"康熙",)"
                            R"("era_year":15,"dynasty":"清","gregorian_year":1676,"solar_date":"1676-04-17",)"
                            R"("solar_time":"12:00","lunar_month":"3","lunar_day":5}})"));
    }

    void aSharedEraNameListsEveryRowAndUsesTheFirst()
    {
        const Json result = resultOf("建元3年");
        QCOMPARE(result.at("ambiguous").size(), size_t(3));
        QCOMPARE(json::toQString(result.at("ambiguous").at(1)), QStringLiteral("建元(东晋, 起始343年)"));
        QCOMPARE(json::toQString(result.at("used")), QStringLiteral("建元(西汉, 起始-140年)"));
        QVERIFY(!resultOf("康熙15年").contains("ambiguous"));
    }

    void aLunarDateTheCalendarRefusesLeavesANote()
    {
        // A leap month is passed on as a negative number, hence month -3 in the note. The refusal
        // costs only the solar date; the conversion still succeeds with the year.
        const Json result = resultOf("康熙15年闰三月初五");
        QVERIFY(!result.contains("solar_date"));
        QCOMPARE(json::toQString(result.at("solar_date_note")),
                 QStringLiteral("农历转换失败(wrong lunar year 1676 month -3)，已返回公历年份"));
    }

    void aYearBeyondTheEraAddsANote()
    {
        // Counting simply runs on past the era's end: 1662 + 80 - 1 = 1741. Year 61 is still
        // inside the era and gets no note.
        const Json result = resultOf("康熙80年");
        QCOMPARE(result.at("gregorian_year").get<int>(), 1741);
        QVERIFY(result.contains("era_year_note"));
        QVERIFY(!resultOf("康熙61年").contains("era_year_note"));
    }

    void unreadableAndUnknownErasFail()
    {
        const QString hint = QStringLiteral("\n请使用格式如\"康熙15年\"或\"天宝三年\"");
        // Year 0 counts as unreadable, since eras start at 1; it does not become the year before
        // the era.
        QCOMPARE(errorOf("康熙0年"), QStringLiteral("无法解析年号纪年: 康熙0年") + hint);
        QCOMPARE(errorOf("很久以前"), QStringLiteral("无法解析年号纪年: 很久以前") + hint);
        // This query parses, so the failure comes from the name lookup and carries no format hint.
        QCOMPARE(errorOf("洪宪元年"), QStringLiteral("未找到年号\"洪宪\""));
        QCOMPARE(errorOf("康熙帝15年"), QStringLiteral("未找到年号\"康熙帝\"\n您是否指的是: 康熙(清)？"));
    }

    void eraTableIsChronologicalFromQinToQing()
    {
        const auto table = eraTable();
        QCOMPARE(table.front().name, std::string_view("始皇"));
        QCOMPARE(table.back().dynasty, std::string_view("清"));
        // Equal first years are allowed, because two eras can begin in the same year.
        for (size_t i = 1; i < table.size(); ++i)
            QVERIFY(table[i - 1].firstYear <= table[i].firstYear);
    }
};

QTEST_GUILESS_MAIN(TestEraConversion)
#include "tst_era_conversion.moc"
