// The Jyotish card in a conversation: its chips in the view's language, the
// chosen varga kept across rebuilds, the sheet over the window, the timeline
// and the all-vargas page opened over the window and closed again.
#include "chart_view_probe.h"
#include "sample_charts.h"

#include "app/texts/app_localizations.h"
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/jyotish/jyotish_all_vargas_page.h"
#include "ui/charts/jyotish/jyotish_chart_view.h"
#include "ui/charts/jyotish/sav_table.h"
#include "ui/charts/jyotish/south_indian_chart.h"
#include "ui/charts/jyotish/varga_selector.h"
#include "ui/charts/jyotish/varga_sheet.h"
#include "ui/charts/jyotish/varga_tile_grid.h"
#include "ui/charts/jyotish/vimshottari_timeline.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/page_stack.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A window showing texts in `locale` ("" for none: the application's "zh"),
// holding one Jyotish view of `data`.
struct Window
{
    // The scope, the view and whatever opens over the window are children of `window`, so they go
    // with it when the struct ends. With an empty language no scope is made at all, and the script
    // is then ignored. `state` is taken by value and moved into the view.
    explicit Window(const Json &data, const QString &language = {}, const QString &script = {},
                    ChartViewState state = {})
    {
        if (!language.isEmpty())
            new LocalizationScope(AppLocalizations::delegate.load(AppLocale(language, script)), &window);
        window.resize(900, 800);
        // The scope is attached before the view is built, so a view that looks up its texts while
        // being constructed already finds the right language.
        view = new JyotishChartView(data, std::move(state), &window);
        // The view is kept smaller than the 900 by 800 window, so a sheet or page that covers the
        // window can be told from one that only covers the view.
        view->setGeometry(0, 0, 600, 780);
        window.show();
    }
    QWidget window;
    JyotishChartView *view;

    QStringList chipTexts() const
    {
        QStringList texts;
        for (const VargaChip *chip : view->selector()->chips())
            texts << chip->text();
        return texts;
    }
    // Looks among the direct children only, so an overlay counts when it hangs on the window
    // itself and not somewhere inside the view. Without a name the empty string matches a child of
    // any name. The result is null when there is none.
    template <class T>
    T *over(const char *name = nullptr) const
    {
        return window.findChild<T *>(name ? QString::fromLatin1(name) : QString(), Qt::FindDirectChildrenOnly);
    }
};

