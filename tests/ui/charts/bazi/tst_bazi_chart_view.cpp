/*
 * Builds small bazi charts from JSON text and checks them at three depths: the BaziChart that
 * readBaziChart returns, the cell texts and geometry of BaziTable, and the widgets and pixels of
 * BaziChartView. Data-driven slots take their rows from the _data slot of the same name, and most
 * of them splice a row's JSON fragment into a larger document before reading it. Child widgets are
 * found by type or object name, so renaming those breaks the checks. The text scale factor is
 * state shared by the whole process, and cleanup() puts it back between tests.
 */
#include "chart_view_probe.h"
#include "image_probe.h"
#include "sample_charts.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/bazi/bazi_chart.h"
#include "ui/charts/bazi/bazi_chart_view.h"
#include "ui/charts/bazi/bazi_table.h"
#include "ui/charts/common/chart_label.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

const QColor kStarBlue(0x15, 0x65, 0xC0);

// Both arguments are raw JSON. Extra lands after the pillars value and before the closing brace,
// so a non-empty one must bring its own leading comma, as in `, "胎元": "壬申"`.
Json chartWith(const char *pillars, const char *extra = "")
{
    return Json::parse(std::string(R"({"header": {"性别": "女"}, "pillars": )") + pillars + extra + "}");
}

}  // namespace

