/*
 * Takes a ring chart from JSON through its geometry, its texts and its final pixels. The geometry
 * and text tests call free functions and compare numbers or strings; the colour tests draw into an
 * image and read single pixels back by longitude and fraction of the radius. Chart data comes from
 * the real parser, not from structs filled by hand. The pixel lookup leans on wheelPoint, which
 * the first test pins to plain coordinates. Where input is missing or is no number, the tests
 * expect a fallback or an omission, not a zero.
 */
#include "image_probe.h"
#include "sample_charts.h"

#include "ui/charts/qizheng/qizheng_palette.h"
#include "ui/charts/qizheng/qizheng_wheel_geometry.h"
#include "ui/charts/qizheng/qizheng_wheel_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace qizheng;

namespace {

// Each call makes a new object, so equal text still gives unequal pointers. The repaint test
// depends on that.
std::shared_ptr<const QiZhengWheelData> wheel(const std::string &data)
{
    return std::make_shared<const QiZhengWheelData>(parseQiZhengWheelData(Json::parse(data)));
}

// A fragment without outer braces, so a test can add members before it closes the object. Added
// text has to begin with a comma.
const std::string kPillars = R"("fourPillars": {"stems": ["庚", "辛", "丙", "壬"], "branches": ["午", "巳", "寅", "辰"]})";

QImage render(const std::shared_ptr<const QiZhengWheelData> &data, bool dark, int side, bool layers = true)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, a spot that the painter skips would
    // read as a random colour.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QiZhengWheelPainter(data, QiZhengPalette::forBrightness(dark), {}, layers, layers).paint(painter, image.size());
    return image;
}

// The pixel at a longitude and a multiple of R on a square render.
QColor probe(const QImage &image, double longitude, double radius)
{
    const double r = wheelRadius(image.size());
    const QPointF at = wheelPoint(QPointF(image.width() / 2.0, image.height() / 2.0), longitude, radius * r);
    // One pixel is read, without averaging, so a probe has to land inside a flat fill or a line,
    // clear of text and blended edges.
    return image.pixelColor(at.toPoint());
}

QStringList texts(const std::vector<WheelText> &items)
{
    QStringList out;
    for (const WheelText &item : items)
        out << item.text;
    return out;
}

}  // namespace