// Builds chart data whose vargas are empty objects: the keys exist but carry no names or
// placements. "vargas" starts as an object, so an empty list gives {} there and not null.
Json vargasWith(const QStringList &keys)
{
    Json chart = {{"vargas", Json::object()}};
    for (const QString &key : keys)
        chart["vargas"][key.toStdString()] = Json::object();
    return chart;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own windows or widgets, so no selection or open sheet is
// carried from one to the next.
class TestJyotishChartView : public QObject
{
    Q_OBJECT
private slots:
    // Two kinds of near-empty input are told apart. An object with no keys gives a view of maximum
    // size 0 by 0 without children, while a single unknown key is enough to build the chart, which
    // then falls back to D1.
    void anObjectWithoutKeysTakesNoSpace()
    {
        JyotishChartView view(Json::object());
        QCOMPARE(view.maximumSize(), QSize(0, 0));
        QVERIFY(view.findChildren<QWidget *>().isEmpty());
        JyotishChartView bare(Json{{"x", 1}});
        QVERIFY(bare.chartWidget());
        QCOMPARE(bare.chartWidget()->chart().key, QStringLiteral("D1"));
    }

    void chipsSpeakTheViewsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("more");
        QTest::newRow("english") << "en" << "" << QStringList{"D1 Rasi", "D9 Navamsa", "D10 Dasamsa", "D2 Hora"}
                                 << "⋯ More";
        // A language that is neither English nor Chinese gets the English names and texts.
        QTest::newRow("japanese is english") << "ja" << "" << QStringList{"D1 Rasi", "D9 Navamsa", "D10 Dasamsa",
                                                                          "D2 Hora"} << "⋯ More";
        // The empty language leaves the window without a scope, so this row checks the fallback to
        // the application's own language.
        QTest::newRow("chinese") << "" << "" << QStringList{"D1 本命盘", "D9 婚姻盘", "D10 事业盘", "D2 财富盘"}
                                 << "⋯ 更多";
        // Only the varga names can show the script here: the text of the last chip is written the
        // same way in both scripts.
        QTest::newRow("traditional names, simplified texts")
            << "zh" << "Hant" << QStringList{"D1 本命盤", "D9 婚姻盤", "D10 事業盤", "D2 財富盤"} << "⋯ 更多";
    }
    void chipsSpeakTheViewsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QStringList, chips);
        QFETCH(QString, more);
        Window w(sampleChart("jyotish_chart"), language, script);
        QCOMPARE(w.chipTexts(), chips);
        QVERIFY(w.view->selector()->moreChip());
        QCOMPARE(w.view->selector()->moreChip()->text(), more);
    }

    // The keys go in as D9, D1, D3 and the chips come out as D1, D9, D3, which is neither the
    // given nor the numerical order: D1 and D9 come ahead of the rest. With all three on chips
    // nothing is left over, so there is no chip for more.
    void withoutNamesAChipShowsItsKeyTwice()
    {
        Window w(vargasWith({"D9", "D1", "D3"}), "en");
        QCOMPARE(w.chipTexts(), (QStringList{"D1 D1", "D9 D9", "D3 D3"}));
        QVERIFY(!w.view->selector()->moreChip());
        QTest::mouseClick(w.view->selector()->chips().at(2), Qt::LeftButton);
        QCOMPARE(w.view->selectedVarga(), QStringLiteral("D3"));
    }

    // Both windows receive a copy of `state`, and the test never writes to the local one. The
    // second view can start at D9 only because copies share what the first view stored, so
    // ChartViewState must keep that sharing. The inner block destroys the first window before the
    // second is built.
    void theChosenVargaOutlivesTheView()
    {
        ChartViewState state;
        {
            Window w(sampleChart("jyotish_chart"), "en", {}, state);
            QCOMPARE(w.view->selectedVarga(), QStringLiteral("D1"));
            VargaChip *d9 = w.view->selector()->chips().at(1);
            QTest::mouseClick(d9, Qt::LeftButton);
            // A click moves three things together: the chip's mark, the mark of the chip chosen
            // before, and the chart drawn below.
            QVERIFY(d9->isSelected());
            QVERIFY(!w.view->selector()->chips().at(0)->isSelected());
            QCOMPARE(w.view->chartWidget()->chart().key, QStringLiteral("D9"));
        }
        Window again(sampleChart("jyotish_chart"), "en", {}, state);
        QCOMPARE(again.view->selectedVarga(), QStringLiteral("D9"));
        QVERIFY(again.view->selector()->chips().at(1)->isSelected());
        QCOMPARE(again.view->chartWidget()->chart().key, QStringLiteral("D9"));
    }

    void theSheetListsEveryDKeyAndChoosesOne_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("row");
        QTest::newRow("english") << "en" << "" << "All 19 divisional charts" << "D3  Drekkana";
        QTest::newRow("chinese") << "" << "" << "全部 19 个分盘" << "D3  兄弟盘";
        QTest::newRow("traditional") << "zh" << "Hant" << "全部 19 個分盤" << "D3  兄弟盤";
    }
    // Goes through the whole path of a choice: the chip opens the sheet, a row is clicked, the
    // sheet disappears, and the view's selection and chart both follow.
    void theSheetListsEveryDKeyAndChoosesOne()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, header);
        QFETCH(QString, row);
        Window w(sampleChart("jyotish_chart"), language, script);
        QTest::mouseClick(w.view->selector()->moreChip(), Qt::LeftButton);
        // The sheet is deleted some time after the click, so a plain pointer would dangle.
        // QPointer turns null on deletion, and QTRY_VERIFY keeps the event loop running until that
        // happens.
        QPointer<BottomSheet> sheet = w.view->sheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->parentWidget(), &w.window);
        QCOMPARE(sheet->geometry(), w.window.rect());
        // A fresh sheet takes 0.6 of the window: 480 of 800 pixels.
        QCOMPARE(sheet->panel()->height(), int(w.window.height() * 0.6));
        QCOMPARE(sheet->findChild<ChartLabel *>(QStringLiteral("VargaSheetHeader"))->text(), header);
        const QList<VargaSheetRow *> rows = sheet->findChildren<VargaSheetRow *>();
        QCOMPARE(rows.size(), 19);
        QCOMPARE(rows.first()->objectName(), QStringLiteral("VargaSheetRow_D1"));
        QCOMPARE(rows.last()->objectName(), QStringLiteral("VargaSheetRow_D60"));
        // The row of the current varga is marked when the sheet opens, here D1 because nothing has
        // been chosen yet.
        QVERIFY(rows.first()->isSelected());
        QCOMPARE(rows.at(2)->text(), row);
        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(w.view->selectedVarga(), QStringLiteral("D3"));
        QCOMPARE(w.view->chartWidget()->chart().key, QStringLiteral("D3"));
        // The sample's four chips stand for D1, D9, D10 and D2. D3 is reachable only through the
        // sheet, so after choosing it no chip may stay marked.
        for (const VargaChip *chip : w.view->selector()->chips())
            QVERIFY(!chip->isSelected());
    }

    // Covers the three ways a sheet goes away without a choice: Escape, a click beside the panel,
    // and the end of its view. After the first two the selection must still be D1.
    void theSheetClosesByScrimOrEscapeAndDragsWithinItsBounds()
    {
        Window w(sampleChart("jyotish_chart"), "en");
        w.view->openSheet();
        QPointer<BottomSheet> sheet = w.view->sheet();
        // Shares outside 0.25 to 0.9 are pulled to the nearer bound: 0.1 becomes 0.25 and 1
        // becomes 0.9. The panel is placed again at once, with its lower edge on that of the
        // window.
        sheet->setHeightShare(0.1);
        QCOMPARE(sheet->heightShare(), 0.25);
        sheet->setHeightShare(1);
        QCOMPARE(sheet->heightShare(), 0.9);
        QCOMPARE(sheet->panel()->geometry().bottom(), w.window.rect().bottom());
        QWidget *handle = sheet->findChild<QWidget *>(QStringLiteral("BottomSheetHandle"));
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Built by hand so that the left button is reported as held while no button triggers the
        // event, which is how Qt describes a move during a drag. The sheet stands at 0.9 of 800
        // pixels, and 400 pixels down is half the window, so about 0.4 remains, below the 0.5
        // checked next.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip) + QPointF(0, 400), handle->mapToGlobal(QPointF(grip)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QVERIFY(sheet->heightShare() < 0.5);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        QCOMPARE(w.view->selectedVarga(), QStringLiteral("D1"));

        w.view->openSheet();
        sheet = w.view->sheet();
        // The point must lie above the panel. Even at the largest share, 0.9 of 800, the panel
        // begins 80 pixels down, so (10, 10) hits the scrim.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!sheet);
        QCOMPARE(w.view->selectedVarga(), QStringLiteral("D1"));

        // The sheet is a child of the window, not of the view, so Qt's ownership alone would leave
        // it open when the view is deleted. The view has to take it down itself. After the delete
        // `w.view` dangles and must not be used again.
        w.view->openSheet();
        sheet = w.view->sheet();
        delete w.view;  // a rebuilt bubble takes its sheet along
        QTRY_VERIFY(!sheet);
    }

    void theTimelineMarksTheCurrentLordInTheViewsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("current");
        QTest::newRow("english") << "en" << "" << "current Mars";
        QTest::newRow("chinese") << "" << "" << "当前 火星";
        QTest::newRow("traditional") << "zh" << "Hant" << "当前 火星";
    }
    // The sample's current lord is replaced by Ra before the view is built, so label and bar have
    // to follow the data and cannot pass with a fixed answer.
    void theTimelineMarksTheCurrentLordInTheViewsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, current);
        Json data = sampleChart("jyotish_chart");
        data["dasha"]["md"]["l"] = "Ra";
        const QString rahu = language == "zh" ? "羅睺" : language == "en" ? "Rahu" : "罗睺";
        Window w(data, language, script);
        auto *label = w.view->findChild<ChartLabel *>(QStringLiteral("VimshottariCurrent"));
        // Only the leading word of the row's text is used: "current Mars" is cut after its space
        // to "current " and the lord's name is added, giving "current Rahu".
        QCOMPARE(label->text(), current.left(current.indexOf(' ') + 1) + rahu);
        auto *bar = w.view->findChild<VimshottariBar *>();
        QCOMPARE(bar->current(), 5);
        // The outer dates lie 120 years apart, the length of a full Vimshottari cycle.
        QVERIFY(chartLabelTexts(w.view).contains(QStringLiteral("1983-02-14")));
        QVERIFY(chartLabelTexts(w.view).contains(QStringLiteral("2103-02-14")));
    }

    // Checks both ways of dividing the bar. Entries with years get widths in proportion to them,
    // entries without years get equal widths, and an empty timeline gets no bar at all.
    void segmentsShareTheBarByYearsOrEqually()
    {
        Window w(sampleChart("jyotish_chart"), "en");
        auto *bar = w.view->findChild<VimshottariBar *>();
        const QList<QRectF> segments = bar->segments();
        QCOMPARE(segments.size(), 9);
        // Each segment keeps 0.5 free at either side.
        QVERIFY(qAbs((segments.at(1).width() + 1) / (segments.at(0).width() + 1) - 167.0 / 58) < 0.01);
        // The last segment must end exactly at the bar's right edge once its free half pixel is
        // added, so no width is lost or exceeded in the sum.
        QVERIFY(qAbs(segments.last().right() + 0.5 - bar->width()) < 0.01);

        // None of the three entries has years, so 300 pixels give 100 each, and 99 after taking
        // off 0.5 on either side. The -1 matches no segment index.
        VimshottariBar equal(readJyotishChart(Json::parse(R"({"dasha": {"timeline": [{"l": "Ke"}, {"l": "Ve"}, {"l": "Su"}]}})")).dasha.timeline, -1);
        equal.resize(300, 22);
        for (const QRectF &segment : equal.segments())
            QCOMPARE(segment.width(), 99.0);
        Window none(Json{{"dasha", {{"timeline", Json::array()}}}}, "en");
        QVERIFY(!none.view->findChild<VimshottariBar *>());
    }

    // The row keeps its three captions even when the data has only an ascendant. Each missing
    // value becomes a dash, so the list always pairs a caption with one value.
    void theRowBelowTheChartShowsDashesForWhatIsMissing()
    {
        Window w(Json{{"asc", 2}}, "en");
        const QStringList texts = chartLabelTexts(w.view->findChild<QWidget *>(QStringLiteral("NakshatraRow")));
        QCOMPARE(texts, (QStringList{"Nakshatra", "—", "Mahadasha", "—", "Antardasha", "—"}));
        Window full(sampleChart("jyotish_chart"), "en");
        QCOMPARE(chartLabelTexts(full.view->findChild<QWidget *>(QStringLiteral("NakshatraRow"))),
                 (QStringList{"Nakshatra", "Rohini 2", "Mahadasha", "Mars", "Antardasha", "Rahu"}));
    }

    // The number comes from the length of dict.vargaKeys: two keys give 2. Without that list the
    // card falls back to 19, whatever else the data holds.
    void theAllVargasCardCountsTheListedKeys()
    {
        Window listed(sampleChart("jyotish_chart"), "en");
        QCOMPARE(listed.view->findChild<AllVargasCard *>()->subtitle(),
                 QStringLiteral("19 vargas · Ashtakavarga · Dignity · Karaka · Yoga"));
        Window unlisted(Json{{"dict", {{"vargaKeys", {"D1", "D9"}}}}});
        QCOMPARE(unlisted.view->findChild<AllVargasCard *>()->subtitle(),
                 QStringLiteral("2 个分盘 · 八分力量 · 尊贵 · Karaka · Yoga"));
        Window missing(Json{{"asc", 0}});
        QVERIFY(missing.view->findChild<AllVargasCard *>()->subtitle().startsWith(QStringLiteral("19 ")));
    }

    // The window has no page stack, so the page becomes a direct child of it and covers it
    // completely. It must delete itself both on its close button and on Escape.
    void thePageOpensOverTheWindowAndCloses()
    {
        Window w(sampleChart("jyotish_chart"), "en");
        QTest::mouseClick(w.view->findChild<AllVargasCard *>(), Qt::LeftButton);
        QPointer<JyotishAllVargasPage> page = w.over<JyotishAllVargasPage>();
        QVERIFY(page);
        QCOMPARE(page->geometry(), w.window.rect());
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("Jyotish · All Vargas"));
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
        QTRY_VERIFY(!page);

        w.view->openAllVargas();
        page = w.over<JyotishAllVargasPage>();
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!page);
    }

    // With a PageStack above the view, the same call makes the page the stack's current widget
    // instead of laying it over the window. Closing the page has to delete it and bring `home`
    // back.
    void thePageGoesOnThePageStackWhereThereIsOne()
    {
        PageStack stack;
        auto *home = new QWidget;
        new LocalizationScope(AppLocalizations::delegate.load(AppLocale("zh", "Hant")), &stack);
        stack.addWidget(home);
        auto *view = new JyotishChartView(sampleChart("jyotish_chart"), {}, home);
        stack.resize(800, 600);
        stack.show();
        view->openAllVargas();
        auto *page = qobject_cast<JyotishAllVargasPage *>(stack.currentWidget());
        QVERIFY(page);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("pageTitle"))->property("text").toString(),
                 QStringLiteral("印度占星 · 全部分盘"));
        QPointer<QWidget> gone = page;
        page->close();
        QTRY_VERIFY(!gone);
        QCOMPARE(stack.currentWidget(), home);
    }

    void thePageLeavesOutEmptyCards()
    {
        // The second argument picks the language of the page: false for English, true for Chinese.
        JyotishAllVargasPage full(readJyotishChart(sampleChart("jyotish_chart")), false);
        for (const char *card : {"SavCard", "PlanetsCard", "KarakasCard", "YogasCard"})
            QVERIFY2(full.findChild<QWidget *>(QString::fromLatin1(card)), card);
        QCOMPARE(full.findChild<ChartLabel *>(QStringLiteral("SavFooter"))->text(), QStringLiteral("min 22 · max 34"));
        QCOMPARE(full.findChildren<QWidget *>(QStringLiteral("KarakaSlot")).size(), 8);
        QCOMPARE(full.findChild<QWidget *>(QStringLiteral("KarakaSlot"))->width(), 96);
        QCOMPARE(full.findChild<VargaTileGrid *>()->tiles().size(), 19);
        // Tiles follow the listed keys, where D9 stands at index 7. The header joins key, name and
        // the rising sign.
        QCOMPARE(full.findChild<VargaTileGrid *>()->tiles().at(7).header, QStringLiteral("D9 Navamsa · Leo"));

        // A "sav" without numbers counts as missing, so its card is left out like the three whose
        // data is absent. The tiles stay, because they depend on the listed keys alone.
        JyotishAllVargasPage bare(readJyotishChart(Json{{"sav", {"x"}}, {"dict", {{"vargaKeys", {"D7"}}}}}), true);
        for (const char *card : {"SavCard", "PlanetsCard", "KarakasCard", "YogasCard"})
            QVERIFY2(!bare.findChild<QWidget *>(QString::fromLatin1(card)), card);
        const QList<VargaTileGrid::Tile> &tiles = bare.findChild<VargaTileGrid *>()->tiles();
        QCOMPARE(tiles.size(), 1);
        // D7 has neither a name nor sign names to draw on. The empty name leaves two spaces after
        // the key, and the sign is shown by its index, 0, which is also the ascendant used when
        // none is given.
        QCOMPARE(tiles.first().header, QStringLiteral("D7  · 0"));
        QCOMPARE(tiles.first().chart.asc, 0);
    }

    // The same chart is shown in both languages with names for Chinese only. Sign 9 counts from
    // zero and is the tenth name, 摩羯, and 2.444 degrees are cut to two decimals. In English the
    // sign drops out and the planet shows its key. The unknown "Xx" keeps its row, with 0.00
    // degrees and empty texts for what it lacks.
    void thePlanetsTableInBothLanguages()
    {
        const JyotishChart chart = readJyotishChart(Json::parse(R"({"planets": [{"k": "Sa", "sign": 9,
            "deg": 2.444, "house": 6, "retro": true, "dignity": "own"}, {"k": "Xx"}],
            "dict": {"signZh": ["白羊", "金牛", "双子", "巨蟹", "狮子", "处女", "天秤", "天蝎", "射手", "摩羯"],
            "planetZh": {"Sa": "土星"}}})"));
        JyotishAllVargasPage chinese(chart, true);
        const QStringList texts = chartLabelTexts(chinese.findChild<QWidget *>(QStringLiteral("PlanetsCard")));
        QCOMPARE(texts, (QStringList{"行星位置与尊贵", "土星", "摩羯 2.44", "宫6", "R", "本宫", "Xx", "0.00", "", ""}));
        JyotishAllVargasPage english(chart, false);
        QCOMPARE(chartLabelTexts(english.findChild<QWidget *>(QStringLiteral("PlanetsCard"))),
                 (QStringList{"Planets & Dignity", "Sa", "2.44", "H6", "R", "Own", "Xx", "0.00", "", ""}));
    }
};

// The test class is declared in a .cpp, so its moc output has to be included after it; without
// that the meta-object is undefined and linking fails.
QTEST_MAIN(TestJyotishChartView)
#include "tst_jyotish_chart_view.moc"
