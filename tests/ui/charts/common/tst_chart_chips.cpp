/*
 * Checks the small building blocks of the charts, namely chips and the section card, through their
 * getters, size hints and painted pixels. Tests about wrapping or placement first show the widget
 * and wait for it to be exposed, because geometry is settled only once the layout has run. The
 * scale test changes a process-wide factor and resets it itself, as there is no cleanup slot here.
 */
#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_chips.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

class TestChartChips : public QObject
{
    Q_OBJECT
private slots:
    void toggleShowsTheStateItIsGiven_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The chip never flips itself: the owner's action decides, and a redraw
    // with the other state swaps all three colours and the weight together.
    void toggleShowsTheStateItIsGiven()
    {
        QFETCH(bool, dark);
        const AppTheme theme = themeFor(dark);
        int taps = 0;
        ToggleChip chip(QStringLiteral("神煞环"), true, [&taps] { ++taps; });
        // The expected colours come from the same theme as this palette, so the chip must derive
        // its own from the palette it is given.
        chip.setPalette(theme.palette());
        QCOMPARE(chip.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(chip.fillColour(), theme.selectedFill());
        QCOMPARE(chip.borderColour(), theme.selection);
        QCOMPARE(chip.labelColour(), theme.onSelection);
        QCOMPARE(chip.labelWeight(), int(QFont::DemiBold));
        // mouseClick without a position hits the centre of the widget, so the chip first gets its
        // real size.
        chip.resize(chip.sizeHint());
        QTest::mouseClick(&chip, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QVERIFY(chip.selected());
        const QSize selectedSize = chip.sizeHint();
        chip.setSelected(false);
        QCOMPARE(chip.borderColour(), theme.outline);
        QCOMPARE(chip.labelColour(), theme.mutedText());
        QCOMPARE(chip.labelWeight(), int(QFont::Normal));
        // The unselected fill is see-through: its alpha is 60 percent of the raised surface
        // level's, so 1.0 would become 0.6.
        QCOMPARE(chip.fillColour().alphaF(), theme.surfaceLevel(theme.raisedSurface).alphaF() * 0.6f);
        // The weight drops from DemiBold to Normal, yet the size hint must stay the same, or
        // neighbouring chips would shift on a toggle.
        QCOMPARE(chip.sizeHint(), selectedSize);
    }

    void pressedChipPaintsItsFeedback()
    {
        ToggleChip chip(QStringLiteral("二十八宿环"), false, {});
        chip.resize(chip.sizeHint());
        const QImage idle = chip.grab().toImage();
        // Sets the pressed look directly, without a click, so the empty callback plays no part.
        chip.setDown(true);
        QVERIFY(chip.grab().toImage() != idle);
    }

    void noteChipKeepsWithin220AndWrapsItsMeaning()
    {
        NoteChip shortNote(QStringLiteral("文昌"), QString());
        // An empty meaning creates no label at all, rather than a blank one.
        QVERIFY(!shortNote.meaningLabel());
        QVERIFY(shortNote.sizeHint().width() < NoteChip::kMaxWidth);
        const QString meaning = QStringLiteral("主文才聪明，利考试功名，逢之者多好学，文章出众，名声远播，亦主贵人提携");
        NoteChip longNote(QStringLiteral("文昌"), meaning);
        QWidget host;
        auto *layout = new QHBoxLayout(&host);
        layout->addWidget(&longNote, 0, Qt::AlignTop);
        // The stretch takes up the spare width of the 800 pixel host, leaving the chip to its own
        // size rules. The two width checks then bracket it: above 150, so it is not squeezed, and
        // at most kMaxWidth.
        layout->addStretch(1);
        host.resize(800, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(longNote.width() <= NoteChip::kMaxWidth);
        QVERIFY(longNote.width() > 150);
        // The meaning runs over more than one line instead of widening the chip.
        QVERIFY(longNote.meaningLabel()->height() > 2 * 10.5);
        QCOMPARE(longNote.name(), QStringLiteral("文昌"));
        // The chip lives on the stack and was declared before the host, so the host is destroyed
        // first and would delete it as its child. Detaching it here prevents a double delete.
        layout->removeWidget(&longNote);
        longNote.setParent(nullptr);
    }

    void sectionCardWithoutOrWithEmptySubtitleShowsTitleOnly()
    {
        // A null and an empty QString must behave alike: the subtitle label is left out, not
        // created empty.
        for (const QString &subtitle : {QString(), QStringLiteral("")}) {
            ChartSectionCard card(QStringLiteral("四柱"), subtitle, new QWidget);
            QCOMPARE(card.title(), QStringLiteral("四柱"));
            QVERIFY(card.subtitle().isEmpty());
            QVERIFY(!card.findChild<ChartLabel *>(QStringLiteral("SectionSubtitle")));
        }
        ChartSectionCard card(QStringLiteral("星曜摘要"), QStringLiteral("11 星"), new QWidget);
        QCOMPARE(card.subtitle(), QStringLiteral("11 星"));
    }

    void sectionCardKeepsTheSubtitleAtTheRightEnd()
    {
        ChartSectionCard card(QStringLiteral("一个非常非常长的标题会在剩余的宽度里换行显示而不挤走副标题"),
                              QStringLiteral("真太阳时 08:19"), new QWidget);
        card.resize(220, 200);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *title = card.findChild<ChartLabel *>(QStringLiteral("SectionTitle"));
        auto *subtitle = card.findChild<ChartLabel *>(QStringLiteral("SectionSubtitle"));
        // A title this long can't fit on one line of a 220 pixel card, so the height shows that it
        // wrapped, while the subtitle keeps its full hinted width.
        QVERIFY(title->height() > 20);
        QCOMPARE(subtitle->width(), subtitle->sizeHint().width());
        QVERIFY(subtitle->geometry().left() >= title->geometry().right());
    }

    void textFollowsTheSystemScale()
    {
        TextScale::setFactorForTests(2);
        ChartSectionCard card(QStringLiteral("四柱"), QStringLiteral("副"), new QWidget);
        LabelValueChip chip(QStringLiteral("年"), QStringLiteral("甲子"));
        ToggleChip toggle(QStringLiteral("神煞环"), true, {});
        // Must be read while the factor is still 2, because the hint follows the current factor:
        // the same chip reports a smaller width after the reset.
        const QSize large = toggle.sizeHint();
        // Reset before the comparisons, so a failing one can't leave the factor set for later
        // tests.
        TextScale::setFactorForTests(0);
        // The card keeps the title font it was built with at factor 2, even after the reset. A
        // fresh card at 15 pixels would need 30 here.
        QCOMPARE(card.findChild<ChartLabel *>(QStringLiteral("SectionTitle"))->textFont().font.pixelSize(),
                 ChartSectionCard(QStringLiteral("四柱"), {}, new QWidget)
                         .findChild<ChartLabel *>(QStringLiteral("SectionTitle"))
                         ->textFont()
                         .font.pixelSize() *
                     2);
        QVERIFY(toggle.sizeHint().width() < large.width());
    }

    void labelValueChipHoldsItsPair()
    {
        LabelValueChip chip(QStringLiteral("年"), QStringLiteral("甲子"));
        QCOMPARE(chip.label(), QStringLiteral("年"));
        QCOMPARE(chip.value(), QStringLiteral("甲子"));
        // A fixed policy makes layouts keep the hinted width, neither stretching nor squeezing the
        // pair.
        QCOMPARE(chip.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
};

QTEST_MAIN(TestChartChips)
#include "tst_chart_chips.moc"
