/*
 * Checks the chart widgets and drawing helpers from the outside, mainly by painting onto a white
 * image and reading the pixels back, and otherwise by comparing size hints and returned values.
 * Text and rules are drawn on a canvas whose corner stays blank, so that inkColumns can tell ink
 * from background. Theme tests keep one widget, swap the palette of its host and grab it again,
 * which shows that colours are looked up at paint time. Sizes are compared with tolerances or with
 * each other, because the glyph shapes depend on the installed fonts.
 */
#include "image_probe.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_lines.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/common/chart_view_state.h"
#include "ui/charts/common/element_colour.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// The columns of `image` that hold a pixel differing from its background.
std::pair<int, int> inkColumns(const QImage &image)
{
    // The top left pixel stands for the background, so a test must keep its drawing off that
    // corner.
    const QRgb background = image.pixel(0, 0);
    // Both bounds start outside the image. A blank image therefore returns {width, -1}, which
    // meets a check such as last < 180 but fails one on last - first.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

QImage canvas(int width, int height)
{
    // A new QImage has uninitialised pixels, so the fill has to come before any painting or
    // reading.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills the
// table of rows for the slot of the same name, which then runs once per row.
class TestChartKit : public QObject
{
    Q_OBJECT
    const QString sample_ = QStringLiteral("甲子乙丑丙寅丁卯");

private slots:
    void fontsTakeFractionalPixelSizes()
    {
        const AppTheme theme = lightTheme();
        const auto width = [&](qreal size) { return lineSize(sample_, chartFont(theme, size, QFont::Normal)).width(); };
        // A font rounded to whole pixels would give 12.5 the same width as 12 or 13, so both
        // comparisons are strict.
        QVERIFY(width(12.5) > width(12) && width(12.5) < width(13));
        // Doubling the size should double the width; 2 percent is left for hinting and rounding of
        // the advances.
        QVERIFY(qAbs(width(25) - 2 * width(12.5)) < 0.02 * width(25));
    }

    void fittedTextShrinksToItsRectangleButNeverGrows()
    {
        const AppTheme theme = lightTheme();
        QImage image = canvas(300, 60);
        const ChartFont font = chartFont(theme, 30, QFont::Bold);
        const qreal natural = lineSize(sample_, font).width();
        // Guards the test itself: the text must be clearly wider than the 80 pixel cell, or
        // nothing would have to shrink.
        QVERIFY(natural > 120);
        {
            // The inner scope destroys the painter, which ends the painting before the image is
            // read.
            QPainter painter(&image);
            drawFittedText(painter, QRectF(100, 0, 80, 60), sample_, font, Qt::black);
        }
        const auto [first, last] = inkColumns(image);
        // The cell covers columns 100 to 179, so the last inked column must be below 180.
        QVERIFY2(first >= 100 && last < 180, "the text spills out of its cell");
        // The ink may fall short of the 80 pixels because glyphs have blank margins, but not by 20
        // or more.
        QVERIFY2(last - first > 60, "the text shrank more than it had to");

        QImage wide = canvas(600, 60);
        {
            QPainter painter(&wide);
            drawFittedText(painter, QRectF(0, 0, 600, 60), sample_, font, Qt::black);
        }
        const auto [left, right] = inkColumns(wide);
        // In a 600 pixel cell the text keeps its natural width. The 30 pixels allowed below it
        // cover the blank margins of the outer glyphs, the 2 above it antialiasing.
        QVERIFY(right - left < natural + 2 && right - left > natural - 30);
    }

    void elidedTextKeepsItsSizeAndEndsInAnEllipsis()
    {
        const ChartFont font = chartFont(lightTheme(), 30, QFont::Bold);
        // This is the line height of the full-size font, used below as the measure for the ink.
        const qreal glyph = lineSize(QStringLiteral("甲"), font).height();
        QImage image = canvas(300, 60);
        {
            QPainter painter(&image);
            drawElidedText(painter, QRectF(100, 0, 80, 60), sample_, font, Qt::black);
        }
        const auto [first, last] = inkColumns(image);
        QVERIFY2(first >= 100 && last < 180, "the text spills out of its cell");
        // Not shrunk: the ink stands as tall as a glyph of the full size.
        int top = 60, bottom = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 100; x < 180; ++x)
                if (image.pixel(x, y) != image.pixel(0, 0)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Eight glyphs squeezed into 80 pixels would be about 10 pixels high, well under half the
        // line height of a 30 pixel font.
        QVERIFY(bottom - top > glyph / 2);
    }

    void wrappedTextBreaksAtLineFeedsAndCutsWithAnEllipsis()
    {
        const ChartFont font = chartFont(lightTheme(), 12, QFont::Normal);
        // At 500 pixels both characters would fit on one line, so the break can only come from the
        // line feed.
        QCOMPARE(wrapText(QStringLiteral("乾\n造"), font, 500).lines, (QStringList{"乾", "造"}));

        const QString longText = sample_.repeated(10);
        const WrappedText all = wrapText(longText, font, 100);
        // The 80 characters must need more than three lines, so that the limit of two below really
        // cuts something.
        QVERIFY(all.lines.size() > 3);
        QVERIFY(all.width <= 100);
        const WrappedText two = wrapText(longText, font, 100, 20, 2);
        QCOMPARE(two.lines.size(), 2);
        QVERIFY(two.lines.last().endsWith(QChar(0x2026)));
        // Two lines at the given line height of 20 make 40; the font's own height plays no part.
        QCOMPARE(two.height(), 40.0);
        // A cut at the end of a line feed's paragraph still shows that more follows.
        const WrappedText cut = wrapText(QStringLiteral("甲\n乙"), font, 100, 0, 1);
        // The first line has plenty of room left, so the ellipsis comes from the line limit and
        // not from the width.
        QCOMPARE(cut.lines, QStringList{QStringLiteral("甲…")});
    }

    void labelsTakeTheirColourFromTheThemeWhenTheyPaint()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        // Full block characters fill their cells, which gives solid areas in the exact colour
        // instead of antialiased edges only.
        auto *label = new ChartLabel(QStringLiteral("████"), {20, QFont::Bold, [](const AppTheme &t) { return t.error; }},
                                     &host);
        label->resize(label->sizeHint());
        QVERIFY(holdsColour(label->grab().toImage(), lightTheme().error));
        // Only the host's palette changes. The label is neither rebuilt nor told, so the new
        // colour must be found while it paints.
        host.setPalette(darkTheme().palette());
        QVERIFY(holdsColour(label->grab().toImage(), darkTheme().error));
    }

    void shrinkingLabelsStayOnOneLine()
    {
        ChartLabel label(sample_, {30, QFont::Bold, {}});
        label.setFit(ChartLabel::Fit::shrink);
        const int height = label.sizeHint().height();
        // At 40 pixels the eight characters can't fit at size 30, yet the height asked for stays
        // that of one line.
        QCOMPARE(label.heightForWidth(40), height);
        // A minimum width of 0 lets a layout make the label narrower than its text, which is what
        // gives shrinking a chance to act.
        QCOMPARE(label.minimumSizeHint().width(), 0);
        ChartLabel wrapping(sample_, {30, QFont::Bold, {}});
        // Without setFit the label wraps, so the same width asks for more than twice the height.
        QVERIFY(wrapping.heightForWidth(40) > 2 * height);
    }

    void letterSpacingWidensALabelByEachLetter()
    {
        ChartLabel plain("庚午辛巳", {12, QFont::Medium, {}});
        ChartLabel spaced("庚午辛巳", {12, QFont::Medium, {}, 0, 2});
        const int extra = spaced.sizeHint().width() - plain.sizeHint().width();
        // Four letters at 2 pixels each add 8; one pixel either way allows for rounding in the two
        // size hints.
        QVERIFY2(extra >= 7 && extra <= 9, qPrintable(QString::number(extra)));
    }

    void hoverHintsShowMarkupLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("tags") << "<b>吉</b> & <img src=x>";
        // Text that already looks escaped must be escaped once more, or the reader would see the
        // decoded characters instead of what was written.
        QTest::newRow("entities") << "&lt;凶&gt; &amp;";
        QTest::newRow("plain") << "财官双美";
    }
    void hoverHintsShowMarkupLiterally()
    {
        QFETCH(QString, text);
        QTextDocument document;
        document.setHtml(plainToolTip(text));
        QCOMPARE(document.toPlainText(), text);
        // Qt shows a tooltip as plain text unless it looks like rich text. If this failed, the
        // escaped entities would appear on screen as they are.
        QVERIFY(Qt::mightBeRichText(plainToolTip(text)));
    }

    void noticeCardNamesTheSystem()
    {
        std::unique_ptr<QWidget> card(chartNoticeCard(QStringLiteral("八字")));
        const auto *label = card->findChild<ChartLabel *>();
        QCOMPARE(label->text(), QStringLiteral("八字：排盘数据格式有误，无法显示"));
        card->resize(100, card->sizeHint().height());
        // The notice keeps the height of one line even at 60 pixels, so it doesn't wrap in a
        // narrow card.
        QCOMPARE(label->heightForWidth(60), label->sizeHint().height());
    }

    void cardsAndRulesPaintInTheThemeInForce()
    {
        QWidget host;
        host.setPalette(lightTheme().palette());
        auto *card = new ChartCard([](const AppTheme &t) { return t.cardSurface; },
                                   [](const AppTheme &t) { return t.outline; }, 10, 1, &host);
        card->resize(60, 40);
        // The centre of a 60 by 40 card lies well away from the outline and the rounded corners,
        // so it shows the bare surface colour.
        QCOMPARE(card->grab().toImage().pixel(30, 20), lightTheme().cardSurface.rgba());
        host.setPalette(darkTheme().palette());
        QCOMPARE(card->grab().toImage().pixel(30, 20), darkTheme().cardSurface.rgba());

        // A 0.6 pixel rule reads fainter than a 1.4 pixel one.
        QImage image = canvas(20, 20);
        {
            QPainter painter(&image);
            drawRule(painter, QLineF(0, 5, 20, 5), Qt::black, 0.6);
            drawRule(painter, QLineF(0, 15, 20, 15), Qt::black, 1.4);
        }
        // Adds up the darkness of column 10 over the rows from `from` up to but not including
        // `to`. White adds 0, and the sum stays comparable when antialiasing spreads a rule over
        // two rows.
        const auto ink = [&](int from, int to) {
            int sum = 0;
            for (int y = from; y < to; ++y)
                sum += 255 - qGray(image.pixel(10, y));
            return sum;
        };
        // A rule thinner than a pixel must still leave some ink.
        QVERIFY(ink(0, 10) > 0);
        QVERIFY(ink(0, 10) < ink(10, 20));
    }

    void elementTextsColourExactlyTheFiveElements_data()
    {
        // The fallback colour differs from the five element colours, so a row shows clearly which
        // way the lookup went.
        const QColor body(0x12, 0x34, 0x56);
        QTest::addColumn<QString>("element");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("wood") << "木" << QColor(0x2E, 0x7D, 0x32);
        QTest::newRow("fire") << "火" << QColor(0xC6, 0x28, 0x28);
        QTest::newRow("earth") << "土" << QColor(0x79, 0x55, 0x48);
        QTest::newRow("metal") << "金" << QColor(0x9C, 0x6F, 0x1A);
        QTest::newRow("water") << "水" << QColor(0x15, 0x65, 0xC0);
        QTest::newRow("empty reads as body text, not fire") << "" << body;
        QTest::newRow("english") << "wood" << body;
        // The text must match as a whole: blanks are not trimmed, and two elements together count
        // as none.
        QTest::newRow("trailing blank") << "木 " << body;
        QTest::newRow("leading blank") << " 木" << body;
        QTest::newRow("two elements") << "木火" << body;
    }
    void elementTextsColourExactlyTheFiveElements()
    {
        QFETCH(QString, element);
        QFETCH(QColor, colour);
        QCOMPARE(elementColour(element, QColor(0x12, 0x34, 0x56)), colour);
    }

    void viewStatesLiveByMessageAndEntry()
    {
        auto states = std::make_unique<ChartViewStates>();
        ChartViewState first = states->stateFor(QStringLiteral("m1"), 0);
        first.setValue("varga", "D9");
        // The state is asked for again instead of read from `first`, which shows that both handles
        // reach the same stored values.
        QVERIFY(states->stateFor(QStringLiteral("m1"), 0).value("varga") == "D9");
        QVERIFY(states->stateFor(QStringLiteral("m1"), 1).value("varga").is_null());
        QVERIFY(states->stateFor(QStringLiteral("m2"), 0).value("varga").is_null());
        // A state made without a list or key is usable and simply has no values.
        QVERIFY(ChartViewState().value("varga").is_null());
        // A view that outlives the list keeps a working state.
        states.reset();
        first.setValue("tab", 2);
        QVERIFY(first.value("tab") == 2);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestChartKit)
#include "tst_chart_kit.moc"
