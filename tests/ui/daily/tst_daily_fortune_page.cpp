// The daily fortune page: which cards a report brings, what they say, and
// the results its buttons close it with.
#include "ui/charts/common/chart_label.h"
#include "ui/daily/daily_fortune_page.h"
#include "ui/widgets/page_stack.h"

#include <QPushButton>
#include <QTest>

// Lets QtTest carry this type through addColumn and QFETCH; without it the data-driven tests do
// not compile.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Goes through the real reader, so the page tests start from JSON as the server would send it and
// include the reader's defaults.
DailyFortuneReport reportOf(const Json &json)
{
    return readDailyFortuneReport(json);
}

Json fullReport()
{
    // The lists are written with Json::array because a braced list of pairs that begin with a
    // string turns into an object.
    return {
        {"date", "2026-12-31"},
        {"title", "贵人相助，稳中有进"},
        {"overview", "今日命宫得木星照拂。"},
        {"moon_analysis", "太阴与本命太阳成六合。"},
        {"special_events", "木星与本命太阴三合。"},
        {"star_status", {{"太阳", "庙旺"}, {"水星", "逆行"}, {"木星", "顺行"}}},
        {"overall_score", 4},
        {"overall_level", "吉"},
        {"dos_and_donts",
         {{"do_list", Json::array({{{"item", "推进计划"}}})},
          {"dont_list", Json::array({{{"item", "与人争执"}}})},
          {"lucky_color", "青绿"},
          {"lucky_direction", "东南"}}},
        {"key_hours", Json::array({{{"time", "09:00-11:00"}, {"type", "高峰"}, {"event", "巳时"}, {"advice", "宜谈合作"}}})},
        {"general_advice", "把握上午的好状态。"},
        {"mingong_name", "卯宫"},
        {"mingong_palaces", "夫妻、福德"},
        {"mingong_impact", "感情需多倾听。"},
    };
}

// Sees only ChartLabel texts, so the captions of buttons do not appear in the result. A null root
// gives an empty list.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    if (root)
        for (const ChartLabel *label : root->findChildren<ChartLabel *>())
            texts << label->text();
    return texts;
}

// Finds the first descendant of that type and object name, or null when the page did not create
// it. The tests use that null as the sign of an absent card.
template <typename T = QWidget>
T *child(const QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

}  // namespace

// Most cards are checked by whether their widget exists, which works without showing the page.
// Only the tests about visibility and clicking need something on screen.
class TestDailyFortunePage : public QObject
{
    Q_OBJECT
private slots:
    void aReportOfDefaultsShowsTheHeaderTheExplanationAndTheButtons()
    {
        DailyFortunePage page(reportOf(Json::object()));
        // These four parts do not depend on the content of the report. The name is passed as the
        // message, so a failure inside the loop says which part is missing.
        for (const char *name : {"ScoreHeader", "Explanation", "OpenSkyReportButton", "ChatAboutFortuneButton"})
            QVERIFY2(child(page, name), name);
        for (const char *name : {"DosAndDonts", "LifePalace", "BasisPanel"})
            QVERIFY2(!child(page, name), name);
        // The reader fills in a score of 3 when none is given, drawn as three full stars out of
        // five.
        QCOMPARE(child<ChartLabel>(page, "ScoreStars")->text(), QStringLiteral("★★★☆☆"));
        QCOMPARE(child<ChartLabel>(page, "ScoreLevel")->text(), QStringLiteral("平稳"));
        const QStringList texts = labelTexts(&page);
        QVERIFY(!texts.contains(QStringLiteral("天象总览")));
        QVERIFY(!texts.contains(QStringLiteral("今日建议")));
    }

