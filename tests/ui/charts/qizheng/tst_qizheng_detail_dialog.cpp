/*
 * Drives the Qi Zheng detail dialog, the tabs inside it and the card that opens it, with real
 * widgets and simulated mouse, key and wheel input. Tests of one tab or section call its builder
 * with a bare parent widget and read back titles, texts and named children. Tests of the dialog go
 * through DialogRig, which keeps the host window, the dialog and the layer reports together. The
 * details come from inline JSON or from the shared sample charts, both passed through the real
 * parsers, so a change in parsing shows up here as well. Animations are stepped by hand, while
 * QTRY checks wait for what needs the event loop.
 */
#include "chart_view_probe.h"
#include "sample_charts.h"

#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_chips.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"
#include "ui/charts/qizheng/qizheng_chart_tab.h"
#include "ui/charts/qizheng/qizheng_detail_blocks.h"
#include "ui/charts/qizheng/qizheng_detail_dialog.h"
#include "ui/charts/qizheng/qizheng_houses_tab.h"
#include "ui/charts/qizheng/qizheng_patterns_tab.h"
#include "ui/charts/qizheng/qizheng_stars_tab.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/zoom_badge.h"
#include "ui/widgets/zoom_controller.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

// Parses the sample anew on each call, so two dialogs share no wheel data.
std::shared_ptr<const QiZhengWheelData> sampleWheel()
{
    return std::make_shared<const QiZhengWheelData>(parseQiZhengWheelData(sampleChart("qizheng_chart")));
}

// The text has to be valid JSON, but its blocks may be missing: "{}" gives a detail with nothing
// to show. The pointer need only last for the call, which is why callers can pass constData() of a
// temporary byte array.
std::shared_ptr<const QiZhengDetail> detailOf(const char *json)
{
    return std::make_shared<const QiZhengDetail>(parseQiZhengDetail(Json::parse(json)));
}

// findChildren goes depth first in child order, so the titles come in the order in which the cards
// were added. Tests compare whole lists, which makes the order of the sections part of what is
// checked, and an extra section a failure.
QStringList sectionTitles(const QWidget *root)
{
    QStringList titles;
    for (const ChartSectionCard *card : root->findChildren<ChartSectionCard *>())
        titles << card->title();
    return titles;
}

// Joins both halves of a chip, as in "年=甲子", so that one comparison covers label and value
// together.
QStringList chipLabels(const QWidget *root)
{
    QStringList labels;
    for (const LabelValueChip *chip : root->findChildren<LabelValueChip *>())
        labels << chip->label() + QLatin1Char('=') + chip->value();
    return labels;
}

