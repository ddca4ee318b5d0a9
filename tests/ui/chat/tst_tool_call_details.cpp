/*
 * Checks how tool calls are turned into text and widgets: display names and category styles, short
 * previews of parameters and results, and the list of step cards built from them. The pure
 * functions are given a text set directly, while the widget tests put a LocalizationScope on a
 * root widget and build the list as its child. Widgets are judged by the texts of the labels found
 * beneath them, so wording and counts are checked but not layout.
 */
#include "app/texts/localization_scope.h"
#include "app/texts/text_set.h"
#include "assistant/tool_dispatcher.h"
#include "assistant/tool_registry.h"
#include "ui/chat/tool_call_details.h"
#include "ui/chat/tool_call_previews.h"

#include <QLabel>
#include <QTest>

namespace {

// Builds a step with a fixed time, one parameter and the category "study" unless told otherwise.
// Passing {} as the last argument gives a step with no category at all.
ToolExecutionStep step(const char *tool, bool success, std::optional<Json> data, std::optional<QString> error = {},
                       std::optional<QString> category = QStringLiteral("study"))
{
    ToolExecutionStep s;
    s.tool = QString::fromLatin1(tool);
    s.parameters = Json{{"date", "1990-01-01"}};
    s.success = success;
    s.data = std::move(data);
    s.error = std::move(error);
    s.timestamp = QStringLiteral("2026-03-05T07:08:09");
    s.toolCategory = std::move(category);
    return s;
}

// Collects labels at any depth, shown or not, so a missing text means that the label was never
// created rather than merely hidden.
QStringList labelTexts(const QWidget &widget)
{
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

}  // namespace

class TestToolCallDetails : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppLocalizations> english_ = makeTextSet(TextSet::english);
    // Both sets live as long as the test object, so tests can hand them out by reference without
    // setting up a scope.
    std::unique_ptr<AppLocalizations> chinese_ = makeTextSet(TextSet::simplifiedChinese);

private slots:
    void namesAndCategoriesFollowTheirTables()
    {
        QCOMPARE(toolDisplayName(QStringLiteral("calculate_bazi"), *english_), QStringLiteral("BaZi Calculation"));
        QCOMPARE(toolDisplayName(QStringLiteral("calculate_bazi"), *chinese_), QStringLiteral("计算八字"));
        // A tool without an entry in the table is shown under its raw id. The lookup is
        // case-sensitive, so "Calculate_bazi" falls through in the same way.
        QCOMPARE(toolDisplayName(QStringLiteral("time_convert"), *english_), QStringLiteral("time_convert"));
        QCOMPARE(toolDisplayName(QStringLiteral("Calculate_bazi"), *english_), QStringLiteral("Calculate_bazi"));
        const CategoryStyle study = categoryStyle(QStringLiteral("study"), *english_);
        // "astrology" is a second id for the study style and shares both its label and its colour.
        const CategoryStyle astrology = categoryStyle(QStringLiteral("astrology"), *english_);
        QCOMPARE(astrology.label, QStringLiteral("Study"));
        QCOMPARE(astrology.color, study.color);
        QCOMPARE(astrology.color, QColor(0xFF6D00));
        QCOMPARE(categoryStyle(QStringLiteral("system"), *chinese_).label, QStringLiteral("系统"));
        // An unknown category keeps its own id as the label and gets the neutral grey.
        QCOMPARE(categoryStyle(QStringLiteral("custom"), *english_).label, QStringLiteral("custom"));
        QCOMPARE(categoryStyle(QStringLiteral("custom"), *english_).color, QColor(0x757575));
    }

