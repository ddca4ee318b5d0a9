/*
 * Checks the shared widgets together with the plain functions beneath them, such as the zoom
 * transforms, the pulse of the dots and the line breaking of the flow layout. The zoom animation
 * is not waited for: the tests set its current time by hand and read the transform at that moment.
 * Ticks and glyphs are judged from rendered pixels, layouts from the geometry they hand out for a
 * given rectangle.
 */
#include "app/theme/app_theme.h"
#include "ui/widgets/choice_chip_card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/tick_box.h"
#include "ui/widgets/typing_dots.h"
#include "ui/widgets/zoom_controller.h"
#include "ui/widgets/zoom_math.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// A widget that asks for a size but takes whatever it is given.
class HintBox : public QWidget
{
public:
    explicit HintBox(QSize hint) : hint_(hint) {}
    QSize sizeHint() const override { return hint_; }

private:
    QSize hint_;
};

}  // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void doubleTapTogglesZoomAboutThePoint_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QTransform>("expected");
        // Scaling by 3 about a point p needs the translation p * (1 - 3), here (-200, -100): the
        // tapped point then maps to itself, as 3 * 100 - 200 = 100.
        QTest::newRow("unzoomed") << 1.0 << QPointF(100, 50) << QTransform(3, 0, 0, 3, -200, -100);
        QTest::newRow("zoomed 2 goes back") << 2.0 << QPointF(100, 50) << QTransform();
        // A slight zoom still counts as not zoomed in. The target is a plain 3 and not 1.4 * 3 =
        // 4.2, so it is built afresh and not multiplied onto the current transform.
        QTest::newRow("zoomed 1.4 zooms in") << 1.4 << QPointF(10, 20) << QTransform(3, 0, 0, 3, -20, -40);
    }
    void doubleTapTogglesZoomAboutThePoint()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, point);
        QFETCH(QTransform, expected);
        // The plain function gives the target at once; the controller below must arrive at the
        // same transform by way of its animation.
        QCOMPARE(zoom::toggleTarget(QTransform::fromScale(zoom, zoom), point), expected);

        ZoomController controller(6);
        controller.setTransform(QTransform::fromScale(zoom, zoom));
        // toggleZoom() takes no point, so the position of the tap has to be recorded before it is
        // called.
        controller.recordDoubleTapDown(point);
        controller.toggleZoom();
        controller.animation().setCurrentTime(220);
        QCOMPARE(controller.transform(), expected);
    }

    void easingRunsFromZeroToOneAndLeadsEarly()
    {
        QCOMPARE(zoom::easeOut(0), 0.0);
        QCOMPARE(zoom::easeOut(1), 1.0);
        double previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const double y = zoom::easeOut(i / 100.0);
            // Together with the end value of 1 this rules out a curve that overshoots or dips,
            // which would make the zoom move backwards on its way.
            QVERIFY(y >= previous);
            previous = y;
        }
        // An ease-out curve is well ahead of linear at the middle.
        QVERIFY(zoom::easeOut(0.5) > 0.8);
    }

    void resetMidAnimationStartsFromThePartlyAnimatedTransform()
    {
        ZoomController controller(6);
        controller.recordDoubleTapDown(QPointF(100, 50));
        controller.toggleZoom();
        controller.animation().setCurrentTime(110);
        const QTransform partial = controller.transform();
        // The scale must lie strictly between start and target, or the reset below would begin at
        // an end state and prove nothing about interrupting.
        QVERIFY(partial.m11() > 1 && partial.m11() < 3);

        controller.reset();
        // The new run has to begin at what is on screen. Beginning at the full zoom of 3 would
        // make the picture jump.
        QCOMPARE(controller.transform(), partial);
        controller.animation().setCurrentTime(55);
        QVERIFY(controller.transform().m11() < partial.m11());
        QVERIFY(controller.transform().m11() > 1);
        controller.animation().setCurrentTime(220);
        QVERIFY(controller.transform().isIdentity());
    }

    void wheelZoomStaysWithinLimitsAndKeepsTheAnchor()
    {
        // The factor 100 is cut to the limit 6, and the anchor has to hold for the cut scale: the
        // translation is 40 * (1 - 6) = -200 across and 30 * (1 - 6) = -150 down.
        const QTransform zoomed = zoom::zoomAbout(QTransform(), QPointF(40, 30), 100, 6);
        QCOMPARE(zoomed.m11(), 6.0);
        QCOMPARE(zoomed.map(QPointF(40, 30)), QPointF(40, 30));
        // 6 * 0.01 = 0.06 lies below the lower limit, so the scale stops at 1.
        QCOMPARE(zoom::zoomAbout(zoomed, QPointF(0, 0), 0.01, 6).m11(), 1.0);
    }

    void dotsPulseContinuouslyAndInTurn()
    {
        for (int dot = 0; dot < 3; ++dot) {
            double previous = dotScale(0, dot);
            for (int i = 1; i <= 3000; ++i) {
                const double scale = dotScale(i / 3000.0, dot);
                QVERIFY(scale >= 0.5 && scale <= 1.0);
                // A rise from 0.5 to 1.0 takes a sixth of the cycle, 500 of these steps, or 0.001
                // a step on average. The bound of 0.01 leaves room for easing but catches a jump.
                QVERIFY2(std::abs(scale - previous) < 0.01, "the pulse jumps");
                previous = scale;
            }
        }
        QCOMPARE(dotScale(0, 0), 0.5);
        QCOMPARE(dotScale(1.0 / 6, 0), 1.0);
        // Dot 1 runs a third of a cycle behind dot 0, so it peaks at 1/3 + 1/6 = 1/2.
        QCOMPARE(dotScale(1.0 / 3 + 1.0 / 6, 1), 1.0);
    }

    void chosenChipTappedAgainShowsTheHint()
    {
        ChoiceChipCard card("今日宜忌", "点选查看说明", "已选", {{"宜", "宜出行"}, {"忌", "忌动土"}});
        card.show();
        auto chips = card.findChildren<QToolButton *>();
        QCOMPARE(chips.size(), 2);
        // The label is found by its text once and then kept, so the later checks follow the
        // visibility of this same label. If none matches, the null pointer fails the next check
        // before anything uses it.
        const auto hint = [&] {
            for (QLabel *label : card.findChildren<QLabel *>())
                if (label->text() == QStringLiteral("点选查看说明"))
                    return label;
            return static_cast<QLabel *>(nullptr);
        }();
        QVERIFY(hint && hint->isVisible());

        QTest::mouseClick(chips[1], Qt::LeftButton);
        QCOMPARE(card.selectedIndex(), std::optional<int>(1));
        QVERIFY(!hint->isVisible());
        QVERIFY(chips[1]->isChecked() && !chips[0]->isChecked());
        bool shown = false;
        // A hidden label that holds the text does not count: the choice has to be on show.
        for (QLabel *label : card.findChildren<QLabel *>())
            shown |= label->isVisible() && label->text() == QStringLiteral("已选：忌");
        QVERIFY(shown);

        // A second tap on the chosen chip clears the choice instead of confirming it, so the index
        // is empty again and the hint returns.
        QTest::mouseClick(chips[1], Qt::LeftButton);
        QVERIFY(!card.selectedIndex());
        QVERIFY(hint->isVisible());
        QVERIFY(!chips[1]->isChecked());
    }

    // A title that does not fit ends in "…" and never splits a character
    // made of two UTF-16 units; the whole title is the tooltip.
    void aLongTitleIsElidedWholeCharactersOnly()
    {
        ElidedLabel label;
        // The moon and the smile at the start take two UTF-16 units each, so a cut made by
        // counting units could fall inside one of them.
        const QString title = QStringLiteral("🌙✨🙂今天的运势怎么样，出行是否顺利，还有什么需要注意的地方");
        label.setText(title);
        label.resize(120, 30);
        label.show();
        const QString shown = label.shownText();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        const QString kept = shown.chopped(1);
        QVERIFY(title.startsWith(kept));
        // A high surrogate at the end would mean that its second half was cut off. An empty text
        // is let through first, because back() needs at least one unit.
        QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
        QCOMPARE(label.toolTip(), title);

        // Once the whole title fits, the tooltip has to go as well, so a resize must update both
        // it and the shown text.
        label.resize(2000, 30);
        QCOMPARE(label.shownText(), title);
        QVERIFY(label.toolTip().isEmpty());
    }

    // The ticked box once drew a solid square: the tick must show on the fill.
    void aTickedBoxShowsATick()
    {
        const AppTheme theme = lightTheme();
        TickBox box;
        box.setPalette(theme.palette());
        box.resize(box.sizeHint());
        // Looks for one pixel of exactly this colour. An edge pixel blended with another colour
        // does not match, so a hit means the colour itself was painted.
        const auto has = [&box](const QColor &color) {
            const QImage image = box.grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).rgb() == color.rgb())
                        return true;
            return false;
        };
        // Shows that the unticked box has no pixel in the primary colour, so finding one after
        // ticking is proof of the fill and not of a frame that was there before.
        QVERIFY(!has(theme.primary));
        box.setChecked(true);
        QVERIFY(has(theme.primary));
        QVERIFY(has(theme.onPrimary));
    }

    // Glyphs drawn in a role and colours set by a follower take the theme the
    // application palette shows, also after a live switch.
    void roleColoursFollowALiveSwitch()
    {
        // The palette belongs to the whole application, so it is kept here and put back at the end
        // for the tests that run later.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(lightTheme().palette());
        // The icon is made once, under the light theme, and is given a member of AppTheme rather
        // than a colour. That lets the same icon be drawn in another colour after the switch.
        const QIcon glyph = material::icon(0xE145, &AppTheme::onSurface);
        QLabel label(QStringLiteral("文字"));
        followForeground(&label, &AppTheme::onSurfaceVariant);
        // Only fully opaque pixels count, since the smoothed edges are partly transparent. If
        // there were none the result would stay 255, which the check under the light theme
        // rejects.
        const auto darkestOf = [&glyph] {
            const QImage image = glyph.pixmap(24, 24).toImage();
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255)
                        darkest = qMin(darkest, qGray(image.pixel(x, y)));
            return darkest;
        };
        QVERIFY(darkestOf() < 60);
        QCOMPARE(label.palette().color(label.foregroundRole()), lightTheme().onSurfaceVariant);

        QApplication::setPalette(darkTheme().palette());
        QVERIFY(darkestOf() > 180);
        // The label gets a turn of the event loop before it is read, as its follower may learn of
        // the new palette through an event. The icon needs none: its pixmap is asked for anew.
        QCoreApplication::processEvents();
        QCOMPARE(label.palette().color(label.foregroundRole()), darkTheme().onSurfaceVariant);
        QApplication::setPalette(before);
    }

    void flowLayoutWrapsOntoNewLines()
    {
        QWidget host;
        auto *layout = new FlowLayout(&host, 4);
        QList<QWidget *> boxes;
        for (int i = 0; i < 5; ++i) {
            auto *box = new QWidget;
            box->setFixedSize(40, 20);
            layout->addWidget(box);
            boxes << box;
        }
        QCOMPARE(layout->heightForWidth(1000), 20);
        // Two boxes take 40 + 4 + 40 = 84 of the 100 and a third would need 128, so five boxes
        // make three lines with two gaps between them: 68.
        QCOMPARE(layout->heightForWidth(100), 20 * 3 + 4 * 2);
        layout->setGeometry(QRect(0, 0, 100, 100));
        QCOMPARE(boxes[1]->geometry().topLeft(), QPoint(44, 0));
        QCOMPARE(boxes[2]->geometry().topLeft(), QPoint(0, 24));
    }

    void flowLayoutSpacesLinesApartAndSpreadsThemEvenly()
    {
        QWidget host;
        // The third argument is the gap between lines, apart from the gap of 4 between items. In
        // the test above, where it is left out, 4 serves for both.
        auto *layout = new FlowLayout(&host, 4, 10);
        QList<QWidget *> boxes;
        // These boxes only hint at their width, unlike the fixed ones above, because the one of
        // 150 has to accept being narrowed to its line.
        for (int width : {40, 40, 40, 150}) {
            auto *box = new HintBox(QSize(width, 20));
            layout->addWidget(box);
            boxes << box;
        }
        // The first three need 3 * 40 + 2 * 4 = 128 and just fit into 130; the wide one goes onto
        // the second line.
        QCOMPARE(layout->heightForWidth(130), 20 * 2 + 10);
        layout->setGeometry(QRect(0, 0, 130, 100));
        QCOMPARE(boxes[2]->geometry().topLeft(), QPoint(88, 0));
        // Wider than the line, an item gets the line's width on a line of its own.
        QCOMPARE(boxes[3]->geometry(), QRect(0, 30, 130, 20));

        layout->setSpreadEvenly(true);
        layout->setGeometry(QRect(0, 0, 200, 100));
        // Free width 200 - 3 * 40 - 2 * 4 = 72, shared by four gaps.
        QCOMPARE(boxes[0]->geometry().left(), 18);
        // The share of 18 is added to the fixed gap of 4 between two items and does not replace
        // it, so the second box starts at 80.
        QCOMPARE(boxes[1]->geometry().left(), 18 + 40 + 4 + 18);
        QCOMPARE(boxes[2]->geometry().left(), 200 - 18 - 40);
        // The last line is spread by itself: one item has two gaps, (200 - 150) / 2 = 25 each.
        QCOMPARE(boxes[3]->geometry().left(), 25);
    }

    void flowLinesHoldAtLeastOneItem()
    {
        // 30 + 4 + 30 is exactly 64, so a line may fill the width to the last unit. The trailing
        // gap is not counted.
        QCOMPARE(flowLineLengths({30, 30, 30}, 64, 4), (QList<int>{2, 1}));
        // An item wider than the line still takes a line of its own. Without that rule no line
        // could ever accept it.
        QCOMPARE(flowLineLengths({100, 10}, 50, 4), (QList<int>{1, 1}));
        QCOMPARE(flowLineLengths({}, 50, 4), QList<int>());
    }

    void chartIconsAreGlyphsOfTheIconFont_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QString>("name");
        QTest::newRow("full screen") << uint(material::fullScreen) << "open_in_full";
        QTest::newRow("touch hint") << uint(material::touchHint) << "touch_app";
        QTest::newRow("close") << uint(material::closeDialog) << "close";
        QTest::newRow("zoom") << uint(material::zoomIn) << "zoom_in";
        QTest::newRow("remark") << uint(material::remark) << "error_outline";
        QTest::newRow("notice") << uint(material::notice) << "info_outline";
        QTest::newRow("forward arrow") << uint(material::forwardArrow) << "arrow_forward_ios";
        QTest::newRow("check") << uint(material::check) << "check";
        // A code point without a known name falls back to a glyph the font does have.
        QTest::newRow("unknown") << 0xE000u << "help_outline";
    }
    void chartIconsAreGlyphsOfTheIconFont()
    {
        QFETCH(uint, codePoint);
        QFETCH(QString, name);
        QCOMPARE(material::iconName(codePoint), name);
        // A name the font lacks would be drawn as its letters, many times wider.
        QFont font(material::fontFamily());
        font.setPixelSize(24);
        // A glyph is about as wide as the font size, 24 here; the limit of 26 leaves a little room
        // for rounding.
        QVERIFY2(QFontMetricsF(font).horizontalAdvance(name) <= 26, qPrintable(name));
    }
};

QTEST_MAIN(TestSharedWidgets)
#include "tst_shared_widgets.moc"
