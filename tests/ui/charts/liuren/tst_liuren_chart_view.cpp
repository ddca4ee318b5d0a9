/*
 * Checks the Liuren card from the reading of its JSON to the painted pixels. Some tests build
 * LiurenBoard or LiurenLessons directly with a fixed cell size to measure their geometry, while
 * others build a whole LiurenChartView and look up its blocks by object name. Bad data is expected
 * to end in one of two ways: a list of the wrong length drops its block, and a value of the wrong
 * kind replaces the card with a notice. The text scale is global state shared by the tests, so it
 * is reset after each one.
 */
#include "chart_view_probe.h"
#include "image_probe.h"
#include "sample_charts.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/liuren/liuren_blocks.h"
#include "ui/charts/liuren/liuren_chart.h"
#include "ui/charts/liuren/liuren_chart_view.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace {

// Makes a JSON array of `count` copies of one entry; 0 gives an empty array. The count must not be
// negative, since it is converted to an unsigned size.
Json entriesOf(int count, const Json &entry)
{
    return Json::array_t(std::size_t(count), entry);
}

}  // namespace

class TestLiurenChartView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row, even when a check has failed and
    // returned early. Without it a factor set in one test would change the sizes measured in the
    // next.
    void cleanup() { TextScale::setFactorForTests(0); }

    // The cell stays between 50 and 56: 1000 is held at the upper bound, 250 and 0 at the lower.
    // The width of 280 falls between them and shows that halves are kept and not rounded.
    void cellSizeFollowsTheWindowWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("cell");
        QTest::newRow("1000") << 1000.0 << 56.0;
        QTest::newRow("250") << 250.0 << 50.0;
        QTest::newRow("280") << 280.0 << 53.5;
        QTest::newRow("0") << 0.0 << 50.0;
    }
    void cellSizeFollowsTheWindowWidth()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, cell);
        QCOMPARE(boardCellSize(width), cell);
    }

    // The twelve cells run clockwise round the edge of a 4 by 4 grid, with places given as column
    // and row. 子 starts at (2, 3) in the bottom row, and the order goes left, up, along the top
    // and down the right. The corners belong to the top and bottom rows, so only indices 3, 4, 9
    // and 10 have their general at a side.
    void cellsStandAtTheirBranchWithTheGeneralOutside_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("side");
        const QList<std::tuple<QPoint, const char *>> cells{
            {{2, 3}, "bottom"}, {{1, 3}, "bottom"}, {{0, 3}, "bottom"}, {{0, 2}, "left"},
            {{0, 1}, "left"},   {{0, 0}, "top"},    {{1, 0}, "top"},    {{2, 0}, "top"},
            {{3, 0}, "top"},    {{3, 1}, "right"},  {{3, 2}, "right"},  {{3, 3}, "bottom"},
        };
        const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
        for (int i = 0; i < 12; ++i)
            QTest::newRow(qPrintable(branches.mid(i, 1))) << i << std::get<0>(cells[i])
                                                           << QString::fromLatin1(std::get<1>(cells[i]));
    }
    void cellsStandAtTheirBranchWithTheGeneralOutside()
    {
        QFETCH(int, index);
        QFETCH(QPoint, place);
        QFETCH(QString, side);
        QCOMPARE(liurenCellPlace(index), place);
        QCOMPARE(gongOrientText(liurenCellSide(index)), QStringLiteral("_GongOrient.") + side);

        const LiurenBoard board(QList<LiurenCell>(12, LiurenCell{QStringLiteral("贵"), QStringLiteral("子")}), 56, 1);
        const QRectF cell = board.cellRect(index);
        // Positions are measured from cell 5, which stands at (0, 0), so the margin the board
        // keeps around the grid cancels out. Index 0 at (2, 3) must therefore lie 112 right and
        // 168 down.
        QCOMPARE(cell.topLeft() - board.cellRect(5).topLeft(), QPointF(place) * 56);
        QCOMPARE(cell.size(), QSizeF(56, 56));
        const LiurenBoard::CellTexts texts = board.textRects(index);
        if (side == QLatin1String("top"))
            QVERIFY(texts.general.bottom() <= texts.branch.top());
        else if (side == QLatin1String("bottom"))
            QVERIFY(texts.branch.bottom() <= texts.general.top());
        else if (side == QLatin1String("left"))
            QVERIFY(texts.general.center().x() < texts.branch.left());
        else
            QVERIFY(texts.general.center().x() > texts.branch.right());
        QVERIFY(cell.contains(texts.branch));
    }

    void aSideGeneralSpillsEvenlyOverItsSlot()
    {
        const LiurenBoard board(QList<LiurenCell>(12, LiurenCell{QStringLiteral("贵"), QStringLiteral("子")}), 56, 1);
        // Index 4 is a cell of the left side and index 9 one of the right, so the two mirror each
        // other: their slots are centred 6 pixels in from the outer edge.
        const LiurenBoard::CellTexts left = board.textRects(4);
        const QRectF cell = board.cellRect(4);
        // 18 px across a 12 px slot: about 3 px out on each side, centred on the slot.
        QVERIFY(left.general.width() > 15);
        QCOMPARE(left.general.center().x(), cell.left() + 6);
        // The branch keeps a fixed 24 of the cell's 56 pixels, whatever the general beside it
        // spills.
        QCOMPARE(left.branch.width(), 56.0 - 32);
        const LiurenBoard::CellTexts right = board.textRects(9);
        QCOMPARE(right.general.center().x(), board.cellRect(9).right() - 6);
        // The board leaves room for the spill, so nothing of the general is cut.
        QVERIFY(QRectF(board.rect()).contains(left.general));
        QVERIFY(QRectF(board.rect()).contains(right.general));
        // The spare room is taken sideways only; the height remains exactly four cells, 224
        // pixels.
        QCOMPARE(board.height(), 4 * 56);
    }

    // Lessons read from right to left. With 56 pixel cells a column is 48 wide, so lesson 0 starts
    // at 144 and lesson 3 at 0. The list itself is not reversed: index 0 is still the first
    // lesson, and only its place is mirrored.
    void theFirstLessonStandsAtTheRightEnd()
    {
        const LiurenLessons lessons(QList<LiurenLesson>(4), 56, 1);
        QCOMPARE(lessons.width(), 4 * 48);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lessons.columnRect(i).left(), (3 - i) * 48.0);
        const auto chart = readLiurenChart(sampleChart("liuren_chart"));
        QCOMPARE(chart->lessons.at(0).lower, QStringLiteral("己"));
        QCOMPARE(chart->transmissions.at(0).branch, QStringLiteral("未"));
    }

    void headerLinesKeepTheirLabelsAndOrder_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        // A line that joins two values appears as soon as its first is present, and the second
        // label stays with nothing after it. The keys are given in the other order here, so the
        // order of the lines comes from the reader and not from the data.
        QTest::newRow("pairs without their second")
            << R"({"干支": "丙午 辛卯", "中气": "雨水"})" << QStringList{"中气：雨水，月将：", "四柱：丙午 辛卯，日空："};
        // An empty text hides the year of life, the running year and the question, but not the
        // lesson type, whose label is shown alone.
        QTest::newRow("empty year of life hidden, empty lesson type shown")
            << R"({"年命": "", "行年": "", "求测事项": "", "课体": ""})" << QStringList{"课体："};
        QTest::newRow("numbers by their text form") << R"({"年命": 1990, "行年": 37})"
                                                    << QStringList{"研习者年命：1990", "研习者行年：37"};
        QTest::newRow("every line in order")
            << R"({"课体": "返吟", "求测事项": "合作", "行年": "丙申", "年命": "庚午", "日空": "午未", "干支": "己丑",
                  "月将": "亥", "中气": "雨水", "农历": "正月", "公历": "3月5日"})"
            << QStringList{"公历：3月5日", "农历：正月", "中气：雨水，月将：亥", "四柱：己丑，日空：午未",
                           "研习者年命：庚午", "研习者行年：丙申", "求测事项：合作", "课体：返吟"};
        QTest::newRow("none") << "null" << QStringList{};
    }
    // The lines are checked twice, once as the reader returns them and once as labels in the view,
    // so neither may drop, add or reorder any.
    void headerLinesKeepTheirLabelsAndOrder()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        const Json data = {{"header", Json::parse(header.toStdString())}};
        QCOMPARE(readLiurenChart(data)->headerLines, lines);
        LiurenChartView view(data);
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("LiurenHeader"))), lines);
    }

    void arraysOfTheWrongLengthAreSkippedWithTheirGap_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("transmissions");
        QTest::newRow("complete") << 12 << 4 << 3;
        QTest::newRow("eleven cells") << 11 << 4 << 3;
        QTest::newRow("five lessons") << 12 << 5 << 3;
        QTest::newRow("two transmissions") << 12 << 4 << 2;
        QTest::newRow("only transmissions") << 0 << 3 << 3;
        QTest::newRow("header only") << 0 << 0 << 0;
    }
    void arraysOfTheWrongLengthAreSkippedWithTheirGap()
    {
        QFETCH(int, cells);
        QFETCH(int, lessons);
        QFETCH(int, transmissions);
        // One object fills all three lists, so the rows differ in nothing but their counts.
        const Json entry = {{"神盘", "贵"}, {"天盘", "子"}, {"地盘", "丑"}, {"传", "寅"}};
        QWidget host;
        auto *view = new LiurenChartView(Json{{"header", {{"课体", "返吟"}}},
                                          {"tiandipan", entriesOf(cells, entry)},
                                          {"sike", entriesOf(lessons, entry)},
                                          {"sanchuang", entriesOf(transmissions, entry)}},
                                         &host);
        host.resize(600, 800);
        view->resize(600, view->sizeHint().height());
        host.show();
        // The blocks get their final places only when the layout has run, so the geometry is read
        // after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QList<QWidget *> blocks{view->findChild<QWidget *>(QStringLiteral("LiurenHeader"))};
        for (const char *name : {"LiurenBoard", "LiurenLessons", "LiurenTransmissions"})
            if (auto *block = view->findChild<QWidget *>(QString::fromLatin1(name)))
                blocks << block;
        // The header is present in every row, and each list adds a block only at its exact length:
        // 12, 4 or 3. Five lessons leave header, board and transmissions, so 3 blocks.
        QCOMPARE(blocks.size(), 1 + (cells == 12) + (lessons == 4) + (transmissions == 3));
        for (qsizetype b = 1; b < blocks.size(); ++b) {
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A block
            // covering rows 0 to 39 followed by one starting at 50 gives 50 - 39 - 1 = 10.
            const int gap = blocks[b]->geometry().top() - blocks[b - 1]->geometry().bottom() - 1;
            // The board stands directly below the header; the others keep 10 from what is above.
            QCOMPARE(gap, blocks[b]->objectName() == QLatin1String("LiurenBoard") ? 0 : 10);
            QCOMPARE(blocks[b]->geometry().center().x(), blocks[0]->geometry().center().x());
        }
    }

    void containersOfTheWrongKindShowTheNotice_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("notice");
        QTest::newRow("header a text") << R"({"header": "课"})" << true;
        QTest::newRow("sike a map") << R"({"sike": {"0": {}}})" << true;
        // The kind of an entry is checked before the length of its list. By length alone this list
        // of one would just be skipped.
        QTest::newRow("a lesson a text, even of the wrong length") << R"({"sike": ["甲子"]})" << true;
        QTest::newRow("an entry value a list") << R"({"sanchuang": [{"传": ["子"]}, {}, {}]})" << true;
        // Single values are lenient where containers are not: a number is read as its text, while
        // the list in the row above brings up the notice.
        QTest::newRow("a number for a text") << R"({"sanchuang": [{"传": 1}, {}, {}]})" << false;
        QTest::newRow("running year a map reads by its text form") << R"({"header": {"行年": {"a": 1}}})" << false;
    }
    void containersOfTheWrongKindShowTheNotice()
    {
        QFETCH(QString, data);
        QFETCH(bool, notice);
        // A null result means that the constructor threw. Bad data must end in a notice inside the
        // card, never in an exception.
        const std::unique_ptr<QWidget> view = chartViewOrNull<LiurenChartView>(Json::parse(data.toStdString()));
        QVERIFY2(view, "the view threw");
        QCOMPARE(showsOnlyNotice(*view, QStringLiteral("大六壬")), notice);
    }

    void textScaleStopsAtOnePointThree()
    {
        const Json chart = sampleChart("liuren_chart");
        // Each call sets the factor first and then builds a new view. The QSize merely carries two
        // heights: its width holds that of the transmissions block, its height that of the whole
        // view at 500 wide.
        const auto sizeAt = [&](qreal factor) {
            TextScale::setFactorForTests(factor);
            LiurenChartView view(chart);
            return QSize(view.findChild<QWidget *>(QStringLiteral("LiurenTransmissions"))->size().height(),
                         view.heightForWidth(500));
        };
        const QSize normal = sizeAt(1.0);
        const QSize clamped = sizeAt(1.3);
        QVERIFY(clamped.width() > normal.width());
        QVERIFY(clamped.height() > normal.height());
        // A factor of 2.0 must give the same sizes as 1.3, which is where the growth ends.
        QCOMPARE(sizeAt(2.0), clamped);
        // Cells do not follow the text.
        TextScale::setFactorForTests(2.0);
        // 50 is the smallest cell, and it stays 50 although the text factor is doubled.
        LiurenChartView scaled(chart);
        QCOMPARE(scaled.findChild<LiurenBoard *>()->cellSize(), 50.0);
    }

    // The view has no layout above it and the test never resizes it, so the new cell size can only
    // come from the width of the window.
    void theBoardFollowsTheWindowOnEveryResize()
    {
        QWidget window;
        window.setPalette(lightTheme().palette());
        window.resize(1000, 900);
        auto *view = new LiurenChartView(sampleChart("liuren_chart"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *board = view->findChild<LiurenBoard *>();
        QCOMPARE(board->cellSize(), 56.0);
        QCOMPARE(board->height(), 224);
        window.resize(280, 900);
        // The resize may reach the view later through the event loop, so the first check waits.
        // The others follow from it: four cells of 53.5 make 214, and four lesson columns of 45.5
        // make 182.
        QTRY_COMPARE(board->cellSize(), 53.5);
        QCOMPARE(board->height(), 214);
        QCOMPARE(view->findChild<LiurenLessons *>()->width(), 182);
    }

    void aThemeSwitchRepaintsTheSameView()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        // QPointer would turn null if the switch replaced the view, so the check after the palette
        // change proves that the same object was repainted.
        auto *view = new LiurenChartView(sampleChart("liuren_chart"), &host);
        const QPointer<LiurenChartView> kept(view);
        view->resize(500, view->heightForWidth(500));
        // The centre of the board stays blank: the card shows through.
        const auto *board = view->findChild<LiurenBoard *>();
        const QPoint centre = board->mapTo(view, board->rect().center());
        // grab() paints the view without showing it. Its image is in device pixels, so `centre`
        // meets the intended pixel only at a device pixel ratio of 1.
        const QImage light = view->grab().toImage();
        QCOMPARE(light.pixel(centre), lightTheme().cardSurface.rgba());
        // An empty card would pass the check of the centre, so a colour painted elsewhere in the
        // view is looked for as well.
        QVERIFY(holdsColour(light, QColor(0xB4, 0x53, 0x09)));
        // The palette is set on the host alone and reaches the view by inheritance. `centre` is
        // used again below, so a theme must not move the board.
        host.setPalette(darkTheme().palette());
        QVERIFY(kept);
        const QImage dark = view->grab().toImage();
        QCOMPARE(dark.pixel(centre), darkTheme().cardSurface.rgba());
    }
};

QTEST_MAIN(TestLiurenChartView)
#include "tst_liuren_chart_view.moc"
