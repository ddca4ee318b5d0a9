/*
 * Feeds a chart view small pieces of JSON and reads back what it shows: label texts in creation
 * order, chips by position and other parts by object name. Only the chosen tab has a pane, so a
 * test selects the tab before it looks at the content. Yearly rows appear later still, once the
 * window is shown, so those tests show the host and let events run. A view made under a host
 * widget belongs to it and is deleted with it.
 */
#include "sample_charts.h"
#include "tieban_probe.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/tieban/tieban_chart_view.h"
#include "ui/charts/tieban/tieban_chip.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

QStringList chipTexts(const TiebanChartView &view)
{
    QStringList texts;
    // The chips come back in the order they were added, so a position stands for a tab: 0 is the
    // pool and 3 the yearly clauses.
    for (const TiebanChip *chip : view.findChildren<TiebanChip *>())
        texts << chip->text();
    return texts;
}

}  // namespace

class TestTiebanChartView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each row, even a failed one. Without it the
    // scale of 2.0 that the text scale test sets last would carry over into later tests.
    void cleanup() { TextScale::setFactorForTests(0); }

    void chipsCountWhatTheChartHolds_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("chips");
        // The yearly chip prints its count even at 0; the other labels stay bare when there is
        // nothing to count.
        QTest::newRow("only header and benming")
            << R"({"header": {}, "benming": {"xian_tian": 3}})"
            << QStringList{"候选条文池（须核对）", "六亲命卦", "八卦滚", "流年 0", "本命条文"};
        QTest::newRow("a total of 0 adds nothing")
            << R"({"direct_claims": {"_total": 0}})"
            << QStringList{"候选条文池（须核对）", "六亲命卦", "八卦滚", "流年 0", "本命条文"};
        QTest::newRow("a fractional total is taken whole")
            << R"({"direct_claims": {"_total": 3.0}})"
            << QStringList{"候选条文池（须核对） 3", "六亲命卦", "八卦滚", "流年 0", "本命条文"};
    }
    void chipsCountWhatTheChartHolds()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, chips);
        const Json chart = parsed(data);
        // The labels are compared as the function returns them and again on the built chips, so a
        // failure in the second check alone points at the view.
        QCOMPARE(tiebanChipLabels(ChartValue(chart)), chips);
        QCOMPARE(chipTexts(TiebanChartView(chart)), chips);
    }

    void theSampleCountsItsClausesPoolAndHexagrams()
    {
        const Json chart = sampleChart("tieban_chart");
        QCOMPARE(tiebanChipLabels(ChartValue(chart)),
                 (QStringList{"候选条文池（须核对） 12", "六亲命卦 8", "八卦滚 48", "流年 108", "本命条文"}));
    }

    void headerLines_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("full")
            << R"("header": {"solar": "1990-05-01 12:00", "lunar": "庚午年四月初七", "is_leap": true, "gender": "男",
                 "bazi": {"year": "庚午", "month": "辛巳", "day": "丙寅", "time": "甲午"}, "ask_ganzhi": "甲子",
                 "ask_ganzhi_source": "起卦", "ask_time": "10:00"})"
            << QStringList{"铁板神数", "男", "1990-05-01 12:00", "农历 庚午年四月初七（闰月）", "庚午 辛巳 丙寅 甲午",
                           "求测时辰 甲子（起卦）　问卦 10:00"};
        // Only a JSON true marks a leap month. Four absent pillars joined by spaces leave the
        // three spaces of the last line, and an empty ask_ganzhi takes ask_time down with it.
        QTest::newRow("is_leap as text is no leap month, empty ask_ganzhi hides the asking line")
            << R"("header": {"lunar": "四月", "is_leap": "true", "ask_ganzhi": "", "ask_time": "10:00"})"
            << QStringList{"铁板神数", "", "农历 四月", "   "};
        // With only the day given, the pillars join as empty, empty, 丙寅, empty: two spaces before
        // it and one after. The asking line stays even though its time is missing.
        QTest::newRow("an empty source leaves out the brackets")
            << R"("header": {"bazi": {"day": "丙寅"}, "ask_ganzhi": "甲子", "ask_ganzhi_source": ""})"
            << QStringList{"铁板神数", "", "农历 ", "  丙寅 ", "求测时辰 甲子　问卦 "};
        QTest::newRow("no header at all")
            << R"("benming": {})" << QStringList{"铁板神数", "", "农历 ", "   "};
        // One text in place of the map is not split up; it counts as four empty pillars.
        QTest::newRow("pillars as one text")
            << R"("header": {"bazi": "庚午 辛巳 丙寅 乙未"})" << QStringList{"铁板神数", "", "农历 ", "   "};
    }
    void headerLines()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, lines);
        TiebanChartView view(parsed("{" + header + "}"));
        // A missing header gives textsUnder a null widget and so an empty list, which shows up as
        // a mismatch instead of a crash.
        QCOMPARE(textsUnder(view.findChild<QWidget *>(QStringLiteral("TiebanHeader"))), lines);
    }

    void baseNumbersShowDashesForWhatIsAbsent_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("entries");
        // san_yuan keeps its decimal and reads 1.0, unlike the pool total, where 3.0 is shown as
        // 3.
        QTest::newRow("all given")
            << R"({"benming": {"xian_tian": 7, "wu_yin": "商", "wu_yin_num": 4, "ri_ming": 3, "shi_yun": 6,
                 "ke": "二刻", "ben_ming_shu": 4382, "bi_gua": "乾"},
                 "base": {"gua": "同人", "base_number": "3·1·4", "san_yuan": 1.0}})"
            << QStringList{"先天命数", "7", "五音", "商", "五音命数", "4", "日命数", "3", "时运数", "6", "考刻", "二刻",
                           "本命数", "4382", "十二辟卦", "乾", "基本卦", "同人", "基本数序", "3·1·4", "三元", "1.0"};
        // Only a top-level base fills the last three entries. The fallback for 十二辟卦 is a longer
        // dash than the one the other entries use.
        QTest::newRow("base inside benming is not read")
            << R"({"benming": {"xian_tian": 7, "base": {"gua": "同人", "base_number": 1, "san_yuan": "上元"}}})"
            << QStringList{"先天命数", "7", "五音", "-", "五音命数", "-", "日命数", "-", "时运数", "-", "考刻", "-",
                           "本命数", "-", "十二辟卦", "—", "基本卦", "-", "基本数序", "-", "三元", "-"};
    }
    void baseNumbersShowDashesForWhatIsAbsent()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, entries);
        TiebanChartView view(parsed(data));
        QCOMPARE(textsUnder(view.findChild<QWidget *>(QStringLiteral("TiebanBaseNumbers"))), entries);
    }

    void notesFollowThePane()
    {
        TiebanChartView view(parsed(R"({"notes": ["刻分未考", "⚠️ 试验功能", 3]})"));
        // An entry that is no text is still printed, here the number 3 as its digit.
        QCOMPARE(textsUnder(view.findChild<QWidget *>(QStringLiteral("TiebanNotes"))),
                 (QStringList{"· 刻分未考", "· ⚠️ 试验功能", "· 3"}));
        // With an empty list the notes widget is not made at all, rather than left empty.
        QVERIFY(!TiebanChartView(parsed(R"({"notes": []})")).findChild<QWidget *>(QStringLiteral("TiebanNotes")));
    }

    void theChosenTabOutlivesTheViewAndBuildsOnlyItsPane()
    {
        const Json chart = sampleChart("tieban_chart");
        // This object outlives both views. The first view is gone at the inner closing brace, so
        // the second can learn the chosen tab only from here.
        ChartViewState state;
        {
            TiebanChartView view(chart, state);
            QCOMPARE(view.selectedTab(), TiebanTab::candidatePool);
            QTest::mouseClick(view.findChildren<TiebanChip *>().at(3), Qt::LeftButton);
            QCOMPARE(view.selectedTab(), TiebanTab::yearlyClauses);
            QCOMPARE(view.paneContent()->objectName(), QStringLiteral("TiebanYears"));
            // A pool pane left behind after the switch would count as a third child.
            QCOMPARE(view.findChild<QWidget *>(QStringLiteral("TiebanPane"))->children().size(), 2);  // layout, pane
            // Tapping the selected chip keeps it selected.
            QTest::mouseClick(view.findChildren<TiebanChip *>().at(3), Qt::LeftButton);
            QVERIFY(view.findChildren<TiebanChip *>().at(3)->isChecked());
        }
        TiebanChartView again(chart, state);
        QCOMPARE(again.selectedTab(), TiebanTab::yearlyClauses);
        const QList<TiebanChip *> chips = again.findChildren<TiebanChip *>();
        for (int i = 0; i < chips.size(); ++i)
            QCOMPARE(chips[i]->isChecked(), i == 3);
        // The pane area already has its height of 340 although this view is never shown.
        QCOMPARE(again.findChild<QWidget *>(QStringLiteral("TiebanPane"))->height(), 340);
    }

    void aLargeSystemTextScaleDrawsAsAtOnePointThree()
    {
        const Json chart = sampleChart("tieban_chart");
        // The factor is set before the view is made, and each scale gets a fresh view, so no
        // earlier measurement can linger in a widget.
        const auto chipSize = [&](qreal scale) {
            TextScale::setFactorForTests(scale);
            TiebanChartView view(chart);
            return view.findChildren<TiebanChip *>().at(0)->sizeHint();
        };
        const QSize normal = chipSize(1.0);
        const QSize clamped = chipSize(1.3);
        // Without this check the equality below would also hold for chips that ignore the scale
        // completely.
        QVERIFY(clamped.width() > normal.width());
        QCOMPARE(chipSize(2.0), clamped);
    }

    void natalPane_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("texts");
        // The topic order is the view's own: 兄弟个数 stands first in the JSON but comes out last. 其他
        // is not among the topics and is dropped.
        QTest::newRow("four topics in their order, others ignored")
            << R"({"兄弟个数": [{"text": "兄弟三人"}], "其他": ["x"], "性格": [{"text": "刚直"}],
                 "才能前程": [{"text": "文章显达"}]})"
            << QStringList{"性格", "刚直", "才能前程", "文章显达", "兄弟个数", "兄弟三人"};
        // A bare text or number is taken as the clause itself. A map gives its text member, and
        // one without it keeps its place as an empty line.
        QTest::newRow("maps and texts mixed, a map without text an empty line")
            << R"({"性格": [{"text": "刚直"}, "柔和", 3, {"num": 1}]})" << QStringList{"性格", "刚直", "柔和", "3", ""};
        // A topic that is present keeps its heading. The remark stands in for the clauses both
        // when the list is empty and when the value is no list.
        QTest::newRow("an empty list or no list is the cross remark")
            << R"({"财运": [], "兄弟个数": "三人"})"
            << QStringList{"财运", "古籍标「×」：此刻生人情况多，无条文可查", "兄弟个数",
                           "古籍标「×」：此刻生人情况多，无条文可查"};
        QTest::newRow("only other topics say so") << R"({"寿元": ["七十"]})" << QStringList{"古籍于此盘无本命条文"};
        QTest::newRow("no items") << R"(null)" << QStringList{"古籍于此盘无本命条文"};
    }
    void natalPane()
    {
        QFETCH(QString, items);
        QFETCH(QStringList, texts);
        // The host owns the view that paneOf makes, so it has to live for as long as the pane
        // pointer is used.
        QWidget host;
        QCOMPARE(textsUnder(paneOf(R"({"benming": {"items": )" + items + "}}", TiebanTab::natalClauses, &host)),
                 texts);
    }

    void yearlyRows_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("texts");
        // The presence of num decides, not its value: 0 makes a clause, while null or no num gives
        // the remark, and the text "x" is then ignored.
        QTest::newRow("num 0 is a clause")
            << R"({"age": 1, "ganzhi": "庚午", "num": 0, "text": "初生"})" << QStringList{"1岁庚午", "初生"};
        QTest::newRow("num null: the classic printed none")
            << R"({"age": 9, "ganzhi": "戊寅", "num": null, "text": "x"})" << QStringList{"9岁 戊寅　（古籍未印此格）"};
        QTest::newRow("num absent likewise") << R"({"age": 9, "ganzhi": "戊寅"})" << QStringList{"9岁 戊寅　（古籍未印此格）"};
        // The correction also goes by presence. False or an empty map shows the line, with nothing
        // after the colon if corrected_text is absent; null hides it even when a text was sent.
        QTest::newRow("corrected false still corrects")
            << R"({"age": 24, "ganzhi": "癸未", "num": 5, "text": "宜守", "corrected": false, "corrected_text": "宜进"})"
            << QStringList{"24岁癸未", "宜守", "校正：宜进"};
        QTest::newRow("corrected without a text")
            << R"({"age": 24, "ganzhi": "癸未", "num": 5, "text": "宜守", "corrected": {}})"
            << QStringList{"24岁癸未", "宜守", "校正："};
        QTest::newRow("corrected null hides it")
            << R"({"age": 24, "ganzhi": "癸未", "num": 5, "text": "宜守", "corrected": null, "corrected_text": "宜进"})"
            << QStringList{"24岁癸未", "宜守"};
    }
    void yearlyRows()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, texts);
        QWidget host;
        host.resize(600, 400);
        QWidget *pane = paneOf(R"({"liunian": [)" + year + "]}", TiebanTab::yearlyClauses, &host);
        // The row does not have to exist as soon as the pane does. QTRY_VERIFY keeps events
        // running until it turns up or the time runs out.
        host.show();
        QTRY_VERIFY(pane->findChild<QWidget *>(QStringLiteral("TiebanYear")));
        QCOMPARE(textsUnder(pane->findChild<QWidget *>(QStringLiteral("TiebanYear"))), texts);
    }

    void emptySectionsShowTheirMessage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        // The pool and roll rows do send their section with something in it, and still end at the
        // message, so a section's mere presence is not enough for content.
        QTest::newRow("pool") << int(TiebanTab::candidatePool) << R"({"direct_claims": {"婚姻": [{"text": "x"}]}})"
                              << "本盘无可呈现的候选条文";
        QTest::newRow("roll") << int(TiebanTab::trigramRoll) << R"({"bagua_gun": {"total": 3}})" << "无可查八卦滚";
        QTest::newRow("years") << int(TiebanTab::yearlyClauses) << R"({})" << "无流年条文";
    }
    void emptySectionsShowTheirMessage()
    {
        QFETCH(int, tab);
        QFETCH(QString, data);
        QFETCH(QString, message);
        QWidget host;
        QWidget *pane = paneOf(data, TiebanTab(tab), &host);
        QCOMPARE(pane->objectName(), QStringLiteral("TiebanPaneMessage"));
        QCOMPARE(textsUnder(pane), QStringList{message});
    }

    void onlyTheYearsInViewAreBuilt()
    {
        QWidget host;
        host.resize(600, 800);
        auto *view = new TiebanChartView(sampleChart("tieban_chart"), {}, &host);
        // The host has no layout, so the view gets its size by hand.
        view->resize(600, view->sizeHint().height());
        view->selectTab(TiebanTab::yearlyClauses);
        host.show();
        QWidget *pane = view->paneContent();
        QTRY_VERIFY(!pane->findChildren<QWidget *>(QStringLiteral("TiebanYear")).isEmpty());
        const qsizetype built = pane->findChildren<QWidget *>(QStringLiteral("TiebanYear")).size();
        // The sample has 108 years, so a count below 40 shows that rows were made for a part of
        // the list only.
        QVERIFY2(built < 40, qPrintable(QString::number(built)));
        auto *bar = qobject_cast<QAbstractScrollArea *>(pane)->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Pending events get to run here, so the rows for the new position are in place before the
        // texts are read.
        QCoreApplication::processEvents();
        const QString shown = textsUnder(pane).join(QLatin1Char('|'));
        QVERIFY(shown.contains(QStringLiteral("108岁 丁巳")));
        // The year names repeat after 60, so age 61 is 庚午 again and "61岁庚午" contains "1岁庚午".
        // Asking for the bar in front, or for the very start of the string, pins the match to age
        // 1.
        QVERIFY(!shown.contains(QStringLiteral("|1岁庚午")) && !shown.startsWith(QStringLiteral("1岁庚午")));
    }

    // Qt hands a wheel turn that a widget leaves unaccepted on to its
    // parents, up to the conversation's list.
    void aWheelTurnScrollsThePaneAndAtItsEndIsLeftToTheConversation_data()
    {
        // The tab travels as an int, which needs no metatype declaration, and is cast back in the
        // test.
        QTest::addColumn<int>("tab");
        QTest::newRow("pool") << int(TiebanTab::candidatePool);
        QTest::newRow("years") << int(TiebanTab::yearlyClauses);
    }
    void aWheelTurnScrollsThePaneAndAtItsEndIsLeftToTheConversation()
    {
        QFETCH(int, tab);
        QWidget host;
        auto *view = new TiebanChartView(sampleChart("tieban_chart"), {}, &host);
        view->selectTab(TiebanTab(tab));
        view->resize(600, view->sizeHint().height());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *pane = qobject_cast<QAbstractScrollArea *>(view->paneContent());
        QVERIFY(pane);
        QScrollBar *bar = pane->verticalScrollBar();
        // A pane whose content fits has no scroll range. The first turn would then be left
        // unaccepted for the wrong reason.
        QVERIFY(bar->maximum() > 0);
        const auto turn = [&] {
            QWidget *target = pane->viewport();
            const QPoint at(20, 20);
            // A delta of -120 is one notch downwards, which raises the value of the bar.
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Events start out accepted. With the flag cleared first, a true result means that a
            // widget took the turn.
            wheel.setAccepted(false);
            QApplication::sendEvent(target, &wheel);
            return wheel.isAccepted();
        };
        QVERIFY(turn());
        QVERIFY(bar->value() > 0);
        bar->setValue(bar->maximum());
        // At its end the pane has to leave the turn unaccepted; if it swallowed it, a list around
        // the chart would stop scrolling under the pointer.
        QVERIFY(!turn());
        QCOMPARE(bar->value(), bar->maximum());
    }
};

// Widgets need the QApplication that this main creates before the first test runs.
QTEST_MAIN(TestTiebanChartView)
#include "tst_tieban_chart_view.moc"