    // The category the registry gives a tool's calls is one the details
    // know, so its badge carries a label and colour of its own.
    void aDispatchedToolShowsItsCategoryBadge_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        const QColor study(0xFF6D00);
        const QColor utility(0x00C853);
        QTest::newRow("bazi") << "calculate_bazi" << "传统文化" << study;
        QTest::newRow("qizheng transit") << "calculate_qizheng_transit" << "传统文化" << study;
        QTest::newRow("jyotish periods") << "calculate_jyotish_periods" << "传统文化" << study;
        QTest::newRow("liuyao") << "calculate_liuyao" << "传统文化" << study;
        QTest::newRow("time conversion") << "time_convert" << "工具" << utility;
        QTest::newRow("place lookup") << "location_lookup" << "工具" << utility;
    }
    // Follows a call the whole way: the registry names the category, fromCall copies the outcome
    // into a step, and the list draws the badge. A category missing from the style table would
    // show its raw id and fail here.
    void aDispatchedToolShowsItsCategoryBadge()
    {
        QFETCH(QString, tool);
        QFETCH(QString, label);
        QFETCH(QColor, color);
        QWidget root;
        // The scope goes onto root before the list is built beneath it. Locals are destroyed in
        // reverse order, so the list leaves root before root would delete its children.
        LocalizationScope scope(makeTextSet(TextSet::simplifiedChinese), &root);
        const ToolCallOutcome call{toolCategory(tool), tool, Json::object(), ToolResult::ok(Json::object(), tool),
                                   QStringLiteral("call_1")};
        ToolCallDetailsList list({ToolExecutionStep::fromCall(call, QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)))},
                                 &root);
        const QList<QLabel *> labels = list.findChildren<QLabel *>();
        // The badge is found by its text alone, so each expected label must differ from the other
        // texts that come before it on the card.
        const auto badge = std::find_if(labels.begin(), labels.end(),
                                        [&label](const QLabel *each) { return each->text() == label; });
        QVERIFY(badge != labels.end());
        QCOMPARE((*badge)->palette().color(QPalette::WindowText), color);
    }

    void parametersArePreviewed_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("preview");
        const QString fifty(50, QLatin1Char('a'));
        QTest::newRow("null") << "null" << "null";
        // The values are JSON source, hence the added quotes; the preview shows the text without
        // them. Fifty characters is the longest text left whole.
        QTest::newRow("50 characters whole") << "\"" + fifty + "\"" << fifty;
        QTest::newRow("51 characters cut") << "\"" + fifty + "b\"" << fifty + "...";
        // The number is parsed before it is shown, so the trailing zero of the source is lost.
        QTest::newRow("number") << "1.50" << "1.5";
        QTest::newRow("map as json") << R"({"a": [1, 2]})" << R"({"a":[1,2]})";
        // Sixty ones, 59 commas and two brackets make 121 characters, enough to pass the limit of
        // 100 for lists.
        const QString list = QLatin1Char('[') + QStringList(60, QStringLiteral("1")).join(QLatin1Char(',')) + QLatin1Char(']');
        QTest::newRow("long list cut at 100") << list << list.left(100) + "...";
    }
    void parametersArePreviewed()
    {
        QFETCH(QString, value);
        QFETCH(QString, preview);
        QCOMPARE(parameterPreview(Json::parse(value.toStdString())), preview);
    }

    void textCutsNeverSplitASurrogatePair()
    {
        // The emoji takes two UTF-16 units, at positions 49 and 50. A plain cut at 50 would keep
        // only the first half, so the preview steps back to 49 characters.
        const QString text = QString(49, QLatin1Char('a')) + QStringLiteral("😀tail");
        QCOMPARE(parameterPreview(Json(text.toStdString())), QString(49, QLatin1Char('a')) + QStringLiteral("..."));
    }

    void resultsArePreviewed_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("preview");
        QTest::newRow("null result") << R"({"result": null})" << "(No result)";
        QTest::newRow("map result") << R"({"result": {"a": 1, "b": "x"}})" << "• a: 1\n• b: x";
        // The blanks around the text are trimmed first; of the 31 digits left, 28 are kept before
        // the dots.
        QTest::newRow("long text result") << R"({"result": "  0123456789012345678901234567890  "})"
                                          << "0123456789012345678901234567...";
        // A map with "query" and "found" is summed up as a search instead of being printed. A
        // count or similarity that is absent gets no line.
        QTest::newRow("search not found") << R"({"query": "q", "found": false})" << "✓ Found -";
        // The count comes from its own field: it says 5 although one result is listed. The
        // similarity 0.8734 is shown as a percentage with one decimal.
        QTest::newRow("search summary") << R"({"query": "q", "found": true, "count": 5, "results": [{"similarity": 0.8734}]})"
                                        << "✓ Found ✓\n✓ Results: 5\n✓ Similarity: 87.3%";
        // Only a real true earns the tick; the number 1 is shown as not found.
        QTest::newRow("search without numeric similarity") << R"({"query": "q", "found": 1, "results": [{"x": 1}]})"
                                                           << "✓ Found -";
        // A list is printed with a blank after each comma, unlike the compact form used for the
        // map in the next row.
        QTest::newRow("not a map") << "[1, 2]" << "[1, 2]";
        QTest::newRow("short map") << R"({"k": "v"})" << R"({"k":"v"})";
    }
    void resultsArePreviewed()
    {
        QFETCH(QString, data);
        QFETCH(QString, preview);
        QCOMPARE(resultPreview(Json::parse(data.toStdString()), *english_), preview);
    }

    void longMapResultsAreTruncatedWithANote()
    {
        // {"k":"…"} with 193 characters inside the quotes is 201 characters of JSON.
        const Json data{{"k", std::string(193, 'x')}};
        QCOMPARE(data.dump().size(), 201u);
        const QString preview = resultPreview(data, *english_);
        // The text is one character over the limit of 200, so the cut removes just the closing
        // brace before the note is added.
        QCOMPARE(preview, QString::fromStdString(data.dump()).left(200) + QStringLiteral("...\n\n(Data truncated)"));
    }

    // The step does carry data, but a failed step shows its error in place of the result. The
    // parameters remain, and the time is cut down to its clock part.
    void failedStepShowsItsErrorAndNoResult()
    {
        QWidget root;
        LocalizationScope scope(makeTextSet(TextSet::english), &root);
        ToolCallDetailsList list({step("calculate_bazi", false, Json{{"x", 1}}, QStringLiteral("timeout"))}, &root);
        const QStringList texts = labelTexts(list);
        QVERIFY(texts.contains(QStringLiteral("BaZi Calculation")));
        QVERIFY(texts.contains(QStringLiteral("timeout")));
        QVERIFY(!texts.contains(QStringLiteral("Result")));
        QVERIFY(texts.contains(QStringLiteral("Parameters")));
        QVERIFY(texts.contains(QStringLiteral("07:08:09")));
        const auto *name = list.findChild<QLabel *>(QStringLiteral("ToolName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("BaZi Calculation"));
    }

    // An error does not hide the result when the step succeeded. The three steps differ so that
    // each count has one cause: the third has no data, which leaves two result headings, and the
    // first has no category, which leaves two badges.
    void successfulStepWithAnErrorShowsBoth()
    {
        QWidget root;
        LocalizationScope scope(makeTextSet(TextSet::english), &root);
        ToolExecutionStep withError = step("time_convert", true, Json{{"result", "ok"}}, QStringLiteral("warn"), {});
        // Emptied so that the note about missing parameters appears; step() always fills in a
        // date.
        withError.parameters = Json::object();
        ToolCallDetailsList list({withError, step("calculate_qimen", true, Json{{"a", 1}}),
                                  step("ragflow_search", true, std::nullopt)},
                                 &root);
        const QStringList texts = labelTexts(list);
        QVERIFY(texts.contains(QStringLiteral("warn")));
        QVERIFY(texts.contains(QStringLiteral("ok")));
        QVERIFY(texts.contains(QStringLiteral("(No parameters)")));
        QCOMPARE(texts.count(QStringLiteral("Result")), 2);
        QCOMPARE(list.findChild<QLabel *>(QStringLiteral("StepCount"))->text(), QStringLiteral("3 step"));
        QCOMPARE(list.findChildren<ToolStepCard *>().size(), 3);
        QCOMPARE(texts.count(QStringLiteral("Study")), 2);  // no badge for the step without a category
    }

    void emptyListTakesNoSpace()
    {
        ToolCallDetailsList list({});
        // Either way of taking no room is accepted: a size hint without height or a maximum height
        // of zero.
        QCOMPARE(list.sizeHint().height() <= 0 || list.maximumHeight() == 0, true);
        QVERIFY(list.findChildren<QLabel *>().isEmpty());
    }
};

QTEST_MAIN(TestToolCallDetails)
#include "tst_tool_call_details.moc"
