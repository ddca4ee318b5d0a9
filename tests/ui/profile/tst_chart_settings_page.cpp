/*
 * Drives the chart settings page as a user would, by mouse clicks, against a local database and a
 * fixture server, and compares what it shows and saves with a set of default values. Each test
 * builds its own rig, stores preferences before the page opens, waits for the asynchronous load,
 * then clicks chips and saves. A successful save deletes the page, so the rig's page pointer going
 * null is the sign that saving has finished. JSON is compared as text, which makes member order
 * part of what is checked.
 */
#include "agent_rig.h"
#include "log_capture.h"

#include "app/texts/app_localizations_delegate.h"
#include "core/app_flavor.h"
#include "ui/profile/chart_settings_page.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/message_bar.h"

#include <QLabel>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Lets Json travel in a QVariant, which the Json columns of the data-driven test and their QFETCH
// need.
Q_DECLARE_METATYPE(Json)

namespace {

// What the page must hold when nothing is stored. The order of the members matters as well as
// their values, since comparisons are made on the text.
const Json kDefaults = Json::parse(R"({
  "global": {"sect": 1},
  "bazi": {"is_truesolartime": true},
  "qizheng": {"mansion_mode": 0, "life_mode": 1, "self_mode": 0, "adjust_mode": 0},
  "liuren": {"guirenpaifa": 0, "sehaifa": 0},
  "qimen": {"qijuFangshi": 0, "paipanFangshi": 0, "jigongFangshi": 1, "usezhongmen": 1,
            "feipanxingmenfeigongFangshi": 0, "feipantianpanfeigongFangshi": 0, "anganqufa": 1,
            "jia": 3, "yearJiaJu": "sanyuan", "yueJiaQiJuType": 0, "dayJiaJu": "yiyuan"}
})");

// The defaults with the members of `changes` set.
Json defaultsWith(const Json &changes)
{
    // Works on a copy, two levels deep: {"qimen": {"jia": 0}} changes jia from 3 to 0 and leaves
    // the other ten qimen members alone. A key that exists keeps its place, so the text still has
    // the default order.
    Json values = kDefaults;
    for (const auto &[system, entry] : changes.items())
        for (const auto &[key, value] : entry.items())
            values[system][key] = value;
    return values;
}

QString text(const Json &value)
{
    return json::textForm(value);
}

// The page's five members of stored tool preferences, in the page's order
// (a merge keeps the stored order of members already there).
Json pageMembers(const Json &tools)
{
    // Walks the defaults, not the stored object, to fix the order. A system that is not stored is
    // skipped, so its absence shows as a text difference instead of an exception.
    Json members = Json::object();
    for (const auto &[system, entry] : kDefaults.items())
        if (tools.contains(system))
            members[system] = tools.at(system);
    return members;
}

