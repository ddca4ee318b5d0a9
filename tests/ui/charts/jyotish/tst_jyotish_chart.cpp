// The Jyotish chart object as the views read it: the language rule, the
// name and sign fallbacks, degrees and tokens, the selector's chips, the
// timeline's shares, house numbers, and the all-vargas page's grid and SAV
// shading.
#include "sample_charts.h"

#include "app/texts/app_locale.h"
#include "ui/charts/jyotish/jyotish_chart.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/charts/jyotish/sav_table.h"
#include "ui/charts/jyotish/south_indian_chart.h"
#include "ui/charts/jyotish/varga_selector.h"
#include "ui/charts/jyotish/varga_tile_grid.h"

#include <QTest>

// Lets the enum travel through addColumn and QFETCH, which store their values in QVariant. The
// macro has to stand at file scope, outside any namespace.
Q_DECLARE_METATYPE(JyotishLanguage)
Q_DECLARE_METATYPE(SavShade)

namespace {

// Sends the text through the same reader as a real chart, so these tests cover the reading as well
// as the helper they name.
JyotishChart chartOf(const char *json)
{
    return readJyotishChart(Json::parse(json));
}

// The planets with their degrees in `key` of a chart whose Sun stands at
// 25.4 degrees, retrograde, and whose Moon stands at 29.7.
const char *const kTwoPlanets = R"({"planets": [{"k": "Su", "deg": 25.4, "retro": true}, {"k": "Mo", "deg": 29.7},
    {"k": "Ma", "deg": -1.5}], "vargas": {"D1": {"p": {"Su": 0, "Mo": 1}}, "D9": {"p": {"Su": 3}},
    "D10": {"pd": {"Su": 12.9}}, "D0": {}, "Dx": {}}})";

}  // namespace