// Matches the whole text, not a part of it, and gives the first label found or null. A null result
// is itself used as a check that a text is not shown.
ChartLabel *labelWithText(const QWidget *root, const QString &text)
{
    for (ChartLabel *label : root->findChildren<ChartLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// A window to host the dialog, with the dialog over it.
struct DialogRig
{
    // Parent of the dialog and so its owner: when the rig goes, the window takes the dialog with
    // it, unless the dialog was closed and deleted before.
    QWidget window;
    // Not reset when the dialog goes. A closed dialog deletes itself, so a test that closes it has
    // to watch it through a QPointer.
    QiZhengDetailDialog *dialog = nullptr;
    // What the dialog told its owner, oldest first. The first of each pair is the shensha layer,
    // the second the mansion layer.
    QList<std::pair<bool, bool>> reports;

    // A null detail stands for a chart without a result. The size is that of the window; the
    // dialog lays itself out within it.
    explicit DialogRig(std::shared_ptr<const QiZhengDetail> detail, QSize size = {900, 800})
    {
        window.resize(size);
        // Both layers start switched on, so the first click on either chip turns that layer off.
        dialog = new QiZhengDetailDialog(sampleWheel(), std::move(detail), true, true,
                                         [this](bool s, bool m) { reports.append({s, m}); }, &window);
        // The window is shown before the dialog opens: a child widget counts as visible only when
        // its ancestors are, and several tests ask isVisible().
        window.show();
        dialog->open();
    }
};

}  // namespace

// Qt Test runs the private slots one by one. A slot ending in _data fills the table for the slot
// of the same name without that ending, which then runs once per row. No state passes from one
// slot to the next, since each builds its own widgets.
class TestQiZhengDetailDialog : public QObject
{
    Q_OBJECT
private slots:
    // With no value at all there is no widget, only null, so a caller can leave out the whole
    // block. With at least one value, just the pairs that have one become chips: 年 with 甲子 and an
    // empty 月 give the single chip "年=甲子".
    void labelValueWrapDropsEmptyValues()
    {
        QWidget parent;
        QVERIFY(!qizheng::labelValueWrap({{QStringLiteral("年"), QString()}, {QStringLiteral("月"), QString()}}, &parent));
        QWidget *wrap =
            qizheng::labelValueWrap({{QStringLiteral("年"), QStringLiteral("甲子")}, {QStringLiteral("月"), QString()}},
                                    &parent);
        QVERIFY(wrap);
        QCOMPARE(chipLabels(wrap), QStringList{QStringLiteral("年=甲子")});
    }

    void tabBarOnlyForAResultWithDetails_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("tabs");
        // The detail text is not parsed in this row, because present is false and the rig gets
        // null instead.
        QTest::newRow("no result") << false << "" << false;
        // A note and a current age do not count as details, so this result is treated like none.
        QTest::newRow("nothing to show") << true << R"({"note": "x", "limits": {"currentAge": 3}})" << false;
        QTest::newRow("details") << true << R"({"shensha": [{"branch": "子"}]})" << true;
    }

    // A null detail and one without content must look the same: the chart tab stands alone, with
    // no tab bar and no summary under the wheel.
    void tabBarOnlyForAResultWithDetails()
    {
        QFETCH(bool, present);
        QFETCH(QString, detail);
        QFETCH(bool, tabs);
        DialogRig rig(present ? detailOf(detail.toUtf8().constData()) : nullptr);
        QCOMPARE(rig.dialog->tabBar() != nullptr, tabs);
        QVERIFY(rig.dialog->chartTab());
        if (!tabs) {
            QVERIFY(sectionTitles(rig.dialog->chartTab()).isEmpty());
            // Looks for the hint by its text as well, in case it were shown outside a section
            // card.
            QVERIFY(labelWithText(rig.dialog->chartTab(), QStringLiteral("提示")) == nullptr);
            return;
        }
        QStringList labels;
        // The selected tab gets a star, so that one list comparison covers the names, their order
        // and the selection.
        for (const ToggleChip *tab : rig.dialog->tabBar()->findChildren<ToggleChip *>())
            labels << tab->text() + (tab->selected() ? QStringLiteral("*") : QString());
        // One shensha group is enough for the full bar: the tabs without data are offered too, and
        // the chart tab is selected first.
        QCOMPARE(labels, (QStringList{"星盘*", "星曜", "宫位", "格局", "神煞"}));
    }

    // Each tap flips one layer, changes the wheel at once and reports both.
    void togglesReportBothValues()
    {
        DialogRig rig(std::make_shared<const QiZhengDetail>(parseQiZhengDetail(sampleChart("qizheng_detail"))));
        QiZhengWheelView *wheel = rig.dialog->chartTab()->wheelView();
        QTest::mouseClick(rig.dialog->mansionChip(), Qt::LeftButton);
        QVERIFY(!wheel->wheelPainter().showMansions());
        QVERIFY(!rig.dialog->mansionChip()->selected());
        QTest::mouseClick(rig.dialog->shenshaChip(), Qt::LeftButton);
        QVERIFY(!wheel->wheelPainter().showShensha());
        QTest::mouseClick(rig.dialog->mansionChip(), Qt::LeftButton);
        // Starting from true and true, mansions off gives {true, false}, shensha off gives {false,
        // false} and mansions on again gives {false, true}. The layer that was not clicked must be
        // reported with its present value, not with the one the dialog was opened with.
        QCOMPARE(rig.reports, (QList<std::pair<bool, bool>>{{true, false}, {false, false}, {false, true}}));
        // The layer chips act on the wheel alone, so they are hidden on other tabs, while the
        // close button stays within reach.
        rig.dialog->selectTab(QiZhengDetailDialog::Tab::starsTab);
        QVERIFY(!rig.dialog->shenshaChip()->isVisible());
        QVERIFY(!rig.dialog->mansionChip()->isVisible());
        QVERIFY(rig.dialog->closeButton()->isVisible());
        QVERIFY(!rig.dialog->closeButton()->toolTip().isEmpty());
    }

    // The dialog speaks the window's language and repaints on a theme switch.
    void dialogFollowsTheWindowsLanguageAndTheme()
    {
        QWidget window;
        // The window owns the scope. It is in place before the dialog is built, as the texts are
        // read straight after construction.
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale("en")), &window);
        // No layer chip is clicked in this test, so an empty report callback will do. The two
        // flags differ here: the shensha layer is on, the mansion layer off.
        auto *dialog = new QiZhengDetailDialog(sampleWheel(), nullptr, true, false, {}, &window);
        QCOMPARE(dialog->shenshaChip()->text(), QStringLiteral("Shensha ring"));
        QCOMPARE(dialog->closeButton()->toolTip(), QStringLiteral("Close"));
        QCOMPARE(dialog->chartTab()->findChild<ChartLabel *>(QStringLiteral("ZoomHint"))->text(),
                 QStringLiteral("Double-click to zoom, drag to move"));
        // A palette change is sent to the child widgets within setPalette, and no event loop runs
        // before the check. The chip must therefore follow that event at once and not keep a
        // colour from its construction. Going back to the light theme below shows that it works
        // both ways.
        window.setPalette(darkTheme().palette());
        QCOMPARE(dialog->mansionChip()->borderColour(), darkTheme().outline);
        window.setPalette(lightTheme().palette());
        QCOMPARE(dialog->mansionChip()->borderColour(), lightTheme().outline);
    }

    void escapeAndTheCloseButtonClose()
    {
        // Each way of closing gets a rig of its own, since the first dialog is gone once it is
        // closed.
        for (const bool escape : {true, false}) {
            DialogRig rig(nullptr);
            // Turns null when the dialog is deleted, which the raw pointer in the rig would not
            // show.
            QPointer<QiZhengDetailDialog> dialog = rig.dialog;
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
            // Closing hides the dialog at once, but the deletion may wait for the event loop,
            // hence the plain check here and the waiting one after it.
            QVERIFY(!dialog->isVisible());
            QTRY_VERIFY(!dialog);
        }
    }

    void tabKeepsTheKeyboardInside()
    {
        DialogRig rig(std::make_shared<const QiZhengDetail>(parseQiZhengDetail(sampleChart("qizheng_detail"))));
        // A place for the focus to escape to: it lies in the same window but not in the dialog, so
        // an ordinary Tab order could reach it.
        auto *outside = new QLineEdit(&rig.window);
        outside->show();
        rig.window.activateWindow();
        // Keyboard focus needs an active window. Without one focusWidget() could be null and the
        // key clicks below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        rig.dialog->shenshaChip()->setFocus();
        for (int i = 0; i < 12; ++i) {
            // Goes back when i is 0, 3, 6 or 9 and forward in the other eight steps, so the focus
            // has to stay inside in both directions, starting with a step back from the shensha
            // chip.
            QTest::keyClick(QApplication::focusWidget(), i % 3 ? Qt::Key_Tab : Qt::Key_Backtab);
            QVERIFY(QApplication::focusWidget() != outside);
            // Focus on the dialog itself is allowed as well as focus on a widget inside it.
            QVERIFY(rig.dialog->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == rig.dialog);
        }
    }

    void wheelSide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("side");
        // The side is 20 less than the width of 400.
        QTest::newRow("narrow") << 400 << 900 << 380;
        // The width less 20 would be 1180 and the upper limit is 720. The result is below both, so
        // neither of them decides here.
        QTest::newRow("wide") << 1200 << 1000 << 620;
        // The width less 20 would be 130, so the lower limit of 180 takes over, even though the
        // wheel is then wider than the space given.
        QTest::newRow("lower limit") << 150 << 900 << 180;
        QTest::newRow("upper limit") << 4000 << 3000 << 720;
    }

    void wheelSide()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // QTEST compares with the named column of the current row, so "side" needs no QFETCH.
        QTEST(qiZhengWheelSide(width, height), "side");
    }

    void dialogWheelTakesItsSideAndZoomsToEight()
    {
        // These windows are 20 wider and 28 higher than the sizes in the "narrow" and "wide" rows
        // of wheelSide, and the wheel must come out with the same sides, 380 and 620. A change to
        // the space round the wheel therefore breaks this test but not that one.
        DialogRig rig(nullptr, {420, 928});
        QiZhengWheelView *wheel = rig.dialog->chartTab()->wheelView();
        QCOMPARE(wheel->size(), QSize(380, 380));
        QCOMPARE(wheel->controller().maxZoom(), 8.0);
        rig.window.resize(1220, 1028);
        // Checked without running the event loop, so the wheel must already have followed the
        // window's resize.
        QCOMPARE(wheel->size(), QSize(620, 620));
        // The plain wheel is the tab's, to scroll to the summary.
        QWheelEvent step(QPointF(100, 100), wheel->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // An angle delta of 120 is one notch of a common mouse wheel. With no modifier key held,
        // the event must come back unaccepted and the transform unchanged.
        QApplication::sendEvent(wheel, &step);
        QVERIFY(!step.isAccepted());
        QVERIFY(wheel->controller().transform().isIdentity());
    }

    void badgeShowsTheZoomAndResetsIt()
    {
        DialogRig rig(nullptr);
        QiZhengWheelView *wheel = rig.dialog->chartTab()->wheelView();
        ZoomBadge *badge = wheel->zoomBadge();
        // isHidden() asks whether the badge itself is hidden, whatever the state of its ancestors.
        QVERIFY(badge->isHidden());
        // The badge appears only above a scale of 1.05: at exactly 1.05 it is still hidden, at
        // 1.06 it shows, rounded to one decimal as "1.1×".
        wheel->controller().setTransform(QTransform::fromScale(1.05, 1.05));
        QVERIFY(badge->isHidden());
        wheel->controller().setTransform(QTransform::fromScale(1.06, 1.06));
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("1.1×"));
        QCOMPARE(badge->geometry().top(), 6);
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // hence the extra 1. On a wheel 380 wide a badge ending at column 373 leaves 380 - 373 - 1
        // = 6, the same gap as at the top.
        QCOMPARE(wheel->width() - badge->geometry().right() - 1, 6);
        QTest::mouseClick(badge, Qt::LeftButton);
        // The click starts an animated way back. Moving the animation to 220 ms by hand spares the
        // wait, and by then the transform must be exactly the identity.
        wheel->controller().animation().setCurrentTime(220);
        QVERIFY(wheel->controller().transform().isIdentity());
        QVERIFY(badge->isHidden());
    }

    // The zoom goes with the chart tab: back on it, the wheel starts unzoomed.
    void anotherTabDropsTheZoom()
    {
        DialogRig rig(std::make_shared<const QiZhengDetail>(parseQiZhengDetail(sampleChart("qizheng_detail"))));
        rig.dialog->chartTab()->wheelView()->controller().setTransform(QTransform::fromScale(3, 3));
        rig.dialog->selectTab(QiZhengDetailDialog::Tab::housesTab);
        // chartTab() is null while another tab is shown. The wheel has to be asked for again after
        // coming back, as done below, since a pointer kept from before the switch may no longer be
        // valid.
        QVERIFY(!rig.dialog->chartTab());
        rig.dialog->selectTab(QiZhengDetailDialog::Tab::chartTab);
        QVERIFY(rig.dialog->chartTab()->wheelView()->controller().transform().isIdentity());
    }

    void summarySections_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("titles");
        // A star with a house of its own gives the star summary alone, without a hint.
        QTest::newRow("planets only") << R"({"planets": [{"name": "太阳", "house": "命宫"}]})"
                                      << QStringList{"星曜摘要"};
        // A named house by itself fills no summary section, so the hint stands in for them.
        QTest::newRow("houses only") << R"({"houses": [{"name": "命宫"}]})" << QStringList{"提示"};
        // The sample is written back to text so that it fits the same column as the inline rows,
        // and detailOf then parses it again. The titles also fix the order in which the sections
        // follow each other.
        QTest::newRow("all") << QString::fromStdString(sampleChart("qizheng_detail").dump())
                             << QStringList{"四柱", "命宫 · 身主", "星曜摘要", "当前大限", "宫位状态", "政余格局"};
    }

    void summarySections()
    {
        QFETCH(QString, detail);
        QFETCH(QStringList, titles);
        QWidget parent;
        QStringList shown;
        // The cast holds only as long as each summary section is a ChartSectionCard. A section of
        // another type must not be added to this list without changing the test.
        for (QWidget *section : qiZhengChartSummary(detailOf(detail.toUtf8().constData()).get(), &parent))
            shown << static_cast<ChartSectionCard *>(section)->title();
        QCOMPARE(shown, titles);
    }

    void summaryMansionCell_data()
    {
        QTest::addColumn<QString>("planet");
        QTest::addColumn<QString>("cell");
        // The degree is shown with two decimals, 3.5 as "3.50°". Without a degree the mansion
        // stands alone, but a degree without a mansion gives just a dash, because it would mean
        // nothing by itself.
        QTest::newRow("with degree") << R"({"name": "太阳", "mansion": "角", "mansionDegree": 3.5})" << "角 3.50°";
        QTest::newRow("no degree") << R"({"name": "太阳", "mansion": "角"})" << "角";
        QTest::newRow("no mansion") << R"({"name": "太阳", "mansionDegree": 3.5})" << "—";
    }

    void summaryMansionCell()
    {
        QFETCH(QString, planet);
        QWidget parent;
        const auto detail = detailOf(("{\"planets\": [" + planet + "]}").toUtf8().constData());
        const auto sections = qiZhengChartSummary(detail.get(), &parent);
        // A single star must give a single section, so sections[0] is known to be the star summary
        // and holds the only mansion cell.
        QCOMPARE(sections.size(), std::size_t(1));
        QTEST(sections[0]->findChild<ChartLabel *>(QStringLiteral("MansionCell"))->text(), "cell");
        // The star has no house of its own: the chart tab's note says so.
        QVERIFY(sections[0]->findChild<ChartLabel *>(QStringLiteral("MissingHouseNote")));
    }

    void starsTabTableAndAttributes()
    {
        QWidget parent;
        // 火星 has no house but stands in 午, the sign of the fifth house 男女, so its label falls back
        // to "第5宫男女". 木星 names its own house. The pair thus covers both kinds of star in one
        // table.
        const auto detail = detailOf(R"({"houses": [{"name": "命宫", "sign": "辰"}, {"name": "财帛", "sign": "卯"},
            {"name": "兄弟", "sign": "寅"}, {"name": "田宅", "sign": "丑"}, {"name": "男女", "sign": "午"}],
            "planets": [{"name": "火星", "sign": "午", "speedState": "逆行", "energyState": ["庙", "旺"]},
                        {"name": "木星", "house": "命宫", "speedState": "顺行"}]})");
        QWidget *tab = buildQiZhengStarsTab(*detail, &parent);
        const QStringList texts = chartLabelTexts(tab);
        QVERIFY(texts.contains(QStringLiteral("第5宫男女")));
        // Retrograde motion is set off in the error colour, direct motion keeps the ordinary text
        // colour.
        QCOMPARE(labelWithText(tab, QStringLiteral("逆行"))->textColour(), lightTheme().error);
        QCOMPARE(labelWithText(tab, QStringLiteral("顺行"))->textColour(), lightTheme().onSurface);
        // One star without a house of its own, here 火星, is enough for the note.
        QVERIFY(tab->findChild<ChartLabel *>(QStringLiteral("MissingHouseNote")));
        QVERIFY(tab->findChild<ChartLabel *>(QStringLiteral("LegendNote")));
        QVERIFY(chipLabels(tab).contains(QStringLiteral("能量=庙·旺")));
        // The table's natural width. The narrow dialog test relies on the same 312, so both change
        // together.
        QCOMPARE(tab->findChild<QWidget *>(QStringLiteral("StarTable"))->sizeHint().width(), 312);
        // With all stars housed the note about missing houses goes, but the legend stays.
        const auto allHoused = detailOf(R"({"planets": [{"name": "木星", "house": "命宫"}]})");
        QWidget *housed = buildQiZhengStarsTab(*allHoused, &parent);
        QVERIFY(!housed->findChild<ChartLabel *>(QStringLiteral("MissingHouseNote")));
        QVERIFY(housed->findChild<ChartLabel *>(QStringLiteral("LegendNote")));
        // Without any attribute the section is left out.
        QVERIFY(!sectionTitles(housed).contains(QStringLiteral("坐标与属性")));
        // Without stars the placeholder is the only text, with no empty table or legend round it.
        QCOMPARE(chartLabelTexts(buildQiZhengStarsTab(*detailOf("{}"), &parent)), QStringList{"无星曜数据"});
    }

    void narrowDialogScrollsTheStarTableSideways()
    {
        // At 300 the window is narrower than the 312 of the star table, so the table cannot fit
        // whatever the margins are.
        DialogRig rig(std::make_shared<const QiZhengDetail>(parseQiZhengDetail(sampleChart("qizheng_detail"))),
                      {300, 700});
        rig.dialog->selectTab(QiZhengDetailDialog::Tab::starsTab);
        auto *scroll = rig.dialog->tabView()->findChild<QScrollArea *>(QStringLiteral("StarTableScroll"));
        QVERIFY(scroll);
        // The scroll range is known only after the layout has run, which needs the event loop.
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        // The table keeps its full width and is scrolled, not squeezed into the dialog.
        QCOMPARE(scroll->widget()->width(), 312);
    }

    void houseStates_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("pillars");
        QTest::addColumn<QStringList>("chips");
        // Four weak and two solid houses are drawn as pillars, and these replace the chips, hence
        // the empty chip list.
        QTest::newRow("four and two") << R"({"weakHouses": ["兄弟", "奴仆", "疾厄", "田宅"], "solidHouses": ["命宫", "官禄"]})"
                                      << true << QStringList{};
        // With three weak houses there are no pillars; the names go into one chip, joined by "、".
        // The missing solid houses add no chip.
        QTest::newRow("three") << R"({"weakHouses": ["兄弟", "奴仆", "疾厄"]})" << false
                               << QStringList{"虚弱宫=兄弟、奴仆、疾厄"};
        // One time is enough for the section to exist, even with no houses listed.
        QTest::newRow("sunrise only") << R"({"sunrise": "05:03"})" << false << QStringList{"日出=05:03"};
    }

    void houseStates()
    {
        QFETCH(QString, status);
        QFETCH(bool, pillars);
        QFETCH(QStringList, chips);
        QWidget parent;
        const auto detail = detailOf(("{\"houseStatus\": " + status + "}").toUtf8().constData());
        QWidget *section = qiZhengHouseStateSection(detail->houseStatus, &parent);
        QVERIFY(section);
        QCOMPARE(chipLabels(section), chips);
        QCOMPARE(section->findChild<QWidget *>(QStringLiteral("HouseStatePillars")) != nullptr, pillars);
        if (pillars) {
            const QStringList texts = chartLabelTexts(section);
            // There are four places for weak houses but only two solid houses, so two solid places
            // are filled with a dash: 4 - 2 = 2.
            QCOMPARE(texts.count(QStringLiteral("坚实 —")), 2);
            QVERIFY(texts.contains(QStringLiteral("虚弱 田宅")));
        }
    }

    void housesTab_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("someTexts");
        // The three periods cover a full span, one with a start age only, shown as "12.5–? 岁", and
        // one with no ages, shown as a dash. The second has no name either, and its branch 巳 must
        // still appear.
        QTest::newRow("periods without houses")
            << R"({"limits": {"currentHouse": "命宫", "childhoodYears": 7.8,
                  "timeline": [{"name": "命宫", "branch": "辰", "startAge": 1, "endAge": 12, "startYear": 1990, "endYear": 2001},
                               {"branch": "巳", "startAge": 12.5}, {"name": "财帛"}]}})"
            << QStringList{"十二宫 · 大限", "限度"}
            << QStringList{"1–12 岁", "1990–2001", "巳", "12.5–? 岁", "—", "当前 命宫"};
        // Houses without any limits give the table alone, with no 限度 section.
        QTest::newRow("houses") << R"({"houses": [{"name": "命宫", "sign": "辰", "longitude": 180, "ruler": "金星"}]})"
                                << QStringList{"十二宫"} << QStringList{"180.00°", "金星"};
        QTest::newRow("nothing") << "{}" << QStringList{} << QStringList{"无宫位数据"};
    }

    void housesTab()
    {
        QFETCH(QString, detail);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, someTexts);
        QWidget parent;
        QWidget *tab = buildQiZhengHousesTab(*detailOf(detail.toUtf8().constData()), &parent);
        QCOMPARE(sectionTitles(tab), titles);
        QStringList texts = chartLabelTexts(tab);
        // Subtitles are put in with the label texts, so that a row can expect a text in either
        // place.
        for (const ChartSectionCard *card : tab->findChildren<ChartSectionCard *>())
            texts << card->subtitle();
        for (const QString &text : someTexts)
            QVERIFY2(texts.contains(text), qPrintable(text));
        // Only the row with limits has this section. The 7.8 childhood years are cut to 7, not
        // rounded to 8.
        if (titles.contains(QStringLiteral("限度")))
            QVERIFY(chipLabels(tab).contains(QStringLiteral("童限=7 年")));
    }

    void patternsTab_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("groups");
        // Just one of the two patterns has a level, so that the level check below can tell a
        // missing one from one shown as zero.
        QTest::newRow("two good") << R"({"patterns": {"good": [{"name": "甲", "level": 3}, {"name": "乙"}]}})"
                                  << "喜 2 · 忌 0" << QStringList{"喜格"};
        QTest::newRow("one bad") << R"({"patterns": {"bad": [{"name": "丙", "desc": "说明"}]}})" << "喜 0 · 忌 1"
                                 << QStringList{"忌格"};
    }

    void patternsTab()
    {
        QFETCH(QString, detail);
        QFETCH(QStringList, groups);
        QWidget parent;
        QWidget *tab = buildQiZhengPatternsTab(*detailOf(detail.toUtf8().constData()), &parent);
        const QList<ChartSectionCard *> cards = tab->findChildren<ChartSectionCard *>();
        // Both kinds of pattern share one card, and its subtitle counts them, with 0 for the kind
        // that is missing.
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0]->title(), QStringLiteral("政余格局"));
        QTEST(cards[0]->subtitle(), "subtitle");
        QStringList titles;
        for (const ChartLabel *title : tab->findChildren<ChartLabel *>(QStringLiteral("PatternGroupTitle"))) {
            titles << title->text();
            // The heading colour carries the judgement: primary for 喜格, error for 忌格.
            QCOMPARE(title->textColour(), title->text() == QStringLiteral("喜格") ? lightTheme().primary : lightTheme().error);
        }
        QCOMPARE(titles, groups);
        // Only a present level is shown.
        const QList<ChartLabel *> levels = tab->findChildren<ChartLabel *>(QStringLiteral("PatternLevel"));
        QCOMPARE(levels.size(), groups == QStringList{"喜格"} ? 1 : 0);
        if (!levels.isEmpty())
            QCOMPARE(levels[0]->text(), QStringLiteral("等级 3.00"));
        // The 忌格 group stands 8 below what precedes it, and nothing follows the 喜格 group.
        auto *body = cards[0]->child();
        // A gap counts as a layout item of its own. 忌格 alone gives the gap and the group, so 2,
        // while 喜格 alone gives 1.
        QCOMPARE(body->layout()->count(), groups == QStringList{"喜格"} ? 1 : 2);
    }

    void patternsTabOtherSections()
    {
        QWidget parent;
        // Roles without a star are left out: one named star gives one section with one chip.
        QWidget *roles = buildQiZhengPatternsTab(*detailOf(R"({"tianXing": {"tianLu": "月孛"}})"), &parent);
        QCOMPARE(sectionTitles(roles), QStringList{"天星系统"});
        QCOMPARE(chipLabels(roles), QStringList{"天禄=月孛"});
        QWidget *enYong = buildQiZhengPatternsTab(
            *detailOf(R"({"enYong": {"火": {"wuXing": "火", "relation": "恩"}, "土": {"wuXing": "土", "relation": "用"}}})"),
            &parent);
        QCOMPARE(sectionTitles(enYong), QStringList{"恩用仇难"});
        QCOMPARE(enYong->findChild<ChartSectionCard *>()->subtitle(), QStringLiteral("2 项"));
        const QStringList texts = chartLabelTexts(enYong);
        // 火 comes before 土 in the JSON, so its relation 恩 must be listed before 用.
        QVERIFY(texts.indexOf(QStringLiteral("恩")) < texts.indexOf(QStringLiteral("用")));
        QCOMPARE(chartLabelTexts(buildQiZhengPatternsTab(*detailOf("{}"), &parent)), QStringList{"无格局数据"});
    }

    // The first group has a branch and a house but no items, so it shows the placeholder. The
    // second has no branch, so its title is a dash, and its subtitle joins the house and 冠带 with "
    // · ".
    void shenshaTab()
    {
        QWidget parent;
        QWidget *tab = buildQiZhengShenshaTab(
            *detailOf(R"({"shensha": [{"branch": "子", "house": "命"}, {"house": "财帛", "changSheng": "冠带",
                "items": [{"name": "文昌", "meaning": "主文才"}, {"name": "驿马"}]}]})"),
            &parent);
        const QList<ChartSectionCard *> cards = tab->findChildren<ChartSectionCard *>();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->title(), QStringLiteral("子"));
        QCOMPARE(cards[0]->subtitle(), QStringLiteral("命"));
        QVERIFY(chartLabelTexts(cards[0]).contains(QStringLiteral("（无神煞）")));
        QCOMPARE(cards[1]->title(), QStringLiteral("—"));
        QCOMPARE(cards[1]->subtitle(), QStringLiteral("财帛 · 冠带"));
        const QList<NoteChip *> notes = cards[1]->findChildren<NoteChip *>();
        QCOMPARE(notes.size(), 2);
        // Only a star with a meaning gets the second label; 驿马 has none.
        QVERIFY(notes[0]->meaningLabel());
        QVERIFY(!notes[1]->meaningLabel());
        QCOMPARE(chartLabelTexts(buildQiZhengShenshaTab(*detailOf("{}"), &parent)), QStringList{"无神煞数据"});
    }

    // The card's button opens the dialog; the layers switched there stay on
    // the card, and reach the view state even once the card is gone.
    void cardOpensTheDialogAndKeepsItsLayers()
    {
        QWidget window;
        window.resize(900, 800);
        // Handed to the card, which writes its layer choice there. It is what carries the choice
        // over to a card built later.
        ChartViewState state;
        // Made on the heap so that it can be deleted below while its dialog is still open. Until
        // then the window owns it.
        auto *card = new QiZhengChartCard(sampleChart("qizheng_chart"), sampleChart("qizheng_detail"), &window, state);
        card->resize(500, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button = card->findChild<QToolButton *>(QStringLiteral("QiZhengFullScreen"));
        QVERIFY(!button->toolTip().isEmpty());
        QTest::mouseClick(button, Qt::LeftButton);
        auto *dialog = window.findChild<QiZhengDetailDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(dialog->showMansions());
        QTest::mouseClick(dialog->mansionChip(), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Both the card's own flag and the painter of its wheel must have changed, or the card
        // would report one state and draw another.
        QVERIFY(!card->showMansions());
        QVERIFY(!card->wheelView()->wheelPainter().showMansions());
        QVERIFY(card->showShensha());

        card->openFullScreen();
        // The first dialog may still be waiting for its deletion. Only when a single one is left
        // does findChild surely give the new dialog.
        QTRY_COMPARE(window.findChildren<QiZhengDetailDialog *>().size(), 1);
        dialog = window.findChild<QiZhengDetailDialog *>();
        // The new dialog takes over the layers as the card has them now, with the mansions off.
        QVERIFY(!dialog->mansionChip()->selected());
        // From here on a report from the dialog must reach the view state without going through
        // the card.
        delete card;
        QTest::mouseClick(dialog->shenshaChip(), Qt::LeftButton);
        QVERIFY(state.value("showShensha") == Json(false));
        // Switched off in the first dialog, this value must survive the report made for the other
        // layer.
        QVERIFY(state.value("showMansions") == Json(false));
        // A card built from the same state, as after a rebuild of the view, starts with both
        // layers off.
        const QiZhengChartCard rebuilt(sampleChart("qizheng_chart"), sampleChart("qizheng_detail"), nullptr, state);
        QVERIFY(!rebuilt.showShensha());
        QVERIFY(!rebuilt.wheelView()->wheelPainter().showMansions());
    }

    // A tap waits for the double-click interval: a double click zooms alone.
    void doubleClickOnTheCardZoomsWithoutOpening()
    {
        QWidget window;
        window.resize(900, 800);
        auto *card = new QiZhengChartCard(sampleChart("qizheng_chart"), sampleChart("qizheng_detail"), &window);
        card->resize(500, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QiZhengWheelView *wheel = card->wheelView();
        // The first click only starts the tap timer; the dialog would open when it runs out.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(100, 60));
        QVERIFY(wheel->tapTimer().isActive());
        // The double click must stop the timer, or the dialog would open over the zoomed wheel.
        QTest::mouseDClick(wheel, Qt::LeftButton, {}, QPoint(100, 60));
        QVERIFY(!wheel->tapTimer().isActive());
        // Moves the zoom animation to 220 ms instead of waiting for it; the scale must be exactly
        // 3 by then.
        wheel->controller().animation().setCurrentTime(220);
        QCOMPARE(wheel->controller().transform().m11(), 3.0);
        QVERIFY(!window.findChild<QiZhengDetailDialog *>());
        // The badge shows the way back on the card's wheel too.
        QVERIFY(wheel->zoomBadge()->isVisible());
        QCOMPARE(wheel->zoomBadge()->text(), QStringLiteral("3.0×"));

        // With no interval left, the next tap opens the dialog as soon as the event loop runs.
        wheel->tapTimer().setInterval(0);
        // The delay of 1000 ms and the distant point keep this click from being taken as part of
        // the double click before it.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(300, 300), 1000);
        QTRY_VERIFY(window.findChild<QiZhengDetailDialog *>());
    }
};

// Supplies main() with an application object. As the Q_OBJECT class is defined in a .cpp file, its
// generated .moc has to be included after the class.
QTEST_MAIN(TestQiZhengDetailDialog)
#include "tst_qizheng_detail_dialog.moc"
