/*
 * Checks the qizheng card and the zoomable wheel inside it. The card takes the chart as JSON and
 * may take a second document with details; from these it builds title, place line, pillars, legend
 * and wheel, which the tests reach by object name or accessor. One helper builds a card without a
 * parent, the other sends a wheel event and reports whether it was accepted. The zoom tests then
 * read the controller's transform to see what the input did.
 */
#include "chart_view_probe.h"
#include "sample_charts.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/qizheng/qizheng_chart_card.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/zoom_controller.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

std::unique_ptr<QiZhengChartCard> card(const std::string &data, std::optional<Json> detail = std::nullopt)
{
    return std::make_unique<QiZhengChartCard>(Json::parse(data), detail);
}

// Sends a wheel step over the middle of the widget and tells whether it was taken.
bool wheelOver(QWidget *widget, Qt::KeyboardModifiers modifiers)
{
    const QPointF at = QRectF(widget->rect()).center();
    // 120 is one notch of an ordinary mouse wheel, in eighths of a degree. sendEvent returns after
    // delivery, so the event can live on the stack and be asked for its state.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

}  // namespace

class TestQiZhengChartCard : public QObject
{
    Q_OBJECT
private slots:
    void placeLineJoinsWhatApplies_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("line");
        QTest::newRow("16 characters") << "2024-03-01T09:15" << 0.0 << 0.0 << "2024-03-01 09:15";
        // Only the first 16 characters are used and the T becomes a blank: seconds and zone are
        // cut off, and the time is not converted.
        QTest::newRow("a timestamp") << "1990-05-12T08:30:00+08:00" << 116.4 << 39.9
                                     << "1990-05-12 08:30   116.40°E   39.90°N";
        QTest::newRow("a date stays") << "1990-05-12" << 0.0 << 0.0 << "1990-05-12";
        QTest::newRow("west and south") << "" << -74.0 << -33.9 << "74.00°W   33.90°S";
        // A coordinate of exactly 0 counts as not given, so the longitude is left out.
        QTest::newRow("latitude only") << "" << 0.0 << 51.5 << "51.50°N";
        QTest::newRow("nothing") << "" << 0.0 << 0.0 << "";
    }
    void placeLineJoinsWhatApplies()
    {
        QFETCH(QString, birth);
        QFETCH(double, longitude);
        QFETCH(double, latitude);
        QFETCH(QString, line);
        QCOMPARE(qiZhengPlaceLine({birth, {}, longitude, latitude, 0}), line);
    }

    void titleNamesTheMansionMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("0") << 0 << "七政四余 · 现代（回归黄道）";
        QTest::newRow("1") << 1 << "七政四余 · 古法（开元）";
        QTest::newRow("2") << 2 << "七政四余 · 恒星黄道";
        QTest::newRow("3") << 3 << "七政四余 · 星海词林（原版）";
        QTest::newRow("4") << 4 << "七政四余 · 星海词林（修订）";
        // An unknown mode falls back to the title of mode 0.
        QTest::newRow("7 as 0") << 7 << "七政四余 · 现代（回归黄道）";
    }
    void titleNamesTheMansionMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QObject context;
        QCOMPARE(qiZhengCardTitle(textsOf(&context), mode), title);
    }

    void aChartWithoutPlanetsAndHousesTakesNoSpace()
    {
        // An empty planet list and houses that are no list leave nothing to draw, even with a life
        // sign. The card shrinks to zero but still keeps its detail.
        const auto empty = card(R"({"lifeSign": 10, "planets": [], "houses": "x"})", sampleChart("qizheng_detail"));
        QCOMPARE(empty->maximumSize(), QSize(0, 0));
        QVERIFY(!empty->wheelView());
        QVERIFY(empty->detail());

        const auto housesOnly = card(R"({"houses": [0, 30]})");
        QVERIFY(housesOnly->wheelView());
        QVERIFY(!housesOnly->findChild<QWidget *>("QiZhengPillars"));
    }

    void legendShowsTheMarksTheWheelHas_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("lifeMark");
        QTest::addColumn<bool>("retrogradeMark");
        QTest::newRow("both") << R"({"lifeSign": 3, "planets": [{"longitude": 1}, {"longitude": 2, "retrograde": true}]})"
                              << true << true;
        // Values of the wrong type are passed over without an error: the text "abc" gives no life
        // degree, and the text "true" in the next row is no retrograde flag.
        QTest::newRow("life degree no number") << R"({"lifeSign": "abc", "planets": [{"longitude": 1}]})" << false
                                               << false;
        QTest::newRow("retrograde as text") << R"({"planets": [{"longitude": 1, "retrograde": "true"}]})" << false
                                            << false;
    }
    void legendShowsTheMarksTheWheelHas()
    {
        QFETCH(QString, data);
        QFETCH(bool, lifeMark);
        QFETCH(bool, retrogradeMark);
        const auto view = card(data.toStdString());
        QCOMPARE(bool(view->findChild<QWidget *>("QiZhengLifeDegreeMark")), lifeMark);
        QCOMPARE(bool(view->findChild<QWidget *>("QiZhengRetrogradeMark")), retrogradeMark);
        const QStringList texts = chartLabelTexts(view->findChild<QWidget *>("QiZhengLegend"));
        // Mark and explanation must come and go together; the zoom hint below is expected in each
        // row.
        QCOMPARE(texts.contains("刻线 = 命度"), lifeMark);
        QCOMPARE(texts.contains("圆点 = 逆行"), retrogradeMark);
        QVERIFY(texts.contains("双击放大，拖动平移"));
    }

    void pillarsRowSkipsEmptyPillars()
    {
        const Json detail = {{"basic", {{"fourPillars", {{"day", "丙寅"}, {"hour", "壬辰"}, {"animal", "马"}}}}}};
        const auto view = card(R"({"houses": [0]})", detail);
        QCOMPARE(chartLabelTexts(view->findChild<QWidget *>("QiZhengPillars")), (QStringList{"丙寅", "壬辰", "马"}));

        // The animal alone does not make a pillars row, though the detail itself is kept.
        const auto noPillars = card(R"({"houses": [0]})", Json{{"basic", {{"fourPillars", {{"animal", "马"}}}}}});
        QVERIFY(noPillars->detail());
        QVERIFY(!noPillars->findChild<QWidget *>("QiZhengPillars"));
    }

    void headerShowsTitleAndPlace()
    {
        const auto view = card(sampleChart("qizheng_chart").dump());
        // The texts equal those of mode 0 and of the timestamp row above, now read from the labels
        // of the card.
        QCOMPARE(view->findChild<ChartLabel *>("QiZhengTitle")->text(), "七政四余 · 现代（回归黄道）");
        QCOMPARE(view->findChild<ChartLabel *>("QiZhengPlace")->text(), "1990-05-12 08:30   116.40°E   39.90°N");
    }

    void wheelIsASquareOfAtMost420_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("wide") << 700 << 420;
        // The card keeps 24 of the 300 pixels for itself, 300 − 24 = 276; at 700 pixels the limit
        // of 420 applies.
        QTest::newRow("narrow") << 300 << 276;
    }
    void wheelIsASquareOfAtMost420()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        const auto view = card(sampleChart("qizheng_chart").dump(), sampleChart("qizheng_detail"));
        // heightForWidth gives −1 when a widget's height does not depend on its width; 800 then
        // serves as the height.
        view->resize(width, view->heightForWidth(width) > 0 ? view->heightForWidth(width) : 800);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->wheelView()->size(), QSize(side, side));
    }

    // In the chat the plain wheel scrolls the conversation.
    void onlyCtrlWheelZoomsTheCard()
    {
        const auto view = card(sampleChart("qizheng_chart").dump());
        view->resize(500, 700);
        view->show();
        QiZhengWheelView *wheel = view->wheelView();
        // An event that is not accepted passes on to the parent widgets, which lets a surrounding
        // list scroll.
        QVERIFY(!wheelOver(wheel, Qt::NoModifier));
        QVERIFY(wheel->controller().transform().isIdentity());
        QVERIFY(wheelOver(wheel, Qt::ControlModifier));
        QVERIFY(wheel->controller().transform().m11() > 1);
        QVERIFY(wheel->controller().transform().m11() <= 6);
    }

    void doubleClickZoomsThreeTimesAboutThePointAndBack()
    {
        const auto view = card(sampleChart("qizheng_chart").dump());
        view->resize(500, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QiZhengWheelView *wheel = view->wheelView();
        QTest::mouseDClick(wheel, Qt::LeftButton, {}, QPoint(100, 60));
        // Moves the animation straight to 220 ms, where the full zoom must be reached, so the test
        // need not wait.
        wheel->controller().animation().setCurrentTime(220);
        // The clicked point stays put: 100 − 3 · 100 = −200 and 60 − 3 · 60 = −120, so (100, 60)
        // maps to itself.
        QCOMPARE(wheel->controller().transform(), QTransform(3, 0, 0, 3, -200, -120));
        QTest::mouseDClick(wheel, Qt::LeftButton, {}, QPoint(100, 60));
        wheel->controller().animation().setCurrentTime(220);
        QVERIFY(wheel->controller().transform().isIdentity());
    }

    void wheelInputsFollowTheLayersAndTheTheme()
    {
        const auto view = card(sampleChart("qizheng_chart").dump());
        QiZhengWheelView *wheel = view->wheelView();
        QCOMPARE(wheel->wheelPainter().data(), view->wheelData());
        // The first argument switches the shensha layer and the second the mansions.
        view->setLayers(false, true);
        QVERIFY(!wheel->wheelPainter().showShensha());
        QVERIFY(wheel->wheelPainter().showMansions());
        view->setPalette(darkTheme().palette());
        // Addresses are compared, so the painter must refer to the shared palette object and not
        // to a copy.
        QCOMPARE(&wheel->wheelPainter().palette(), &QiZhengPalette::dark());
        view->setPalette(lightTheme().palette());
        QCOMPARE(&wheel->wheelPainter().palette(), &QiZhengPalette::light());
    }
};

QTEST_MAIN(TestQiZhengChartCard)
#include "tst_qizheng_chart_card.moc"
