/*
 * Checks the qimen chart from reading its JSON to the finished widget. readQimenChart turns a
 * document into header lines and palaces; a QimenBoard places the palaces in a square, and
 * QimenChartView puts badge, header lines and board together or shows a notice. The tests look at
 * the reader and the board on their own and at the view through its child widgets. gridOf marks
 * each palace with its entry number, so a wrong place shows at once.
 */
#include "chart_view_probe.h"
#include "image_probe.h"
#include "sample_charts.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/qimen/qimen_board.h"
#include "ui/charts/qimen/qimen_chart.h"
#include "ui/charts/qimen/qimen_chart_view.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

// A grid of `count` palaces whose deity names their entry: "e0", "e1", ...
Json gridOf(int count)
{
    // Starting from an empty array lets a count of 0 give an empty list and not null.
    Json grid = Json::array();
    for (int i = 0; i < count; ++i)
        grid.push_back({{"神盘", "e" + std::to_string(i)}, {"星盘", "天蓬"}});
    return grid;
}

// This line stands even without a header, with its four labels and no values.
const QString kEmptyCycleLine = QStringLiteral("时旬： 值符： 值使： 空亡宫：");

}  // namespace

class TestQimenChartView : public QObject
{
    Q_OBJECT
private slots:
    void palacesStandInTheLoShuSquare_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("deity");
        // Palace n is entry n − 1: 4 9 2 / 3 5 7 / 8 1 6.
        const QStringList entries{"e3", "e8", "e1", "e2", "e4", "e6", "e7", "e0", "e5"};
        // Positions run row by row from the top left. Position 1 is the top centre, palace 9, so
        // it expects entry 8, written e8.
        const char *names[] = {"top left", "top centre: palace 9", "top right", "middle left", "centre: palace 5",
                               "middle right", "bottom left", "bottom centre: palace 1", "bottom right"};
        for (int p = 0; p < 9; ++p)
            QTest::newRow(names[p]) << p << entries[p];
    }
    void palacesStandInTheLoShuSquare()
    {
        QFETCH(int, position);
        QFETCH(QString, deity);
        const QimenBoard board(readQimenChart({{"grid", gridOf(9)}})->palaces);
        QCOMPARE(board.palaceAt(position).deity, deity);
    }

    void onlyAGridOfNineDrawsTheBoard_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("board");
        // Eight palaces are not filled up to nine and ten are not cut down; the board is left out
        // in both cases.
        QTest::newRow("eight") << 8 << false;
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
        QTest::newRow("none") << 0 << false;
    }
    void onlyAGridOfNineDrawsTheBoard()
    {
        QFETCH(int, count);
        QFETCH(bool, board);
        const Json header = {{"家别", "时家奇门"}, {"公历", "2026"}};
        QimenChartView view(Json{{"header", header}, {"grid", gridOf(count)}});
        QCOMPARE(view.findChild<QimenBoard *>() != nullptr, board);
        if (board)
            return;
        // No gap is left below the header either.
        QimenChartView headerOnly(Json{{"header", header}});
        // The reference view has no grid at all. Equal size hints and equal heights at 400 pixels
        // show that the refused grid adds no spacing.
        QCOMPARE(view.sizeHint(), headerOnly.sizeHint());
        QCOMPARE(view.heightForWidth(400), headerOnly.heightForWidth(400));
    }

    void headerLinesKeepTheirLabelsAndOrder_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no header") << "null" << QStringList{kEmptyCycleLine};
        QTest::newRow("cycle line") << R"({"空亡宫": 6, "值使": "休门", "时旬": "甲子", "值符": "天蓬"})"
                                    << QStringList{"时旬：甲子 值符：天蓬 值使：休门 空亡宫：6"};
        // Empty texts are treated by field: the solar date keeps its label, while the other two
        // fields vanish whole.
        QTest::newRow("empty solar date shown, empty year of life hidden")
            << R"({"年命": "", "求测事项": "", "公历": ""})" << QStringList{"公历：", kEmptyCycleLine};
        QTest::newRow("numbers by their text form") << R"({"年命": 1990, "求测事项": 3.5})"
                                                    << QStringList{"研习者年命：1990", "求测事项：3.5", kEmptyCycleLine};
        // Two fields share this line, so the label of the absent second one still appears.
        QTest::newRow("start without method") << R"({"起局方式": "时家转盘"})"
                                              << QStringList{"起局方式：时家转盘  排盘方式：", kEmptyCycleLine};
        // The keys come in reverse order. Eleven fields give nine lines, because two share one
        // line and 家别 goes to the badge.
        QTest::newRow("every line in order")
            << R"({"时旬": "甲子", "定局": "阳遁一局", "排盘方式": "拆补", "起局方式": "转盘", "求测事项": "事业",
                  "年命": "庚午", "干支": "丙午", "节气": "惊蛰", "农历": "正月", "公历": "3月5日", "家别": "时家"})"
            << QStringList{"公历：3月5日", "农历：正月",   "所属节气：惊蛰", "干支：丙午", "研习者年命：庚午",
                           "求测事项：事业", "起局方式：转盘  排盘方式：拆补", "定局：阳遁一局",
                           "时旬：甲子 值符： 值使： 空亡宫："};
    }
    void headerLinesKeepTheirLabelsAndOrder()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        const Json data = {{"header", Json::parse(header.toStdString())}};
        QCOMPARE(readQimenChart(data)->headerLines, lines);
        // The same lines must come out of the reader and of the labels, so the view may neither
        // drop nor reorder them.
        QimenChartView view(data);
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("QimenHeader"))), lines);
    }

    void theAnchorStandsOnlyBesideTheBadge_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("badgeRow");  // empty: no badge row
        QTest::newRow("badge and anchor") << R"({"家别": "时家奇门", "排盘锚点": "时柱"})"
                                          << QStringList{"时家奇门", "锚点：时柱"};
        QTest::newRow("badge alone") << R"({"家别": "时家奇门", "排盘锚点": ""})" << QStringList{"时家奇门"};
        // An empty badge counts as none, and the anchor then has no row to stand in.
        QTest::newRow("anchor without badge") << R"({"家别": "", "排盘锚点": "时柱"})" << QStringList{};
        QTest::newRow("anchor, badge absent") << R"({"排盘锚点": "时柱"})" << QStringList{};
    }
    void theAnchorStandsOnlyBesideTheBadge()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, badgeRow);
        QimenChartView view(Json{{"header", Json::parse(header.toStdString())}});
        const QWidget *row = view.findChild<QWidget *>(QStringLiteral("QimenBadgeRow"));
        QCOMPARE(row != nullptr, !badgeRow.isEmpty());
        QCOMPARE(chartLabelTexts(row), badgeRow);
        // Searching the whole view catches an anchor that was drawn somewhere other than in the
        // badge row.
        if (badgeRow.size() < 2)
            QVERIFY(chartLabelTexts(&view).filter(QStringLiteral("锚点")).isEmpty());
    }

    void containersOfTheWrongKindShowTheNotice_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("notice");
        QTest::newRow("header a list") << R"({"header": ["时家"]})" << true;
        QTest::newRow("grid a map") << R"({"grid": {"1": {}}})" << true;
        // The list has nine entries, so its length is right and only the kind of the first entry
        // can bring the notice.
        QTest::newRow("a palace a text") << R"({"grid": ["坎", {}, {}, {}, {}, {}, {}, {}, {}]})" << true;
        QTest::newRow("a plate a list") << R"({"grid": [{"星盘": ["天蓬"]}, {}, {}, {}, {}, {}, {}, {}, {}]})"
                                        << true;
        QTest::newRow("school a map") << R"({"header": {"家别": {"a": 1}}})" << true;
        // The anchor would not be shown without a badge, but its kind is checked all the same.
        QTest::newRow("anchor a list without a badge") << R"({"header": {"排盘锚点": ["时柱"]}})" << true;
        QTest::newRow("a number where text is expected") << R"({"header": {"家别": 3}, "grid": [{"天盘": 1}]})"
                                                         << false;
        // Fields differ in strictness: a list here is written out as text, whereas a map for 家别
        // brings the notice.
        QTest::newRow("year of life a list reads by its text form") << R"({"header": {"年命": ["庚午"]}})" << false;
        QTest::newRow("nulls") << R"({"header": null, "grid": null})" << false;
    }
    void containersOfTheWrongKindShowTheNotice()
    {
        QFETCH(QString, data);
        QFETCH(bool, notice);
        const std::unique_ptr<QWidget> view = chartViewOrNull<QimenChartView>(Json::parse(data.toStdString()));
        QVERIFY2(view, "the view threw");
        QCOMPARE(showsOnlyNotice(*view, QStringLiteral("奇门遁甲")), notice);
    }

    void longPlatesStayInTheirSlotsWhileTheDeityWraps()
    {
        Json grid = gridOf(9);
        // Entry 4 is palace 5, which also stands at position 4, so the same index finds its cell
        // below.
        grid[4] = {{"神盘", "一位名字非常非常长的神祇"}, {"星盘", "天禽星天禽星天禽星天禽星"}};
        const QimenBoard board(readQimenChart({{"grid", grid}})->palaces);
        const QList<QRectF> wide = board.cellsFor(900);
        const QList<QRectF> narrow = board.cellsFor(240);
        // The deity of the centre cell takes more lines in a narrow board; the
        // long star stays on one line, so the other rows keep their height.
        QVERIFY(narrow[4].height() > wide[4].height());
        // Cells 3 and 4 share the middle row and must be equally high; cell 6 stands for the
        // bottom row.
        QCOMPARE(narrow[3].height(), narrow[4].height());
        QCOMPARE(narrow[6].height(), wide[6].height());

    }

    void aThemeSwitchRepaintsTheSameView()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        auto *view = new QimenChartView(sampleChart("qimen_chart"), &host);
        // Becomes null if the view is deleted, so the theme switch must restyle the existing
        // widget.
        const QPointer<QimenChartView> kept(view);
        view->resize(600, view->heightForWidth(600));
        const auto *board = view->findChild<QimenBoard *>();
        QVERIFY(board);
        QCOMPARE(board->palaceAt(4).star, QStringLiteral("天禽"));
        // Four pixels from the right edge, at x = 596, the bare card should show, so this pixel
        // gives the background of the theme.
        const QPoint inside(view->width() - 4, view->height() / 3);
        const QImage light = view->grab().toImage();
        QCOMPARE(light.pixel(inside), lightTheme().cardSurface.rgba());
        QVERIFY(holdsColour(light, lightTheme().badgeFill));
        host.setPalette(darkTheme().palette());
        QVERIFY(kept);
        const QImage dark = view->grab().toImage();
        QCOMPARE(dark.pixel(inside), darkTheme().cardSurface.rgba());
        QVERIFY(holdsColour(dark, darkTheme().badgeFill));
    }
};

QTEST_MAIN(TestQimenChartView)
#include "tst_qimen_chart_view.moc"
