/*
 * Checks the liuyao chart from its JSON to its painted widget. Small documents go through
 * readLiuyaoChart, and the tests compare the rows, titles, glyphs and colours that come out;
 * others build a LiuyaoChartView and search its child widgets or a grabbed image. A slot whose
 * name ends in _data fills a table, and Qt Test runs the slot of the same name once per row, with
 * QFETCH picking the columns by name.
 */
#include "chart_view_probe.h"
#include "image_probe.h"
#include "sample_charts.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_sideways_scroll.h"
#include "ui/charts/liuyao/liuyao_chart.h"
#include "ui/charts/liuyao/liuyao_chart_view.h"
#include "ui/charts/liuyao/liuyao_table.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The gap is the ideographic space U+3000, not an ordinary blank. Glyphs are compared as whole
// strings, so another kind of space would fail the tests.
const QString kBroken = QStringLiteral("▅▅\u3000▅▅");
const QString kSolid = QStringLiteral("▅▅▅▅▅");
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kDarkGrey(0x33, 0x33, 0x33);

// Wraps one line into a chart document. The keys of extra are merged last, so a yao_list in extra
// would replace the line given here.
Json oneLine(const Json &line, const Json &extra = Json::object())
{
    Json data = {{"yao_list", Json::array({line})}};
    data.update(extra);
    return data;
}

}  // namespace