// Qt Test runs the private slots. One ending in _data fills the table for the slot of the same
// name, which then runs once per row; column names and types have to match the QFETCH lines.
class TestQiZhengWheel : public QObject
{
    Q_OBJECT
private slots:
    void longitudesRunCounterClockwiseFromTheBottom_data()
    {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QPointF>("point");
        // Y grows downwards in Qt, so (0, 1) is the bottom. Going up by 90 from 300 leads to 30 at
        // the right and then 120 at the top.
        QTest::newRow("300 at the bottom") << 300.0 << QPointF(0, 1);
        QTest::newRow("30 at the right") << 30.0 << QPointF(1, 0);
        QTest::newRow("120 at the top") << 120.0 << QPointF(0, -1);
        QTest::newRow("210 at the left") << 210.0 << QPointF(-1, 0);
        QTest::newRow("-60 as 300") << -60.0 << QPointF(0, 1);
    }
    void longitudesRunCounterClockwiseFromTheBottom()
    {
        QFETCH(double, longitude);
        QFETCH(QPointF, point);
        const QPointF at = wheelPoint(QPointF(0, 0), longitude, 1);
        // Trigonometry can leave a tiny rest where the exact value is 0, and the relative
        // tolerance of QCOMPARE does not forgive that, hence an absolute bound.
        QVERIFY2(std::abs(at.x() - point.x()) < 1e-9 && std::abs(at.y() - point.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
    }

    void mansionsAreFoundAcross360_data()
    {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("mansion");
        QTest::addColumn<double>("degrees");
        QTest::newRow("角 3.3") << 190.5 << 13 << 3.3;
        QTest::newRow("奎 0.2") << 358.5 << 27 << 0.2;
        // Index 27 starts at 358.3 and runs past 360 up to 15.9, where index 0 begins. So 10.0
        // counts as 370, and 370 - 358.3 = 11.7.
        QTest::newRow("奎 across 360") << 10.0 << 27 << 11.7;
        QTest::newRow("娄 at its start") << 15.9 << 0 << 0.0;
        QTest::newRow("negative") << -1.5 << 27 << 0.2;
    }
    void mansionsAreFoundAcross360()
    {
        QFETCH(double, longitude);
        QFETCH(int, mansion);
        QFETCH(double, degrees);
        const MansionPosition found = findMansion(builtInMansions(0), longitude);
        QCOMPARE(found.index, mansion);
        QVERIFY2(std::abs(found.degrees - degrees) < 1e-9, qPrintable(QString::number(found.degrees)));
    }

    void boundariesComeFromTheServerOnlyWhenItSentAll28_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("first");  // the start of 娄
        // Gives 10, 22, 34 and so on, up to 334 for 28 values. The extra text goes in before the
        // bracket, so 27 numbers and one "x" still make 28 entries.
        auto list = [](int count, const char *extra = "") {
            QStringList values;
            for (int i = 0; i < count; ++i)
                values << QString::number(10 + i * 12);
            return QStringLiteral("[") + values.join(", ") + QLatin1String(extra) + "]";
        };
        QTest::newRow("28 sent") << R"({"stellarBoundaries": )" + list(28) + "}" << 10.0;
        // One value short discards the whole sent list: the result is 15.0 from the table of mode
        // 3, not the 10 that was sent.
        QTest::newRow("27 in mode 3") << R"({"meta": {"mansion_mode": 3}, "stellarBoundaries": )" + list(27) + "}"
                                      << 15.0;
        QTest::newRow("28 with one no number") << R"({"meta": {"mansion_mode": 1}, "stellarBoundaries": )" +
                                                      list(27, R"(, "x")") + "}"
                                               << 16.0;
        // 15.9 is the start that mode 0 has in the mansion rows above. Modes 2, 7 and -1 end there
        // too.
        QTest::newRow("mode 2 has no table") << R"({"meta": {"mansion_mode": 2}})" << 15.9;
        QTest::newRow("mode 4") << R"({"meta": {"mansion_mode": 4}})" << 14.2;
        QTest::newRow("mode 7") << R"({"meta": {"mansion_mode": 7}})" << 15.9;
        QTest::newRow("mode -1") << R"({"meta": {"mansion_mode": -1}})" << 15.9;
    }
    void boundariesComeFromTheServerOnlyWhenItSentAll28()
    {
        QFETCH(QString, data);
        QFETCH(double, first);
        QCOMPARE(mansionBoundaries(*wheel(data.toStdString()))[0], first);
    }

    void glyphsKeepElevenDegreesApart_data()
    {
        QTest::addColumn<QList<double>>("longitudes");
        QTest::addColumn<QList<double>>("drawn");
        // 102 moves to 111, and 104 goes down to 89, 15 away. For 106 the nearest spot clear of
        // 89, 100 and 111 is 122, 16 away, and it stays at 106 instead, so a tight cluster can
        // still overlap.
        QTest::newRow("a cluster") << QList<double>{100, 102, 104, 106} << QList<double>{100, 111, 89, 106};
        // The gap is measured round the circle: 355 is only 5 from 0 and moves to 349, which is
        // 360 - 11.
        QTest::newRow("across 360") << QList<double>{0, 5, 355} << QList<double>{0, 11, 349};
        QTest::newRow("apart") << QList<double>{10, 21, 200} << QList<double>{10, 21, 200};
    }
    void glyphsKeepElevenDegreesApart()
    {
        QFETCH(QList<double>, longitudes);
        QFETCH(QList<double>, drawn);
        std::vector<double> placed;
        // Each result joins the list for the next call, so glyphs already placed stay put and the
        // input order decides which ones move.
        for (const double longitude : longitudes)
            placed.push_back(spreadLongitude(placed, longitude));
        QCOMPARE(QList<double>(placed.begin(), placed.end()), drawn);
    }

    void centreShowsPillarsMastersAndTheLifeDegree_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("lines");  // the texts after the twelve pillar cells
        // 190.5 lies 10.5 into the sign that starts at 180 and 3.30 into the mansion that starts
        // at 187.2. 75.2 falls in the third sign, 60 to 90, which gives 申.
        QTest::newRow("mode 0, 190.5") << R"(, "lifeSign": 190.5, "selfSign": 75.2)"
                                       << QStringList{"命主 辰", "身主 申", "命度 角宿3.30°  辰宫10.5°"};
        QTest::newRow("358.5") << R"(, "lifeSign": 358.5)"
                               << QStringList{"命主 亥", "身主 --", "命度 奎宿0.20°  亥宫28.5°"};
        QTest::newRow("negative life degree") << R"(, "lifeSign": -1.5)"
                                              << QStringList{"命主 亥", "身主 --", "命度 奎宿0.20°  亥宫28.5°"};
        // Neither text counts as a number, "NaN" included. Both masters show dashes, and the life
        // degree line is left out altogether.
        QTest::newRow("life degree no number") << R"(, "lifeSign": "abc", "selfSign": "NaN")"
                                               << QStringList{"命主 --", "身主 --"};
        // Mode 1 starts this mansion at 189.0, hence 1.50 in place of 3.30. The sign part stays at
        // 10.5.
        QTest::newRow("ancient mode") << R"(, "lifeSign": 190.5, "meta": {"mansion_mode": 1})"
                                      << QStringList{"命主 辰", "身主 --", "命度 角宿1.50°  辰宫10.5°"};
    }
    void centreShowsPillarsMastersAndTheLifeDegree()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, lines);
        const QStringList all = texts(centreTexts(*wheel("{" + kPillars + data.toStdString() + "}")));
        // Title, stem and branch of four pillars fill indexes 0 to 11, with the hour pillar
        // starting at 9.
        QCOMPARE(all.mid(0, 3), (QStringList{"年", "庚", "午"}));
        QCOMPARE(all.mid(9, 3), (QStringList{"时", "壬", "辰"}));
        QCOMPARE(all.mid(12), lines);
    }

    void incompletePillarsShowOnlyTheTitle()
    {
        // One stem is missing. The life degree is usable, yet the whole centre gives way to the
        // title and the prompt, not just the missing cell.
        const auto data = wheel(R"({"lifeSign": 190.5, "planets": [{"longitude": 3}],
            "fourPillars": {"stems": ["庚", "辛", "丙"], "branches": ["午", "巳", "寅", "辰"]}})");
        QCOMPARE(texts(centreTexts(*data)), (QStringList{"七政四余", "请先排盘"}));
    }

    void shenshaNamesSplitInTwoLinesAndSkipOtherSectors()
    {
        // Sectors run from 0 to 11, so 12 and -1 drop out, and so does sector 4 with its empty
        // list. The labels come out in sector order although 11 stands before 0 here.
        const auto data = wheel(R"({"shensha": [
            {"sector": 12, "stars": ["x"]}, {"sector": -1, "stars": ["y"]}, {"sector": 4, "stars": []},
            {"sector": 11, "stars": ["一", "二", "三", "四", "五", "六", "七", "八", "九"]},
            {"sector": 0, "stars": ["甲", "乙", "丙"]}, {"sector": 1, "stars": ["丁"]}]})");
        const std::vector<ShenshaLabel> labels = shenshaLabels(*data);
        // QCOMPARE leaves the function on a mismatch, so the indexing below is not reached with
        // fewer labels.
        QCOMPARE(labels.size(), size_t(3));
        QCOMPARE(labels[0].sector, 0);
        QCOMPARE(labels[0].lines, (QStringList{"甲 乙", "丙"}));
        QCOMPARE(labels[1].lines, (QStringList{"丁"}));
        QCOMPARE(labels[2].sector, 11);
        // Eight names are the limit: 九 is dropped and the rest split four and four. With an odd
        // count, as in sector 0, the first line takes the extra name.
        QCOMPARE(labels[2].lines, (QStringList{"一 二 三 四", "五 六 七 八"}));
    }

    void fontSizesFollowTheRadius_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("branch");
        QTest::addColumn<double>("shensha");
        QTest::newRow("420") << 420 << 12.76 << 9.88;
        // Unclamped, the shensha size is about 0.0235 of the side (9.88 / 420): 2.35 at 100 and
        // 23.5 at 1000, so the limits 6 and 13 take over. The branch size has no such floor.
        QTest::newRow("100 keeps the shensha minimum") << 100 << 3.04 << 6.0;
        QTest::newRow("1000 keeps the shensha maximum") << 1000 << 30.38 << 13.0;
    }
    void fontSizesFollowTheRadius()
    {
        QFETCH(int, side);
        QFETCH(double, branch);
        QFETCH(double, shensha);
        const double radius = wheelRadius(QSizeF(side, side));
        QCOMPARE(qRound(kBranchFontRatio * radius * 100) / 100.0, branch);
        QCOMPARE(qRound(shenshaFontSize(radius) * 100) / 100.0, shensha);
    }

    // A wheel drawn mirrored or turned would put 5° and 35° elsewhere.
    void signSectorsAlternateInTheirPlaces_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("even");
        QTest::addColumn<QColor>("odd");
        QTest::newRow("light") << false << QColor(0xF1, 0xF4, 0xFB) << QColor(0xE7, 0xEC, 0xF7);
        QTest::newRow("dark") << true << QColor(0x20, 0x20, 0x46) << QColor(0x18, 0x18, 0x38);
    }
    void signSectorsAlternateInTheirPlaces()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, even);
        QFETCH(QColor, odd);
        const QImage image = render(std::make_shared<const QiZhengWheelData>(parseQiZhengWheelData(sampleChart("qizheng_chart"))),
                                    dark, 420);
        // Sectors are 30 degrees wide, so 5, 35, 185 and 335 lie in sectors 0, 1, 6 and 11.
        QCOMPARE(probe(image, 5, 0.74), even);
        QCOMPARE(probe(image, 35, 0.74), odd);
        QCOMPARE(probe(image, 185, 0.74), even);
        QCOMPARE(probe(image, 335, 0.74), odd);
        const QiZhengPalette &palette = QiZhengPalette::forBrightness(dark);
        QCOMPARE(probe(image, 5, 0.97), palette.shenshaFill);
        QCOMPARE(probe(image, 2, 0.705), palette.innerFill);
    }

    void hiddenLayersLeaveTheRingBase()
    {
        const QImage image = render(wheel(R"({"houses": [0]})"), false, 420, false);
        const QiZhengPalette &palette = QiZhengPalette::light();
        // With the layers on, these two spots give shenshaFill and innerFill, as the test above
        // checks.
        QCOMPARE(probe(image, 5, 0.97), palette.background);
        QCOMPARE(probe(image, 2, 0.705), palette.ringBase);
    }

    void planetsWithoutLongitudeAreNotDrawnAndRetrogradeMarksSitOutside()
    {
        const QColor mars(0xC6, 0x28, 0x28);
        QVERIFY(!holdsColour(render(wheel(R"({"planets": [{"index": 5, "longitude": "abc"}]})"), false, 1000), mars));
        // A number sent as text is a valid longitude. Finding the colour here also shows that its
        // absence above means something.
        QVERIFY(holdsColour(render(wheel(R"({"planets": [{"index": 5, "longitude": "12"}]})"), false, 1000), mars));

        // The second glyph is pushed from 102 to 111, off its line to 102.
        const QImage image = render(wheel(R"({"planets": [{"index": 0, "longitude": 100},
            {"index": 5, "longitude": 102, "retrograde": true}]})"), false, 1000);
        // The mark follows the drawn place at 111. The spot further in, at 0.493, has to be free
        // of the colour, so a mark on the inner side would fail.
        QCOMPARE(probe(image, 111, 0.597), mars);
        QVERIFY(probe(image, 111, 0.493) != mars);
    }

    void cuspsWithoutLongitudeAreNotDrawn()
    {
        const QImage image = render(wheel(R"({"houses": ["x", 30]})"), false, 2000);
        const QColor line = QiZhengPalette::light().houseLine;
        QCOMPARE(probe(image, 30, 0.36), line);
        // If "x" were read as 0, a cusp line would run through this spot.
        QVERIFY(probe(image, 0, 0.36) != line);
    }

    void planetColoursComeFromTheTableOrMutedText()
    {
        const QiZhengPalette &light = QiZhengPalette::light();
        QCOMPARE(light.planetColour(0), QColor(0xE0, 0x7B, 0x00));
        QCOMPARE(light.planetColour(13), QColor(0x45, 0x5A, 0x64));
        QCOMPARE(QiZhengPalette::dark().planetColour(10), QColor(0x7C, 0xB3, 0x42));
        // -1 and 14 lie outside the table, while 7 to 9 sit between indexes that do have a colour.
        for (const int index : {-1, 7, 8, 9, 14})
            QCOMPARE(light.planetColour(index), light.mutedText);
    }

    void repaintsOnlyWhenAnInputChanged()
    {
        const auto data = wheel("{}");
        const QiZhengWheelPainter painter(data, QiZhengPalette::light(), {"Noto Sans"}, true, true);
        QVERIFY(!QiZhengWheelPainter(data, QiZhengPalette::light(), {"Noto Sans"}, true, true).shouldRepaint(painter));
        // Equal content in a new object still counts as a change, so a caller has to keep its
        // pointer to avoid a redraw.
        QVERIFY(QiZhengWheelPainter(wheel("{}"), QiZhengPalette::light(), {"Noto Sans"}, true, true)
                    .shouldRepaint(painter));
        // From here on one argument differs per line, so an input left out of the comparison fails
        // on its own line.
        QVERIFY(QiZhengWheelPainter(data, QiZhengPalette::dark(), {"Noto Sans"}, true, true).shouldRepaint(painter));
        QVERIFY(QiZhengWheelPainter(data, QiZhengPalette::light(), {"Serif"}, true, true).shouldRepaint(painter));
        QVERIFY(QiZhengWheelPainter(data, QiZhengPalette::light(), {"Noto Sans"}, false, true).shouldRepaint(painter));
        QVERIFY(QiZhengWheelPainter(data, QiZhengPalette::light(), {"Noto Sans"}, true, false).shouldRepaint(painter));
    }
};

// Painting text needs the application object that this main creates. The moc include follows
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestQiZhengWheel)
#include "tst_qizheng_wheel.moc"