// The engine against the fixture server, and the page opened over a host.
struct PageRig
{
    // Members are destroyed in reverse order: the host, and with it a page still open as its
    // child, goes before the texts and the engine that were handed to that page.
    AgentRig a;
    std::unique_ptr<AppLocalizations> texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));
    QWidget host;
    // Owns nothing. It turns null when the page is deleted, which the tests use to detect closing.
    QPointer<ChartSettingsPage> page;

    PageRig() { host.resize(480, 900); }

    // Replaces the whole of the user preferences under the default state id. Call it before
    // open(), because the page loads as it opens.
    void store(const Json &preferences)
    {
        AgentState state;
        state.id = defaultAgentStateId;
        state.userPreferences = preferences;
        a.r.db.saveAgentState(state);
    }
    // Throws when no state row exists, while a state without preferences gives a null Json.
    Json stored() { return a.r.db.getAgentState().value().userPreferences.value_or(Json()); }

    BusyButton *saveButton() const { return page->findChild<BusyButton *>(QStringLiteral("saveButton")); }
    // The save button is hidden until the load has ended, so its visibility serves as the ready
    // signal. The null test must come first, since saveButton() dereferences the page.
    bool ready() const { return page && saveButton()->isVisibleTo(page); }
    void open()
    {
        // The new page belongs to the host. open() may be called again on the same rig once a save
        // has closed the previous page, as the reopening test does.
        page = new ChartSettingsPage(a.agent, a.r.clock, *texts, &host);
        page->resize(host.size());
        host.show();
        page->show();
        // The load must still be running when show() returns; the next line then lets the event
        // loop finish it.
        QVERIFY(!ready());
        QTRY_VERIFY(ready());
    }
    QWidget *row(const QString &key) const { return page->findChild<QWidget *>(key + QStringLiteral("Row")); }
    // Chips come in child order, so an index here is the position of the choice in its row.
    QList<ChoiceChip *> chips(const QString &key) const { return row(key)->findChildren<ChoiceChip *>(); }
    // The index of the chip shown selected, -1 for none.
    int selected(const QString &key) const
    {
        const QList<ChoiceChip *> all = chips(key);
        for (int i = 0; i < all.size(); ++i)
            if (all[i]->isChecked())
                return i;
        return -1;
    }
    QStringList variantRowsShown() const
    {
        // Lists the visible rows in a fixed order whatever was clicked. Going by the tests, jia 0,
        // 1 and 2 show the first, second and third of these rows, and other values show none.
        QStringList shown;
        for (const char *key : {"yearJiaJu", "yueJiaQiJuType", "dayJiaJu"})
            if (row(QString::fromLatin1(key))->isVisibleTo(page))
                shown << QString::fromLatin1(key);
        return shown;
    }
    // Only for saves that should succeed: it waits for the page to be deleted, so a refused save
    // runs into the timeout.
    void save()
    {
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!page);
    }
    std::vector<Json> agentStatePuts() const
    {
        std::vector<Json> bodies;
        for (const RecordedRequest &request : a.r.f.server.requestsTo("/api/v1/agent-state"))
            if (request.method == "PUT")
                bodies.push_back(request.json());
        return bodies;
    }
};

}  // namespace

class TestChartSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void aSaveWithNothingStoredWritesTheDefaultsInOrder()
    {
        PageRig t;
        t.open();
        QCOMPARE(t.page->findChild<QLabel *>(QStringLiteral("pageTitle"))->text(), QStringLiteral("排盘设置"));
        QCOMPARE(t.variantRowsShown(), QStringList());
        QTest::mouseClick(t.saveButton(), Qt::LeftButton);
        // Checked before the event loop runs again, so this sees the state between the click and
        // the end of the save, when a second click must have no effect.
        QVERIFY(t.saveButton()->isBusy());
        QVERIFY(!t.saveButton()->isEnabled());
        QTRY_VERIFY(!t.page);

        const std::optional<AgentState> state = t.a.r.db.getAgentState();
        QCOMPARE(state->id, QStringLiteral("agent_state_default"));
        QCOMPARE(text(*state->userPreferences), text(Json{{"tool_preferences", kDefaults}}));
        // The upload is waited for separately, because the page may close before the request has
        // reached the server.
        QTRY_COMPARE(t.agentStatePuts().size(), size_t(1));
        QCOMPARE(text(t.agentStatePuts()[0]), text(Json{{"user_preferences", {{"tool_preferences", kDefaults}}}}));
    }

    void otherStoredMembersSurviveAndTheSavedValuesShowOnReopening()
    {
        PageRig t;
        const Json places = Json::array({{{"name", "杭州"}, {"longitude", 120.2}, {"latitude", 30.3}}});
        // tieban is not one of the page's systems and qimen holds a single member, so this covers
        // both foreign data and a partly stored system.
        t.store({{"tool_preferences", {{"tieban", {{"is_truesolartime", false}}}, {"qimen", {{"jia", 0}}}}},
                 {"frequent_locations", places}});
        t.open();
        QCOMPARE(t.variantRowsShown(), QStringList{"yearJiaJu"});
        QTest::mouseClick(t.chips("jia")[1], Qt::LeftButton);
        QCOMPARE(t.variantRowsShown(), QStringList{"yueJiaQiJuType"});
        QTest::mouseClick(t.chips("yueJiaQiJuType")[2], Qt::LeftButton);
        // Tapping the selected chip keeps it selected.
        QTest::mouseClick(t.chips("jia")[1], Qt::LeftButton);
        QCOMPARE(t.selected("jia"), 1);
        QTest::mouseClick(t.page->findChild<ToggleSwitch *>(QStringLiteral("solarTimeSwitch")), Qt::LeftButton);
        t.save();

        // Everything not clicked is expected at its default, although only jia was stored: saving
        // writes complete systems, not just the changes.
        const Json saved = defaultsWith({{"bazi", {{"is_truesolartime", false}}},
                                         {"qimen", {{"jia", 1}, {"yueJiaQiJuType", 2}}}});
        const Json stored = t.stored();
        // Compared in parts because the stored order, with tieban first, differs from the page's
        // order. pageMembers() brings the five systems back into the order of the defaults.
        QCOMPARE(text(stored.at("frequent_locations")), text(places));
        QCOMPARE(text(stored.at("tool_preferences").at("tieban")), text(Json{{"is_truesolartime", false}}));
        QCOMPARE(text(pageMembers(stored.at("tool_preferences"))), text(saved));

        t.open();
        QCOMPARE(text(t.page->values().toJson()), text(saved));
        QCOMPARE(t.selected("jia"), 1);
        QCOMPARE(t.selected("yueJiaQiJuType"), 2);
        QVERIFY(!t.page->findChild<ToggleSwitch *>(QStringLiteral("solarTimeSwitch"))->isChecked());
    }

    void aStoreFailureKeepsTheDefaultsAndThePageOpenWithTheReason()
    {
        PageRig t;
        (void)t.a.r.db.getAgentState();
        {
            // The inner scope destroys this handle before removeDatabase() runs, as Qt requires
            // that no QSqlDatabase still uses the connection. Dropping the table through a second
            // connection makes both the load and the save fail.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "breaker");
            raw.setDatabaseName(t.a.r.db.filePath());
            QVERIFY(raw.open());
            QVERIFY(QSqlQuery(raw).exec("DROP TABLE agent_state"));
        }
        QSqlDatabase::removeDatabase("breaker");
        LogCapture log;
        t.open();
        QVERIFY(log.contains(QStringLiteral("加载排盘偏好失败: ")));
        QCOMPARE(text(t.page->values().toJson()), text(kDefaults));

        // The values of sect start at 1, so chip 1 stands for the value 2 checked below. With jia
        // the chip index and the value are the same.
        QTest::mouseClick(t.chips("sect")[1], Qt::LeftButton);
        QTest::mouseClick(t.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!t.saveButton()->isBusy());
        QVERIFY(t.page && t.page->isVisible());
        QVERIFY(t.saveButton()->isEnabled());
        // A message bar is looked for among the page's direct children only, so one nested deeper
        // would not count.
        const MessageBar *bar = t.page->findChild<MessageBar *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(bar && bar->text().startsWith(QStringLiteral("保存失败: ")));
        QVERIFY(!bar->text().contains(QStringLiteral("Exception")));
        // The edit outlives the failed save, so the user can try again, and nothing is uploaded
        // that could not be stored locally.
        QVERIFY(t.page->values().value("sect") == 2);
        QVERIFY(t.agentStatePuts().empty());
    }

    // Each row gives the stored tool preferences, the values the page should hold, the jia chip
    // selected (-1 for none), the variant rows visible and whether a load failure is logged.
    void storedValuesAreReadUntilTheFirstFaultyOne_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<Json>("shown");
        QTest::addColumn<int>("variantChip");
        QTest::addColumn<QStringList>("variantRows");
        QTest::addColumn<bool>("logged");
        QTest::newRow("only qimen") << Json{{"qimen", {{"jia", 2}, {"dayJiaJu", "yitian"}, {"anganqufa", 0}}}}
                                    << defaultsWith({{"qimen", {{"jia", 2}, {"dayJiaJu", "yitian"}, {"anganqufa", 0}}}})
                                    << 2 << QStringList{"dayJiaJu"} << false;
        // No chip stands for 5, so nothing is selected, yet the value is kept and is not treated
        // as a fault.
        QTest::newRow("unknown variant") << Json{{"qimen", {{"jia", 5}}}} << defaultsWith({{"qimen", {{"jia", 5}}}})
                                         << -1 << QStringList() << false;
        QTest::newRow("unknown ju text")
            << Json{{"qimen", {{"jia", 0}, {"yearJiaJu", "foo"}}}}
            << defaultsWith({{"qimen", {{"jia", 0}, {"yearJiaJu", "foo"}}}}) << 0 << QStringList{"yearJiaJu"} << false;
        // A null counts as absent: the default stays and reading goes on without a log entry.
        QTest::newRow("null switch") << Json{{"bazi", {{"is_truesolartime", nullptr}}}} << kDefaults << 3
                                     << QStringList() << false;
        // 2.0 is a floating-point number where an integer is needed. sect and is_truesolartime
        // come earlier and are kept; qimen comes later and is never read, so jia stays 3 instead
        // of becoming 0.
        QTest::newRow("fraction stops the load")
            << Json{{"global", {{"sect", 2}}},
                    {"bazi", {{"is_truesolartime", false}}},
                    {"qizheng", {{"mansion_mode", 2.0}}},
                    {"qimen", {{"jia", 0}}}}
            << defaultsWith({{"global", {{"sect", 2}}}, {"bazi", {{"is_truesolartime", false}}}}) << 3
            << QStringList() << true;
        // The fault lies inside qimen, after jia has been read: jia 2 is kept and its row is
        // shown, while dayJiaJu stays at its default.
        QTest::newRow("number for a ju text")
            << Json{{"liuren", {{"sehaifa", 1}}}, {"qimen", {{"jia", 2}, {"dayJiaJu", 1}}}}
            << defaultsWith({{"liuren", {{"sehaifa", 1}}}, {"qimen", {{"jia", 2}}}}) << 2 << QStringList{"dayJiaJu"}
            << true;
        QTest::newRow("member not an object") << Json{{"global", {{"sect", 2}}}, {"liuren", "x"}}
                                              << defaultsWith({{"global", {{"sect", 2}}}}) << 3 << QStringList()
                                              << true;
        QTest::newRow("preferences not an object") << Json(3) << kDefaults << 3 << QStringList() << true;
    }
    void storedValuesAreReadUntilTheFirstFaultyOne()
    {
        QFETCH(Json, stored);
        QFETCH(Json, shown);
        QFETCH(int, variantChip);
        QFETCH(QStringList, variantRows);
        QFETCH(bool, logged);
        PageRig t;
        t.store({{"tool_preferences", stored}});
        // Capturing must start before open(), since the load logs while the page opens.
        LogCapture log;
        t.open();
        QCOMPARE(text(t.page->values().toJson()), text(shown));
        QCOMPARE(t.selected("jia"), variantChip);
        QCOMPARE(t.variantRowsShown(), variantRows);
        QCOMPARE(log.contains(QStringLiteral("加载排盘偏好失败: ")), logged);
        // Reached by the "foo" row: the first chip is shown selected for an unknown text, though
        // the value itself stays "foo".
        if (variantRows == QStringList{"yearJiaJu"})
            QCOMPARE(t.selected("yearJiaJu"), 0);

        // What was read, unknown values included, is saved back as read.
        t.save();
        QCOMPARE(text(pageMembers(t.stored().at("tool_preferences"))), text(shown));
    }
};

QTEST_MAIN(TestChartSettingsPage)
#include "tst_chart_settings_page.moc"