class TestJyotishChart : public QObject
{
    Q_OBJECT
private slots:
    // Within Chinese either the Hant script or one of the regions TW, HK and MO is enough for the
    // traditional form. Languages other than Chinese get English.
    void languageFollowsLanguageScriptAndRegion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("region");
        QTest::addColumn<JyotishLanguage>("expected");
        const auto traditional = JyotishLanguage::traditionalChinese;
        QTest::newRow("zh_TW") << "zh" << "" << "TW" << traditional;
        QTest::newRow("zh_HK") << "zh" << "" << "HK" << traditional;
        QTest::newRow("zh_MO") << "zh" << "" << "MO" << traditional;
        QTest::newRow("zh_Hant") << "zh" << "Hant" << "" << traditional;
        QTest::newRow("zh_hant_cn, cases ignored") << "ZH" << "hant" << "cn" << traditional;
        QTest::newRow("zh_CN") << "zh" << "" << "CN" << JyotishLanguage::chinese;
        QTest::newRow("zh") << "zh" << "" << "" << JyotishLanguage::chinese;
        // The region decides even against an explicit Hans script.
        QTest::newRow("zh_Hans_TW is still traditional by region") << "zh" << "Hans" << "TW" << traditional;
        QTest::newRow("ja") << "ja" << "" << "JP" << JyotishLanguage::english;
        QTest::newRow("ko") << "ko" << "" << "" << JyotishLanguage::english;
        // The region counts only together with Chinese; English in TW stays English.
        QTest::newRow("en") << "en" << "" << "TW" << JyotishLanguage::english;
    }
    void languageFollowsLanguageScriptAndRegion()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, region);
        QFETCH(JyotishLanguage, expected);
        QCOMPARE(jyotishLanguage(AppLocale(language, script, region)), expected);
    }

    // The search goes name by name: traditional, then simplified, then English, then the key
    // itself. Su is in all three maps, Mo lacks the traditional one, Ma has only English, and Ke
    // is in none, so each planet stops one step later.
    void namesFallBackLanguageByLanguageToTheKey()
    {
        const JyotishChart chart = chartOf(R"({"dict": {"planetZhHant": {"Su": "太陽"}, "planetZh": {"Su": "太阳",
            "Mo": "月亮"}, "planetEn": {"Su": "Sun", "Mo": "Moon", "Ma": "Mars"}}})");
        const JyotishNameMaps &maps = chart.dict.planets;
        const auto hant = JyotishLanguage::traditionalChinese;
        QCOMPARE(jyotishName(maps, "Su", hant), QStringLiteral("太陽"));
        QCOMPARE(jyotishName(maps, "Mo", hant), QStringLiteral("月亮"));
        QCOMPARE(jyotishName(maps, "Ma", hant), QStringLiteral("Mars"));
        QCOMPARE(jyotishName(maps, "Ke", hant), QStringLiteral("Ke"));
        // For simplified Chinese the search starts at its own map, so the traditional name of Su
        // is not used.
        QCOMPARE(jyotishName(maps, "Su", JyotishLanguage::chinese), QStringLiteral("太阳"));
        QCOMPARE(jyotishName(maps, "Ma", JyotishLanguage::chinese), QStringLiteral("Mars"));
        QCOMPARE(jyotishName(maps, "Mo", JyotishLanguage::english), QStringLiteral("Moon"));
        QCOMPARE(jyotishName(maps, "Ke", JyotishLanguage::english), QStringLiteral("Ke"));
        // With no maps at all the key is still shown, so a label doesn't turn out blank.
        const JyotishChart bare = chartOf(R"({"dict": {}})");
        QCOMPARE(jyotishName(bare.dict.vargas, "D9", hant), QStringLiteral("D9"));
    }

    // Signs fall back by whole list, unlike the planet names. With no traditional list the
    // simplified one is taken, and its gaps are not filled from English.
    void signListsAreTakenWholeAndShortOnesGiveTheIndex()
    {
        const JyotishChart chart = chartOf(R"({"dict": {"signZh": ["白羊", "金牛"], "signEn": ["Aries", "Taurus",
            "Gemini"]}})");
        const QStringList traditional = jyotishSignNames(chart.dict.signs, JyotishLanguage::traditionalChinese);
        QCOMPARE(traditional, (QStringList{"白羊", "金牛"}));
        // The chosen list has two entries, so index 2 gives "2" although the English list has
        // Gemini there.
        QCOMPARE(jyotishSignName(traditional, 2), QStringLiteral("2"));
        QCOMPARE(jyotishSignName(jyotishSignNames(chart.dict.signs, JyotishLanguage::english), 2),
                 QStringLiteral("Gemini"));
        const QStringList twelve = jyotishSignNames(readJyotishChart(sampleChart("jyotish_chart")).dict.signs,
                                                    JyotishLanguage::english);
        QCOMPARE(twelve.size(), 12);
        // Twelve signs run from 0 to 11, so 12 is the first index outside and comes back as a
        // number.
        QCOMPARE(jyotishSignName(twelve, 12), QStringLiteral("12"));
        QCOMPARE(jyotishSignNames(chartOf("{}").dict.signs, JyotishLanguage::chinese), QStringList());
    }

    void divisionNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("division");  // 0 for none
        // D1 is the natal chart itself, with nothing to scale, so it has no division although its
        // key has the usual form.
        QTest::newRow("D1 has none") << "D1" << 0;
        QTest::newRow("D0 has none") << "D0" << 0;
        QTest::newRow("D9") << "D9" << 9;
        QTest::newRow("D60") << "D60" << 60;
        QTest::newRow("lower case") << "d9" << 0;
        QTest::newRow("other key") << "Dx" << 0;
        // The part after the D must be digits alone; a plain number parser would accept the plus
        // sign and return 9.
        QTest::newRow("signed") << "D+9" << 0;
    }
    void divisionNumbers()
    {
        QFETCH(QString, key);
        QFETCH(int, division);
        QCOMPARE(vargaDivision(key).value_or(0), division);
    }

    // A degree is the whole degrees completed: 29.7 is 29 (30 would be the
    // next sign), 25.4 in D9 is 228.6 mod 30 = 18.6, so 18.
    void degreesAreTheWholeDegreesCompleted_data()
    {
        QTest::addColumn<QString>("varga");
        QTest::addColumn<QString>("planet");
        QTest::addColumn<QString>("token");
        // The token is the planet key, the whole degrees and an R when the planet is retrograde.
        QTest::newRow("natal keeps its degree") << "D1" << "Su" << "Su25R";
        QTest::newRow("29.7 is 29") << "D1" << "Mo" << "Mo29";
        // -1.5 is first brought into 0 to 30, giving 28.5, and then cut to 28. Cutting first would
        // give a different degree.
        QTest::newRow("negative wraps") << "D1" << "Ma" << "Ma28";
        QTest::newRow("D9 scales: Su18R") << "D9" << "Su" << "Su18R";
        // D0 has no division, so the natal 25.4 is used as it is instead of being multiplied by 0.
        QTest::newRow("D0 is not scaled") << "D0" << "Su" << "Su25R";
        QTest::newRow("a key of another form is not scaled") << "Dx" << "Mo" << "Mo29";
        // A degree listed under "pd" wins over scaling: 12.9 is cut to 12, while 25.4 times 10 is
        // 254, which would give 14.
        QTest::newRow("pd is cut too") << "D10" << "Su" << "Su12R";
        // Without a degree the token is the bare key, not the key with a 0.
        QTest::newRow("a planet not in planets has no degree") << "D9" << "Ke" << "Ke";
        // The scaling needs only the key: 29.7 times 3 is 89.1, less 60 is 29.1, so 29.
        QTest::newRow("a varga that is missing still scales") << "D3" << "Mo" << "Mo29";
    }
    void degreesAreTheWholeDegreesCompleted()
    {
        QFETCH(QString, varga);
        QFETCH(QString, planet);
        QFETCH(QString, token);
        QCOMPARE(jyotishToken(chartOf(kTwoPlanets), varga, planet, DegreeSource::perPlanet), token);
    }

    // With vargaDegreesOnly a planet missing from "pd" gets no degree once the varga has such a
    // map. With perPlanet the gap is filled by scaling the natal degree. Su has an entry, Mo has
    // none, and Ma has one that is no number.
    void pdIsAllOrNothingInTheChatButPerPlanetOnThePage()
    {
        const JyotishChart chart = chartOf(R"({"planets": [{"k": "Su", "deg": 10}, {"k": "Mo", "deg": 20},
            {"k": "Ma", "deg": 5}], "vargas": {"D9": {"p": {"Su": 0, "Mo": 0, "Ma": 0},
            "pd": {"Su": 3.99, "Ma": "x"}}}})");
        QCOMPARE(jyotishToken(chart, "D9", "Su", DegreeSource::vargaDegreesOnly), QStringLiteral("Su3"));
        QCOMPARE(jyotishToken(chart, "D9", "Mo", DegreeSource::vargaDegreesOnly), QStringLiteral("Mo"));
        QCOMPARE(jyotishToken(chart, "D9", "Ma", DegreeSource::vargaDegreesOnly), QStringLiteral("Ma"));
        QCOMPARE(jyotishToken(chart, "D9", "Su", DegreeSource::perPlanet), QStringLiteral("Su3"));
        QCOMPARE(jyotishToken(chart, "D9", "Mo", DegreeSource::perPlanet), QStringLiteral("Mo0"));  // 180 mod 30
        // The text "x" counts as missing, so Ma is scaled: 5 times 9 is 45, less 30 is 15.
        QCOMPARE(jyotishToken(chart, "D9", "Ma", DegreeSource::perPlanet), QStringLiteral("Ma15"));

        const SouthIndianChart chat = chatSouthIndianChart(chart, "D9", JyotishLanguage::english);
        // The three planets stand in sign 0. The chat chart shows the degrees of vargaDegreesOnly,
        // the page chart those of perPlanet.
        QCOMPARE(chat.tokens[0], (QStringList{"Su3", "Mo", "Ma"}));
        const SouthIndianChart page = pageSouthIndianChart(chart, "D9", false);
        QCOMPARE(page.tokens[0], (QStringList{"Su3", "Mo0", "Ma15"}));
    }

    // The signs are given in awkward forms on purpose: 2.9 is cut to 2, the text "3" reads as 3,
    // null places nothing, and 12 is outside 0 to 11.
    void chartsPlacePlanetsBySignAndKeepTheServersOrderOnThePage()
    {
        const JyotishChart chart = chartOf(R"({"asc": 4, "vargas": {"D1": {"p": {"Ke": 2, "Xx": 2, "Su": 2,
            "Mo": null, "Ma": "3", "Me": 12, "Ju": 2.9}}, "D9": {"asc": 7, "p": {}}}})");
        const SouthIndianChart chat = chatSouthIndianChart(chart, "D1", JyotishLanguage::english);
        // D1 has no ascendant of its own here, so the chat chart takes the natal one.
        QCOMPARE(chat.asc, 4);
        // The chat chart puts the planets in its own fixed order and leaves out the unknown key
        // Xx.
        QCOMPARE(chat.tokens[2], (QStringList{"Su", "Ju", "Ke"}));
        QCOMPARE(chat.tokens[3], QStringList{"Ma"});
        // Me with sign 12 must not wrap round to 0 either, or this cell would hold it.
        QVERIFY(chat.tokens[0].isEmpty());  // a null sign places the Moon nowhere
        const SouthIndianChart page = pageSouthIndianChart(chart, "D1", false);
        QCOMPARE(page.asc, 0);  // no fallback to the natal ascendant on the page
        // The page keeps the order of the JSON and also shows the unknown key.
        QCOMPARE(page.tokens[2], (QStringList{"Ke", "Xx", "Su", "Ju"}));
        // An ascendant given in the varga itself comes before the natal 4.
        QCOMPARE(chatSouthIndianChart(chart, "D9", JyotishLanguage::english).asc, 7);
        // A varga that isn't in the data still gives a chart with its key and, in the chat, the
        // natal ascendant, so the caller needs no special case.
        const SouthIndianChart missing = chatSouthIndianChart(chart, "D30", JyotishLanguage::english);
        QCOMPARE(missing.asc, 4);
        QCOMPARE(missing.key, QStringLiteral("D30"));
        QCOMPARE(pageSouthIndianChart(chart, "D30", false).asc, 0);
    }

    void theCentreShowsTheAscendantsDegreeInD1Only()
    {
        const JyotishChart chart = chartOf(R"({"asc": 1, "asc_deg": 15.27, "vargas": {"D1": {}, "D9": {"asc": 1}},
            "dict": {"signEn": ["Aries", "Taurus"]}})");
        // The ascendant's degree is rounded to one decimal, 15.27 to 15.3, unlike the planet
        // tokens, which are cut to whole degrees.
        QCOMPARE(chatSouthIndianChart(chart, "D1", JyotishLanguage::english).centreSign, QStringLiteral("Taurus 15.3°"));
        // D9 has the same ascendant sign, but asc_deg belongs to the natal chart, so only the name
        // is shown.
        QCOMPARE(chatSouthIndianChart(chart, "D9", JyotishLanguage::english).centreSign, QStringLiteral("Taurus"));
        QCOMPARE(chatSouthIndianChart(chart, "D1", JyotishLanguage::chinese).centreLabel, QStringLiteral("上升"));
        QCOMPARE(chatSouthIndianChart(chart, "D1", JyotishLanguage::english).centreLabel, QStringLiteral("Lagna"));
    }

    void pageLabelsAreTheFirstTwoCharacters()
    {
        const JyotishChart chart = readJyotishChart(sampleChart("jyotish_chart"));
        const SouthIndianChart english = pageSouthIndianChart(chart, "D1", false);
        QCOMPARE(english.signLabels[0], QStringLiteral("Ar"));
        QCOMPARE(english.signLabels[8], QStringLiteral("Sa"));
        QCOMPARE(pageSouthIndianChart(chart, "D1", true).signLabels[2], QStringLiteral("双子"));
        // With no sign list the label stays empty; the index that jyotishSignName would give is
        // not used here.
        QVERIFY(pageSouthIndianChart(chartOf("{}"), "D1", true).signLabels[0].isEmpty());
    }

    // The signs run clockwise round the edge of a 4 by 4 grid, with row and column as arguments.
    // The top row holds 11, 0, 1, 2, the right side goes down to 5, the bottom row runs back to 8,
    // and the left side climbs through 9 and 10.
    void signsStayInTheirFixedCells()
    {
        QCOMPARE(southIndianSign(0, 0), 11);
        QCOMPARE(southIndianSign(0, 1), 0);
        QCOMPARE(southIndianSign(1, 3), 3);
        QCOMPARE(southIndianSign(3, 3), 5);
        QCOMPARE(southIndianSign(3, 0), 8);
        // The four cells in the middle belong to no sign; -1 marks them.
        QCOMPARE(southIndianSign(1, 1), -1);
        // A side of 400 gives cells of 100. Sign 0 lies in row 0, column 1, so its x is 100; this
        // must agree with southIndianSign above.
        QCOMPARE(southIndianCell(0, 400), QRectF(100, 0, 100, 100));
        // Sign 9 is in row 2, column 0, hence y is 200.
        QCOMPARE(southIndianCell(9, 400), QRectF(0, 200, 100, 100));
    }

    void housesCountFromTheAscendant_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("asc");
        QTest::addColumn<int>("house");
        QTest::newRow("the ascendant is 1") << 4 << 4 << 1;
        // Both numbers start at 0 and houses at 1: 3 less 4 is -1, which wraps to 11 and becomes
        // house 12.
        QTest::newRow("the sign before it is 12") << 3 << 4 << 12;
        // 0 less 10 is -10, which wraps to 2 and becomes house 3.
        QTest::newRow("wrapping past Pisces") << 0 << 10 << 3;
        QTest::newRow("Aries ascendant, Pisces") << 11 << 0 << 12;
    }
    void housesCountFromTheAscendant()
    {
        QFETCH(int, sign);
        QFETCH(int, asc);
        QFETCH(int, house);
        QCOMPARE(houseNumber(sign, asc), house);
    }

    // Four and five are the two sides of the step, so moving the limit by one planet fails here.
    void chatTokensShrinkFromTheFifthPlanet()
    {
        QCOMPARE(chatTokenSize(4), 12.0);
        QCOMPARE(chatTokenSize(5), 10.5);
    }

    // The quick keys come first in the order D1, D9, D10, D2, whatever the order of the input. The
    // other keys follow as given while there is room, and `more` tells whether some key got no
    // chip.
    void everyDKeyIsReachable_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("more");
        QTest::newRow("four quick keys, no More")
            << QStringList{"D1", "D2", "D9", "D10"} << QStringList{"D1", "D9", "D10", "D2"} << false;
        // D3 finds the four places taken by quick keys, so it is reachable only through More.
        QTest::newRow("a fifth key adds More")
            << QStringList{"D1", "D2", "D3", "D9", "D10"} << QStringList{"D1", "D9", "D10", "D2"} << true;
        QTest::newRow("D1 and D3 are two chips") << QStringList{"D1", "D3"} << QStringList{"D1", "D3"} << false;
        // Quick keys that the chart lacks leave no gap; D3 and D12 move up.
        QTest::newRow("others follow the quick keys")
            << QStringList{"D3", "D9", "D12"} << QStringList{"D9", "D3", "D12"} << false;
        QTest::newRow("no vargas") << QStringList{} << QStringList{} << false;
    }
    void everyDKeyIsReachable()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, chips);
        QFETCH(bool, more);
        const VargaChips got = vargaChips(keys);
        QCOMPARE(got.keys, chips);
        QCOMPARE(got.more, more);
    }

    void dKeysAreOrderedByTheirNumber()
    {
        const JyotishChart chart = chartOf(R"({"vargas": {"D10": {}, "D2": {}, "Dx": {}, "D60": {}, "D1": {},
            "d3": {}, "D9": {}}})");
        // The order is by number: sorted as text, D10 would come before D2. Dx and the lower case
        // d3 are dropped, while D1 stays although vargaDivision gives nothing for it.
        QCOMPARE(jyotishDKeys(chart), (QStringList{"D1", "D2", "D9", "D10", "D60"}));
        QCOMPARE(jyotishDKeys(readJyotishChart(sampleChart("jyotish_chart"))).size(), 19);
    }

    void sheetHeadersInThreeForms()
    {
        QCOMPARE(vargaSheetHeader(19, JyotishLanguage::traditionalChinese), QStringLiteral("全部 19 個分盤"));
        QCOMPARE(vargaSheetHeader(19, JyotishLanguage::chinese), QStringLiteral("全部 19 个分盘"));
        // The count comes from the caller and is not fixed at 19.
        QCOMPARE(vargaSheetHeader(5, JyotishLanguage::english), QStringLiteral("All 5 divisional charts"));
    }

    void timelineSharesFollowTheYears()
    {
        const JyotishChart chart = readJyotishChart(sampleChart("jyotish_chart"));
        const QList<JyotishPeriod> &timeline = chart.dasha.timeline;
        QStringList labelled;
        QStringList bare;
        for (const JyotishPeriod &period : timeline)
            (timelineLabelled(period) ? labelled : bare) << period.lord;
        // Whether a period has room for its label depends on its own length: 10 years (Mo) is
        // enough, 7 years (Ke and Ma) is not.
        QCOMPARE(labelled, (QStringList{"Ve", "Mo", "Ra", "Ju", "Sa", "Me"}));
        QCOMPARE(bare, (QStringList{"Ke", "Su", "Ma"}));
        // 120 years in all: Ke 7 → 58, Ve 20 → 167.
        QCOMPARE(timelineFlex(timeline), (QList<int>{58, 167, 50, 83, 58, 150, 133, 158, 142}));

        const JyotishChart bareYears = chartOf(R"({"dasha": {"timeline": [{"l": "Ke"}, {"l": "Ve"}, {"l": "Su"}]}})");
        // Without years the total is 0 and can't be divided by, so the periods get equal weights.
        QCOMPARE(timelineFlex(bareYears.dasha.timeline), (QList<int>{1, 1, 1}));
        for (const JyotishPeriod &period : bareYears.dasha.timeline)
            QVERIFY(!timelineLabelled(period));
        // The share of 0.1 in 1000.1 years rounds to 0 and is raised to 1; a stretch of 0 would
        // give that period no share of the bar.
        QCOMPARE(timelineFlex(chartOf(R"({"dasha": {"timeline": [{"y": 1000}, {"y": 0.1}]}})").dasha.timeline),
                 (QList<int>{1000, 1}));
    }

    // The lord named in "md" picks the period. Dates matter only when that lord is listed more
    // than once, and if they don't help, the first match is taken.
    void oneCurrentPeriodIsMarked_data()
    {
        QTest::addColumn<QString>("timeline");
        QTest::addColumn<int>("current");
        // The only Ve period ended in 2017, before the day asked about, and is marked all the
        // same.
        QTest::newRow("by lord, dates in the past")
            << R"([{"l": "Ke", "s": "1990-01-01", "e": "1997-01-01"}, {"l": "Ve", "s": "1997-01-01",
                  "e": "2017-01-01"}])" << 1;
        QTest::newRow("a lord listed twice: the one holding today")
            << R"([{"l": "Ve", "s": "1900-01-01", "e": "1920-01-01"}, {"l": "Su"},
                  {"l": "Ve", "s": "2020-01-01", "e": "2040-01-01"}])" << 2;
        // The text "x" is no date and the last entry has none, so neither holds today and index 1
        // wins as the first match.
        QTest::newRow("a lord listed twice without dates: the first")
            << R"([{"l": "Su"}, {"l": "Ve", "s": "x"}, {"l": "Ve"}])" << 1;
        // -1 means that no period is marked.
        QTest::newRow("no such lord") << R"([{"l": "Su"}])" << -1;
    }
    void oneCurrentPeriodIsMarked()
    {
        QFETCH(QString, timeline);
        QFETCH(int, current);
        // The row holds only the list; it is set into a complete chart whose current lord is Ve.
        const JyotishChart chart =
            readJyotishChart(Json::parse(R"({"dasha": {"md": {"l": "Ve"}, "timeline": )" + timeline.toStdString() + "}}"));
        // The day is passed in, so the result doesn't change with the clock of the machine.
        QCOMPARE(currentPeriodIndex(chart.dasha, QDate(2026, 12, 31)), current);
    }

    // The rows stand on the limits of 480, 760, 1100 and 1500 pixels. The limit itself already
    // belongs to the wider layout.
    void pageColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("479") << 479 << 1;
        QTest::newRow("480") << 480 << 2;
        QTest::newRow("760") << 760 << 3;
        QTest::newRow("1099") << 1099 << 3;
        QTest::newRow("1100") << 1100 << 4;
        QTest::newRow("1499") << 1499 << 4;
        QTest::newRow("1500") << 1500 << 5;
    }
    void pageColumnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(vargaGridColumns(width), columns);
    }

    void tilesAndTheirFontsAt760()
    {
        const qreal tile = vargaTileWidth(760, vargaGridColumns(760));
        // Three tiles of 244 take 732 of the 760 pixels, which leaves 28 for spacing.
        QCOMPARE(tile, 244.0);
        // The fonts follow the side of one sign cell, a quarter of the tile, here 61 pixels.
        const TileFonts fonts = vargaTileFonts(tile / 4);
        QCOMPARE(fonts.sign, 9.0);
        QCOMPARE(fonts.planet, 10.0);
        // 45.9 and 86 are a small and a large cell, which get a smaller sign font and a larger
        // planet font than the 61 pixel one.
        QCOMPARE(vargaTileFonts(45.9).sign, 8.0);
        QCOMPARE(vargaTileFonts(86).planet, 12.0);
    }

    void pageKeysDefaultToTheNineteen()
    {
        const QStringList keys = allVargaKeys(chartOf("{}"));
        QCOMPARE(keys.size(), 19);
        QCOMPARE(keys.first(), QStringLiteral("D1"));
        QCOMPARE(keys.last(), QStringLiteral("D60"));
        // A list sent with the chart replaces the default as a whole and is not filtered: X stays,
        // although jyotishDKeys would drop a key of that form.
        QCOMPARE(allVargaKeys(chartOf(R"({"dict": {"vargaKeys": ["D9", "X"]}})")), (QStringList{"D9", "X"}));
    }

    // The shade follows where the points lie between lowest and highest. 27 in 20 to 30 is 0.7 of
    // the way and strong, 26 is 0.6 and middle, 22 is 0.2 and weak.
    void savShades_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<SavShade>("shade");
        QTest::newRow("27 of 20…30 is strong") << 27 << 20 << 30 << SavShade::strong;
        QTest::newRow("26 of 20…30 is middle") << 26 << 20 << 30 << SavShade::middle;
        QTest::newRow("22 of 20…30 is weak") << 22 << 20 << 30 << SavShade::weak;
        // With lowest and highest equal there is no spread to divide by, and the result must still
        // be a shade.
        QTest::newRow("all equal are weak") << 28 << 28 << 28 << SavShade::weak;
        // 70 of 99 is about 0.71 and strong; measured against the full 200 it would be 0.35.
        QTest::newRow("a spread above 99 counts 99") << 70 << 0 << 200 << SavShade::strong;
    }
    void savShades()
    {
        QFETCH(int, points);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(SavShade, shade);
        QCOMPARE(savShade(points, lowest, highest), shade);
    }

    void savFootersAndTheTwelveDrawn()
    {
        QCOMPARE(savFooter(20, 30, true), QStringLiteral("最低 20 · 最高 30"));
        QCOMPARE(savFooter(20, 30, false), QStringLiteral("min 20 · max 30"));
        const JyotishChart chart = chartOf(R"({"sav": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99, "x"]})");
        // The reader keeps all 14 entries, including the text. Cutting the list to twelve is left
        // to savPoints.
        QCOMPARE(chart.sav.size(), 14);
        QCOMPARE(savPoints(chart.sav).size(), 12);
        SavTable table(chart.sav, false);
        // The highest value comes from the twelve drawn entries; the 99 in thirteenth place must
        // not count, or it would shift the shades.
        QCOMPARE(table.highest().value_or(0), 12);
        QCOMPARE(savHouseLabel(8, true), QStringLiteral("疾2"));
        QCOMPARE(savHouseLabel(8, false), QStringLiteral("8"));
    }

    void labelsOfThePageTables()
    {
        QCOMPARE(dignityLabel("exalted", true), QStringLiteral("庙"));
        QCOMPARE(dignityLabel("own", false), QStringLiteral("Own"));
        // Unknown keys are treated differently: a dignity or karaka without a label gives an empty
        // string, but a yoga level is shown as it was sent.
        QCOMPARE(dignityLabel("neutral", false), QString());
        QCOMPARE(karakaLabel("AmK", false), QStringLiteral("Amatya"));
        QCOMPARE(karakaLabel("XK", true), QString());
        QCOMPARE(yogaLevelLabel("strong", true), QStringLiteral("强"));
        QCOMPARE(yogaLevelLabel("extreme", true), QStringLiteral("extreme"));
    }

    // Nearly each field here holds the wrong kind of JSON. One bad field falls back to its default
    // and must not spoil the reading of the others.
    void valuesOfAnotherKindReadAsDefaults()
    {
        const JyotishChart chart = chartOf(R"({"planets": {"k": "Su"}, "vargas": [1], "asc": "x", "dasha": "Ve",
            "nak": [], "sav": 3, "karakas": [7, {"k": "AK"}], "yogas": [{"n": 1, "lv": true}], "dict": {"signZh": "白羊",
            "planetZh": ["太阳"]}})");
        // `empty` tells of a chart with no content at all, so data that can't be used still counts
        // as a chart.
        QVERIFY(!chart.empty);
        QVERIFY(chart.planets.isEmpty());
        QVERIFY(chart.vargas.isEmpty());
        QCOMPARE(chart.asc, 0);
        QVERIFY(chart.dasha.timeline.isEmpty());
        QVERIFY(!chart.nakshatra);
        QVERIFY(chart.sav.isEmpty());
        // The 7 is no map and is dropped, while the entry after it is kept.
        QCOMPARE(chart.karakas.size(), 1);
        // Numbers and booleans are scalars and read as their text, so they aren't lost like a list
        // or a map.
        QCOMPARE(chart.yogas.first().name, QStringLiteral("1"));
        QCOMPARE(chart.yogas.first().level, QStringLiteral("true"));
        // The names must come as a list, so a single text leaves the Chinese signs unset and open
        // to the fallback to another language.
        QVERIFY(!chart.dict.signs.zh);
        QVERIFY(chartOf("{}").empty);
    }
};

QTEST_MAIN(TestJyotishChart)
#include "tst_jyotish_chart.moc"