    void aFullReportShowsEveryCard()
    {
        DailyFortunePage page(reportOf(fullReport()));
        for (const char *name : {"DosAndDonts", "LifePalace", "BasisPanel", "LuckyRow", "PalaceChip"})
            QVERIFY2(child(page, name), name);
        const QStringList texts = labelTexts(&page);
        // The texts are matched against whole labels, so the bullet before an item and the
        // full-width colon between a star and its state are part of what is checked.
        for (const char *text : {"天象总览", "今日建议", "• 推进计划", "• 与人争执", "青绿", "东南", "幸运色：", "吉方：",
                                 "根据您的出生时间推算命宫卯宫，今日天象对此宫位的影响：", "太阳：庙旺", "09:00-11:00"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // The basis panel starts closed and opens on request.
        page.show();
        // isVisible is true only when all the parents are shown too, which is why the page is
        // shown first; otherwise the check after opening the panel could not pass.
        QVERIFY(!child(page, "BasisBody")->isVisible());
        page.setBasisExpanded(true);
        QVERIFY(child(page, "BasisBody")->isVisible());
    }

    // Each row names the widgets that must exist, those that must not, and the label texts
    // expected and forbidden, for a report holding just the fields in question.
    void blocksFollowTheirContent_data()
    {
        QTest::addColumn<Json>("report");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("missingTexts");
        // One list is enough for the card, and the heading of the empty side is left out.
        QTest::newRow("only don'ts") << Json{{"dos_and_donts", {{"dont_list", Json::array({{{"item", "远行"}}})}}}}
                                     << QStringList{"DosAndDonts"} << QStringList{"LuckyRow"} << QStringList{"忌", "• 远行"}
                                     << QStringList{"宜"};
        // Colour and direction alone do not bring up the card; they need at least one entry in a
        // list.
        QTest::newRow("lucky hints without lists")
            << Json{{"dos_and_donts", {{"lucky_color", "红"}, {"lucky_direction", "南"}}}} << QStringList{}
            << QStringList{"DosAndDonts", "LuckyRow"} << QStringList{} << QStringList{"红"};
        // An empty colour counts as no colour, so the row for hints disappears while the card
        // stays for its list.
        QTest::newRow("empty lucky colour, no direction")
            << Json{{"dos_and_donts", {{"do_list", Json::array({{{"item", "读书"}}})}, {"lucky_color", ""}}}}
            << QStringList{"DosAndDonts", "LuckyRow"} << QStringList{} << QStringList{"• 读书"}
            << QStringList{"幸运色：", "吉方："};
        // The impact text decides whether this card exists; a name and palaces cannot replace it.
        QTest::newRow("no impact, no palace card")
            << Json{{"mingong_name", "子宫"}, {"mingong_palaces", "命宫"}, {"mingong_impact", ""}} << QStringList{}
            << QStringList{"LifePalace"} << QStringList{} << QStringList{};
        // Without a name the sentence simply closes up after 命宫, and the palaces get no chip even
        // though they were sent.
        QTest::newRow("palaces without a name")
            << Json{{"mingong_palaces", "命宫"}, {"mingong_impact", "平稳"}} << QStringList{"LifePalace"}
            << QStringList{"PalaceChip"} << QStringList{"根据您的出生时间推算命宫，今日天象对此宫位的影响：", "平稳"}
            << QStringList{};
        // An overview is shown in its own card and does not count as a basis, so the panel is not
        // created.
        QTest::newRow("overview without a basis") << Json{{"overview", "晴"}} << QStringList{}
                                                  << QStringList{"BasisPanel"} << QStringList{"天象总览", "晴"}
                                                  << QStringList{};
    }
    // Builds the page without showing it, since only the existence of widgets and the texts of
    // labels matter here.
    void blocksFollowTheirContent()
    {
        QFETCH(Json, report);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, missingTexts);
        DailyFortunePage page(reportOf(report));
        for (const QString &name : present)
            QVERIFY2(page.findChild<QWidget *>(name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!page.findChild<QWidget *>(name), qPrintable(name));
        const QStringList shown = labelTexts(&page);
        for (const QString &text : texts)
            QVERIFY2(shown.contains(text), qPrintable(text));
        for (const QString &text : missingTexts)
            QVERIFY2(!shown.contains(text), qPrintable(text));
    }

    // Through the page stack: the report button, the chat button, and back.
    void theButtonsCloseThePageWithTheirResult_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("report") << "OpenSkyReportButton" << std::optional<QString>(QStringLiteral("__open_sky_report__"));
        // The question includes the palace name from fullReport(), so changing 卯宫 there means
        // changing it here.
        QTest::newRow("chat") << "ChatAboutFortuneButton"
                              << std::optional<QString>(
                                     QStringLiteral("请根据我今日的七政四余天象运势（命宫卯宫）为我详细解读今天需要注意什么。"));
        // Going back closes the page with no value, which the caller must be able to tell from
        // both button results.
        QTest::newRow("back") << "backButton" << std::optional<QString>();
    }
    void theButtonsCloseThePageWithTheirResult()
    {
        QFETCH(QString, button);
        QFETCH(std::optional<QString>, result);
        PageStack stack;
        // A page underneath gives the stack something to return to when the pushed page closes.
        stack.addWidget(new QWidget);
        stack.resize(600, 800);
        stack.show();
        auto *page = new DailyFortunePage(reportOf(fullReport()));
        // The outer optional tells whether the page has closed, the inner one holds its result.
        // With a single optional, going back would look the same as not having closed yet.
        std::optional<std::optional<QString>> closedWith;
        stack.push(page, [&](const std::optional<QString> &r) { closedWith = r; });
        // Looked up as QAbstractButton so that one line serves all three buttons whatever their
        // exact class. The back button is also searched for under the page itself.
        auto *pressed = page->findChild<QAbstractButton *>(button);
        QVERIFY(pressed);
        pressed->click();
        // The callback may come after click() has returned, so the test waits for it before
        // reading the result.
        QTRY_VERIFY(closedWith.has_value());
        QCOMPARE(*closedWith, result);
    }
};

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestDailyFortunePage)
#include "tst_daily_fortune_page.moc"