class TestBaziChartView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and data row, also after a failed check has
    // returned early, so a doubled scale can't leak into the next measurement.
    void cleanup() { TextScale::setFactorForTests(0); }

    void pillarsComeInListOrOlderMapForm_data()
    {
        QTest::addColumn<QString>("pillars");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("three") << R"([{"label": "年柱"}, {"label": "月柱"}, {"label": "日柱"}])"
                               << QStringList{"年柱", "月柱", "日柱"};
        // A list longer than four is cut at the end: labels 1 to 4 stay and 5 is dropped.
        QTest::newRow("five draw four") << R"([{"label": "1"}, {"label": "2"}, {"label": "3"}, {"label": "4"},
            {"label": "5"}])" << QStringList{"1", "2", "3", "4"};
        // The map form takes its labels from the keys. 日柱 is expected first although the text
        // lists 时柱 first, and the unknown key 其他 adds no pillar.
        QTest::newRow("map: day and hour only")
            << R"({"时柱": {"天干": "甲"}, "日柱": {"天干": "丙"}, "其他": {}})" << QStringList{"日柱", "时柱"};
        QTest::newRow("map: a value that is no map is skipped")
            << R"({"年柱": "庚午", "月柱": {}})" << QStringList{"月柱"};
        // Unknown keys, plain text and an empty list still give a chart, just one with no pillars;
        // the test checks that the optional is set before it looks at the labels.
        QTest::newRow("map keyed in english is neither form")
            << R"({"year": "庚午", "month": "辛巳"})" << QStringList{};
        QTest::newRow("text") << R"("庚午 辛巳")" << QStringList{};
        QTest::newRow("empty list") << "[]" << QStringList{};
    }
    void pillarsComeInListOrOlderMapForm()
    {
        QFETCH(QString, pillars);
        QFETCH(QStringList, labels);
        // The temporary from toUtf8() lives until the end of this full expression, long enough for
        // chartWith to copy the characters.
        const std::optional<BaziChart> chart = readBaziChart(chartWith(pillars.toUtf8().constData()));
        QVERIFY(chart);
        QStringList read;
        for (const BaziPillar &pillar : chart->pillars)
            read << pillar.label;
        QCOMPARE(read, labels);
    }

    void olderFormTakesChineseKeysFirst()
    {
        // Where a field has both a Chinese and an English key, the English one holds "x", so
        // reading the wrong key shows up at once. Fields such as zhi and xunKong have just the
        // English key here and must still be read.
        const auto chart = readBaziChart(chartWith(R"({"日柱": {"天干": "丙", "gan": "x", "十神": "元男",
            "zhi": "寅", "藏干": ["甲", "丙"], "hideGan": ["x"], "纳音": "炉中火", "xunKong": "戌亥",
            "shenSha": ["天乙"]}})"));
        // The day pillar sits at index 0 because it is the one pillar given; absent pillars leave
        // no gap in the list.
        const BaziPillar &day = chart->pillars.at(0);
        QCOMPARE(day.gan, QStringLiteral("丙"));
        QCOMPARE(day.ganShiShen, QStringLiteral("元男"));
        QCOMPARE(day.zhi, QStringLiteral("寅"));
        QCOMPARE(day.hideGan, (QStringList{"甲", "丙"}));
        QCOMPARE(day.naYin, QStringLiteral("炉中火"));
        QCOMPARE(day.xunKong, QStringLiteral("戌亥"));
        QCOMPARE(day.shenSha, QStringList{QStringLiteral("天乙")});
    }

    // An empty hidden gods or growth cell shows a dash, while empty hidden stems, naYin and void
    // branches stay blank. Lists are joined with one space, so 丁 and 己 become "丁 己".
    void emptyFieldsShowADashOnlyWhereTheTableSays()
    {
        const BaziPillar empty;
        QCOMPARE(baziCellText(empty, BaziRow::hiddenStems), QString());
        QCOMPARE(baziCellText(empty, BaziRow::hiddenGods), QStringLiteral("—"));
        QCOMPARE(baziCellText(empty, BaziRow::growth), QStringLiteral("—"));
        QCOMPARE(baziCellText(empty, BaziRow::naYin), QString());
        QCOMPARE(baziCellText(empty, BaziRow::voidBranches), QString());
        BaziPillar full;
        full.hideGan = QStringList{"丁", "己"};
        full.hideShiShen = QStringList{"劫财", "伤官"};
        full.diShi = QStringLiteral("沐浴");
        QCOMPARE(baziCellText(full, BaziRow::hiddenStems), QStringLiteral("丁 己"));
        QCOMPARE(baziCellText(full, BaziRow::hiddenGods), QStringLiteral("劫财 伤官"));
        QCOMPARE(baziCellText(full, BaziRow::growth), QStringLiteral("沐浴"));
    }

    void headCellAndHeaderLinesFollowTheSex_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("headCell");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("male") << R"({"性别": "男"})" << "乾\n造" << QStringList{"男命"};
        QTest::newRow("female") << R"({"性别": "女"})" << "坤\n造" << QStringList{"女命"};
        QTest::newRow("missing is neutral") << R"({})" << "命\n造" << QStringList{};
        QTest::newRow("null is missing") << R"({"性别": null})" << "命\n造" << QStringList{};
        // A sex other than 男 or 女 keeps the neutral head cell, but its text still gets 命 appended
        // as a header line: 未知 gives 未知命.
        QTest::newRow("other text") << R"({"性别": "未知"})" << "命\n造" << QStringList{"未知命"};
        // The lines follow a fixed order, not that of the JSON, and the number 1990 is turned into
        // text.
        QTest::newRow("all lines in order")
            << R"({"真太阳时": "11:48", "性别": "男", "起运时间": "1997年", "农历": "四月初七", "公历": 1990})"
            << "乾\n造" << QStringList{"公历：1990", "农历：四月初七", "起运：1997年", "男命", "真太阳时：11:48"};
    }
    void headCellAndHeaderLinesFollowTheSex()
    {
        QFETCH(QString, header);
        QFETCH(QString, headCell);
        QFETCH(QStringList, lines);
        const auto chart = readBaziChart(
            Json::parse(R"({"pillars": [{}], "header": )" + header.toStdString() + "}"));
        QCOMPARE(chart->headCell, headCell);
        QCOMPARE(chart->headerLines, lines);
    }

    void extraPillarsNeedAText_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("conception alone") << R"(, "胎元": "壬申")" << QStringList{"胎元：壬申"};
        QTest::newRow("only empty texts") << R"(, "命宫": "", "身宫": null)" << QStringList{};
        QTest::newRow("in fixed order") << R"(, "胎息": "辛亥", "命宫": "壬午")" << QStringList{"命宫：壬午", "胎息：辛亥"};
    }
    // Checks the same lines twice, first as parsed and then as label texts below the widget named
    // BaziExtraPillars, so reader and view can't drift apart. Empty and null values give no line.
    void extraPillarsNeedAText()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, lines);
        const Json data = chartWith("[{}]", extra.toUtf8().constData());
        QCOMPARE(readBaziChart(data)->extraLines, lines);
        BaziChartView view(data);
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("BaziExtraPillars"))), lines);
    }

    void aChartWithoutPillarsTakesNoSpace()
    {
        BaziChartView view(Json::parse(R"({"header": {"公历": "1990"}, "pillars": [], "胎元": "壬申"})"));
        // An invalid hint of (-1, -1) is raised to (0, 0) here, so both an invalid and a zero size
        // hint pass.
        QCOMPARE(view.sizeHint().expandedTo(QSize(0, 0)), QSize(0, 0));
        QCOMPARE(view.maximumSize(), QSize(0, 0));
        QVERIFY(view.findChildren<QWidget *>().isEmpty());
    }

    void containersOfTheWrongKindShowTheNotice_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("notice");
        QTest::newRow("header a list") << R"({"header": ["男"], "pillars": [{}]})" << true;
        QTest::newRow("hideGan a text") << R"({"pillars": [{"hideGan": "丁己"}]})" << true;
        // A text inside the list form brings up the notice, whereas a text under a key of the map
        // form is skipped.
        QTest::newRow("a pillar a text") << R"({"pillars": ["庚午"]})" << true;
        QTest::newRow("gan a map") << R"({"pillars": [{"gan": {"x": 1}}]})" << true;
        QTest::newRow("a spirit star a list") << R"({"pillars": [{"shenSha": [["x"]]}]})" << true;
        // Numbers are accepted as text, and a null header counts as a missing one; neither brings
        // up the notice.
        QTest::newRow("numbers where text is expected") << R"({"pillars": [{"gan": 3, "shenSha": [1]}]})" << false;
        QTest::newRow("header null") << R"({"header": null, "pillars": [{}]})" << false;
    }
    void containersOfTheWrongKindShowTheNotice()
    {
        QFETCH(QString, data);
        QFETCH(bool, notice);
        // A null pointer means that the constructor threw. Bad data has to end in the notice, not
        // in an exception.
        const std::unique_ptr<QWidget> view = chartViewOrNull<BaziChartView>(Json::parse(data.toStdString()));
        QVERIFY2(view, "the view threw");
        QCOMPARE(view->findChild<BaziTable *>() != nullptr, !notice);
        QCOMPARE(showsOnlyNotice(*view, QStringLiteral("八字")), notice);
        // Picks the expectation by searching the raw row: the row holding `"gan": 3` must read as
        // "3", the null header row as an empty stem. The search depends on the exact spacing in
        // that row.
        if (!notice)
            QCOMPARE(readBaziChart(Json::parse(data.toStdString()))->pillars.at(0).gan,
                     data.contains(QLatin1String("\"gan\": 3")) ? QStringLiteral("3") : QString());
    }

    void spiritStarsAreBlueAndAnEmptyListADash()
    {
        // No element of the chart is water, so blue can only be a spirit star.
        const auto render = [](const char *stars) {
            // The host owns the view and passes its palette down. Both are gone when the lambda
            // returns, but the grabbed image is a copy of its own.
            QWidget host;
            host.setPalette(lightTheme().palette());
            auto *view = new BaziChartView(
                chartWith((std::string(R"([{"gan": "甲", "ganWuXing": "木", "shenSha": )") + stars + "}]").c_str()),
                &host);
            // No layout manages the view inside the host, so its height has to be set by hand from
            // the width.
            view->resize(400, view->heightForWidth(400));
            return view->grab().toImage();
        };
        QVERIFY(holdsColour(render(R"(["天乙贵人", "驿马", "文昌"])"), kStarBlue));
        // The control case: without stars the blue must vanish, which shows that it came from
        // them.
        QVERIFY(!holdsColour(render("[]"), kStarBlue));
    }

    void stemsShrinkInANarrowWindowInsteadOfWrapping()
    {
        BaziTable table(*readBaziChart(chartWith(R"([{"gan": "甲乙丙丁戊己庚辛"}, {"gan": "壬"}])")));
        const BaziTable::Geometry wide = table.geometryFor(900);
        const BaziTable::Geometry narrow = table.geometryFor(160);
        // Eight characters that wrapped would make the stem row taller, so equal row heights at
        // 900 and 160 show that the text shrank instead.
        QCOMPARE(narrow.rowHeights, wide.rowHeights);
        QVERIFY(narrow.columnWidth < 60);
    }

    void textScaleGrowsTheTextNotThePadding()
    {
        const BaziChart chart = *readBaziChart(chartWith("[{}]"));
        const qreal stem = BaziTable(chart).geometryFor(600).rowHeights.at(int(BaziRow::stem));
        TextScale::setFactorForTests(2.0);
        const qreal doubled = BaziTable(chart).geometryFor(600).rowHeights.at(int(BaziRow::stem));
        // With text height t and padding p the row grows from t + p to 2t + p. For t = 30 and p =
        // 10 that is 40 to 70: more than 40 + 25, yet less than 80, which it would reach if the
        // padding doubled too.
        QVERIFY(doubled > stem + 25);
        QVERIFY(doubled < 2 * stem);
    }

    void aThemeSwitchRepaintsTheSameView()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        auto *view = new BaziChartView(sampleChart("bazi_chart"), &host);
        // QPointer turns null when its object is deleted, so the later check proves that the view
        // survived the switch and was not replaced.
        const QPointer<BaziChartView> kept(view);
        view->resize(600, view->heightForWidth(600));
        // A point near the right edge at half height, where the bare card surface is expected and
        // not text or a cell colour.
        const QPoint inside(view->width() - 4, view->height() / 2);
        QCOMPARE(view->grab().toImage().pixel(inside), lightTheme().cardSurface.rgba());
        // Only the host's palette is changed; the view has to pick it up through Qt's palette
        // inheritance.
        host.setPalette(darkTheme().palette());
        QVERIFY(kept);
        const QImage dark = view->grab().toImage();
        QCOMPARE(dark.pixel(inside), darkTheme().cardSurface.rgba());
        // Element colours stay in the dark theme.
        QVERIFY(holdsColour(dark, QColor(0x2E, 0x7D, 0x32)));
    }

    // Compares complete texts in order, so a change to the bazi_chart sample must be matched here.
    void sampleChartDrawsEverySection()
    {
        BaziChartView view(sampleChart("bazi_chart"));
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("BaziHeader"))),
                 (QStringList{"公历：1990年5月1日 12:00", "农历：庚午年四月初七 午时", "起运：1997年8月1日", "男命",
                              "真太阳时：1990-05-01 11:48"}));
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("BaziExtraPillars"))),
                 (QStringList{"命宫：壬午", "身宫：戊寅", "胎元：壬申", "胎息：辛亥"}));
        QVERIFY(view.findChild<BaziTable *>());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestBaziChartView)
#include "tst_bazi_chart_view.moc"