class TestLiuyaoChartView : public QObject
{
    Q_OBJECT
private slots:
    void lineTypesGiveTheirGlyphAndMark_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QColor>("colour");
        // An invalid QColor means that the row expects no mark, so the test skips the colour check
        // for it.
        QTest::newRow("0 static yin") << "0" << kBroken << "" << QColor();
        QTest::newRow("1 static yang") << "1" << kSolid << "" << QColor();
        QTest::newRow("2 moving yin") << "2" << kBroken << "✖" << kBlue;
        QTest::newRow("3 moving yang") << "3" << kSolid << "◯" << kRed;
        // The JSON number is a float, yet it must read like the integer 3. A real fraction such as
        // 2.5 brings the notice instead.
        QTest::newRow("3.0 counts as 3") << "3.0" << kSolid << "◯" << kRed;
        QTest::newRow("7 is solid, unmarked") << "7" << kSolid << "" << QColor();
        QTest::newRow("absent is 0") << "null" << kBroken << "" << QColor();
    }
    void lineTypesGiveTheirGlyphAndMark()
    {
        QFETCH(QString, type);
        QFETCH(QString, glyph);
        QFETCH(QString, mark);
        QFETCH(QColor, colour);
        // The type travels as JSON text because an integer column could not hold null or tell 3.0
        // from 3.
        const auto chart = readLiuyaoChart(oneLine({{"yao_type", Json::parse(type.toStdString())}}));
        QVERIFY(chart);
        const qint64 read = chart->rows.at(0).main.type;
        QCOMPARE(liuyaoLineGlyph(read), glyph);
        QCOMPARE(liuyaoMovingMark(read), mark);
        if (colour.isValid())
            QCOMPARE(liuyaoMarkColour(read), colour);
    }

    void theChangedHexagramNeedsExistBiangua_data()
    {
        QTest::addColumn<QString>("exists");
        QTest::addColumn<QList<qreal>>("widths");
        // Five columns make 270 pixels. A changed hexagram puts another 116 and 22 before the
        // final 36, which gives 408.
        const QList<qreal> five{32, 64, 116, 22, 36};
        // The text is a JSON fragment with its own leading comma, spliced in before the closing
        // brace.
        QTest::newRow("absent") << "" << five;
        QTest::newRow("false") << R"(, "exist_biangua": false)" << five;
        QTest::newRow("true") << R"(, "exist_biangua": true)" << QList<qreal>{32, 64, 116, 22, 116, 22, 36};
    }
    void theChangedHexagramNeedsExistBiangua()
    {
        QFETCH(QString, exists);
        QFETCH(QList<qreal>, widths);
        const Json data = Json::parse(R"({"biangua_gong": "乾宫", "biangua_name": "乾为天",
            "yao_list": [{"yao_type": 1, "bian_liuqin": "父母", "bian_dizhi": "子", "bian_yao_type": 3}])" +
                                      exists.toStdString() + "}");
        const LiuyaoChart chart = *readLiuyaoChart(data);
        QCOMPARE(LiuyaoTable(chart).columnWidths(), widths);
        const LiuyaoLine &changed = chart.rows.at(0).changed;
        // Five widths stand for a chart without a changed hexagram. The changed line must then
        // keep its defaults: type 0, although the JSON says 3.
        if (widths.size() == 5) {
            QCOMPARE(chart.changedTitle, QString());
            QCOMPARE(changed.relation, QString());
            QCOMPARE(changed.type, qint64(0));
        } else {
            QCOMPARE(chart.changedTitle, QStringLiteral("乾宫：乾为天"));
            QCOMPARE(changed.branch, QStringLiteral("子"));
            QCOMPARE(changed.type, qint64(3));
        }
    }

    void aChangedLineWithoutATypeIsBrokenAndUnmarked()
    {
        // The main line has type 3 and the changed one has no bian_yao_type. It must fall back to
        // 0 and not take over the 3.
        const auto chart = readLiuyaoChart(oneLine({{"yao_type", 3}}, {{"exist_biangua", true}}));
        QCOMPARE(chart->rows.at(0).changed.type, qint64(0));
        QCOMPARE(chart->mainTitle, QStringLiteral("："));
        QCOMPARE(chart->changedTitle, QStringLiteral("："));
    }

    void elementColoursMatchWholeTexts_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::newRow("wood") << "木" << QColor(0x2E, 0x7D, 0x32) << QColor(0x2E, 0x7D, 0x32);
        QTest::newRow("earth") << "土" << QColor(0x79, 0x55, 0x48) << QColor(0x79, 0x55, 0x48);
        // The text is matched as it stands, without trimming. What is no element gets the neutral
        // colour: fixed grey in the light theme, onSurface in the dark one.
        QTest::newRow("blank before") << " 木" << kDarkGrey << darkTheme().onSurface;
        QTest::newRow("two elements") << "木火" << kDarkGrey << darkTheme().onSurface;
        QTest::newRow("empty") << "" << kDarkGrey << darkTheme().onSurface;
    }
    void elementColoursMatchWholeTexts()
    {
        QFETCH(QString, element);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        QCOMPARE(liuyaoElementColour(element, lightTheme()), light);
        QCOMPARE(liuyaoElementColour(element, darkTheme()), dark);
    }

    void theHiddenSpiritIsBlueWithoutAnElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QColor>("colour");
        // Blue is for an empty element only. A filled text that matches no element, like the last
        // row, gets the ordinary grey.
        QTest::newRow("none") << "" << kBlue;
        QTest::newRow("earth") << "土" << QColor(0x79, 0x55, 0x48);
        QTest::newRow("not an element") << "土金" << kDarkGrey;
    }
    void theHiddenSpiritIsBlueWithoutAnElement()
    {
        QFETCH(QString, element);
        QFETCH(QColor, colour);
        QCOMPARE(liuyaoHiddenSpiritColour(element, lightTheme()), colour);
    }

    void fixedGreysGiveWayToTheDarkThemesText()
    {
        QCOMPARE(liuyaoStemColour(lightTheme()), kDarkGrey);
        QCOMPARE(liuyaoGlyphColour(lightTheme()), QColor(0x55, 0x55, 0x55));
        QCOMPARE(liuyaoStemColour(darkTheme()), darkTheme().onSurface);
        QCOMPARE(liuyaoGlyphColour(darkTheme()), darkTheme().mutedText());
    }

    void noLinesDrawNothing_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("empty list with a full header")
            << R"({"header": {"公历": "2026", "日空": "午未"}, "zhugua_name": "同人", "yao_list": []})";
        QTest::newRow("absent list") << R"({"header": {"公历": "2026"}})";
    }
    void noLinesDrawNothing()
    {
        QFETCH(QString, data);
        LiuyaoChartView view(Json::parse(data.toStdString()));
        // A maximum size of zero keeps the view from taking space in a layout; having no children
        // shows that not even the header was built.
        QCOMPARE(view.maximumSize(), QSize(0, 0));
        QVERIFY(view.findChildren<QWidget *>().isEmpty());
    }

    void headerTextsInTheirOrder_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("void branches alone") << R"({"日空": "午未"})" << QStringList{"日空：午未"};
        // The keys come in reverse and the year is a number; the view must apply its own order and
        // write 2026 as text.
        QTest::newRow("all four") << R"({"日空": "午未", "四柱": "丙午", "农历": "正月", "公历": 2026})"
                                  << QStringList{"公历：2026", "农历：正月", "四柱：丙午", "日空：午未"};
        QTest::newRow("null is absent") << R"({"公历": null, "农历": ""})" << QStringList{"农历："};
    }
    void headerTextsInTheirOrder()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, texts);
        // The blank line is needed because a chart without lines builds no header at all.
        LiuyaoChartView view(oneLine(Json::object(), {{"header", Json::parse(header.toStdString())}}));
        QCOMPARE(chartLabelTexts(view.findChild<QWidget *>(QStringLiteral("LiuyaoHeader"))), texts);
    }

    void valuesOfTheWrongTypeShowTheNotice_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("notice");
        QTest::newRow("header a list") << R"({"header": [], "yao_list": [{}]})" << true;
        QTest::newRow("exist_biangua a text") << R"({"exist_biangua": "true", "yao_list": [{}]})" << true;
        QTest::newRow("yao_list a map") << R"({"yao_list": {"1": {}}})" << true;
        QTest::newRow("a line a text") << R"({"yao_list": ["初爻"]})" << true;
        QTest::newRow("a text a map") << R"({"yao_list": [{"dizhi": {"x": 1}}]})" << true;
        QTest::newRow("a type with a fraction") << R"({"yao_type": 2.5})" << true;
        QTest::newRow("a type as text") << R"({"yao_list": [{"yao_type": "3"}]})" << true;
        // The same bad value appears in two rows. With exist_biangua true it is read and brings
        // the notice; without the flag it is ignored.
        QTest::newRow("a changed type, read") << R"({"exist_biangua": true, "yao_list": [{"bian_yao_type": "x"}]})"
                                              << true;
        QTest::newRow("a changed type, ignored") << R"({"yao_list": [{"bian_yao_type": "x"}]})" << false;
        QTest::newRow("a number for a text") << R"({"yao_list": [{"dizhi": 3}]})" << false;
    }
    void valuesOfTheWrongTypeShowTheNotice()
    {
        QFETCH(QString, data);
        QFETCH(bool, notice);
        Json parsed = Json::parse(data.toStdString());
        // A row may give just the line, as the one with type 2.5 does; it is wrapped here.
        if (!parsed.contains("yao_list"))
            parsed = oneLine(parsed);
        const std::unique_ptr<QWidget> view = chartViewOrNull<LiuyaoChartView>(parsed);
        QVERIFY2(view, "the view threw");
        QCOMPARE(view->findChild<LiuyaoTable *>() != nullptr, !notice);
        QCOMPARE(showsOnlyNotice(*view, QStringLiteral("六爻")), notice);
    }

    void aNarrowWindowScrollsTheTableAndWrapsTheHeader()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        auto *view = new LiuyaoChartView(sampleChart("liuyao_chart"), &host);
        const auto *table = view->findChild<LiuyaoTable *>();
        QCOMPARE(table->width(), 32 + 64 + 116 + 22 + 116 + 22 + 36);
        const auto *header = view->findChild<QWidget *>(QStringLiteral("LiuyaoHeader"));
        auto *scroll = view->findChild<ChartSidewaysScroll *>();

        view->resize(700, view->heightForWidth(700));
        host.resize(view->size());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const int wideHeader = header->height();
        // The 408 pixels of the table fit into 700, so there is nothing to scroll and no height
        // goes to a scroll bar.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(scroll->height(), table->height());

        view->resize(300, view->heightForWidth(300));
        // The new layout may arrive only with later events, so QTRY_VERIFY keeps the event loop
        // running while it waits.
        QTRY_VERIFY(header->height() > wideHeader);
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        // At 300 pixels the table keeps its 408 and overflows sideways. The scroll area must grow
        // taller than the table to leave room for the bar.
        QCOMPARE(table->width(), 32 + 64 + 116 + 22 + 116 + 22 + 36);
        QVERIFY(scroll->height() > table->height());
    }

    void aThemeSwitchRepaintsTheSameView()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        auto *view = new LiuyaoChartView(sampleChart("liuyao_chart"), &host);
        // QPointer turns null when its object is deleted, so the later check proves that the view
        // was restyled and not replaced.
        const QPointer<LiuyaoChartView> kept(view);
        view->resize(600, view->heightForWidth(600));
        const QImage light = view->grab().toImage();
        // The line glyphs are solid blocks: their grey shows unblended.
        const QColor glyphGrey(0x55, 0x55, 0x55);
        QVERIFY(holdsColour(light, glyphGrey));
        QVERIFY(holdsColour(light, kRed));
        host.setPalette(darkTheme().palette());
        QVERIFY(kept);
        const QImage dark = view->grab().toImage();
        QCOMPARE(dark.pixel(view->width() - 4, view->height() / 2), darkTheme().cardSurface.rgba());
        // A leftover light grey would mean that the glyphs still use the old theme. The red mark
        // is the same in both.
        QVERIFY(!holdsColour(dark, glyphGrey));
        QVERIFY(holdsColour(dark, kRed));
    }
};

// Provides main and the QApplication that widgets need. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestLiuyaoChartView)
#include "tst_liuyao_chart_view.moc"
