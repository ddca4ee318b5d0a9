// The usage records tab and the session viewer: the card's figures and
// badges, the tab's footer, empty and failed states and paging against the
// fixture server, the way from a record to its conversation, the viewer's
// strict reading, its title, bubbles, charts, footers and jump buttons, and
// the chart and footer readers it shares with the chat.
#include "admin_rig.h"

#include "app/texts/app_localizations_delegate.h"
#include "ui/admin/admin_console_page.h"
#include "ui/admin/admin_message_bubble.h"
#include "ui/admin/admin_session_viewer.h"
#include "ui/admin/admin_usage_card.h"
#include "ui/admin/admin_usage_tab.h"
#include "ui/admin/console_format.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/lazy_column.h"
#include "ui/chat/markdown/markdown_view.h"
#include "ui/chat/message_footer.h"
#include "ui/widgets/jump_buttons.h"
#include "ui/widgets/page_stack.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

namespace {

// Adds the console page, a host for a single viewer, and the texts of one language. The order of
// the members matters: page and host come last and are destroyed first, while the texts and the
// clock handed to them still exist.
struct ViewerRig : AdminRig
{
    explicit ViewerRig(const char *locale = "en")
        : texts(resolveAppLocalizations(AppLocale(QString::fromLatin1(locale))))
    {
    }

    // Opens the whole console and switches to tab 2, the usage records, instead of building the
    // tab alone. That way the view-chat button has a page to open the viewer from. Returns once
    // the first page of records is there.
    AdminUsageTab &openUsage()
    {
        page = std::make_unique<AdminConsolePage>(
            AdminConsolePage::Dependencies{admin, timers, *texts, [] { return QStringLiteral("me"); }, backend});
        page->resize(900, 700);
        page->show();
        page->tabBar()->setCurrentIndex(2);
        auto *tab = page->findChild<AdminUsageTab *>();
        settleTab();
        return *tab;
    }

    // The empty wait runs the event loop once, so a load that starts from a queued event is under
    // way before settle() looks. A QVERIFY failing here marks the test as failed but leaves only
    // this helper; the caller goes on.
    void settleTab()
    {
        QTest::qWait(0);
        QVERIFY(settle());
    }

    // Opens the viewer in a plain widget without a console. Nothing lays it out there, so it is
    // resized by hand. A second call replaces the host and deletes the first viewer with it, while
    // the holder `admin` and its running requests stay.
    AdminSessionViewer &openViewer(const QString &sessionId)
    {
        viewerHost = std::make_unique<QWidget>();
        viewerHost->resize(800, 640);
        viewerHost->show();
        openSessionViewer(admin, *texts, viewerHost.get(), sessionId);
        auto *viewer = viewerHost->findChild<AdminSessionViewer *>();
        viewer->resize(viewerHost->size());
        return *viewer;
    }

    // Waits for the session alone; the lists have their own wait in settle().
    bool sessionSettled()
    {
        return QTest::qWaitFor([this] { return !admin.sessionLoading(); }, 10'000);
    }

    // Gives the same answer for every session id. The answer is captured by value because the
    // handler runs long after this call has returned. Set the route before opening the viewer,
    // which sends its request straight away.
    void routeSession(const Json &answer, int delayMs = 0)
    {
        server.route("GET", "/api/v1/admin/sessions/[^/]+/messages", [answer, delayMs](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json(answer);
            response.delayMs = delayMs;
            return response;
        });
    }

    ManualClock timers{QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC)};
    std::unique_ptr<AppLocalizations> texts;
    std::unique_ptr<AdminConsolePage> page;
    std::unique_ptr<QWidget> viewerHost;
};

// The given fields are laid over the two ids, so a test names just what it is about and can still
// replace the id. With no fields the result is the barest record the tests use.
Json usageRecord(Json fields)
{
    Json record = {{"id", "u1"}, {"user_id", "a1"}};
    for (auto &[key, value] : fields.items())
        record[key] = value;
    return record;
}

// Takes the record through the real reader as a page of one row, so a card gets the same defaults
// as in the list. first() needs a row, so use fields the reader accepts.
AdminUsageRecord readOne(const Json &fields)
{
    return readAdminUsage(Json{{"usages", Json::array({usageRecord(fields)})}}).first();
}

// Even numbers are the user's messages, odd ones the assistant's, starting with the user's m0. Two
// paragraphs each give the bubbles some height, which the scrolling test needs.
Json messages(int count)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", "m" + std::to_string(i)},
                        {"role", i % 2 ? "assistant" : "user"},
                        {"content", "第 " + std::to_string(i) + " 条消息\n\n较长的一段正文，占两行左右的高度。"}});
    return list;
}

}  // namespace

class TestAdminUsageViewer : public QObject
{
    Q_OBJECT
private slots:
    // The rate is cached tokens over prompt tokens: 1234 of 2000 is 61.7%. Without prompt tokens
    // there is nothing to divide by, and the text is a plain "0%" with no decimal. The highlight
    // starts above one half: 500 of 1000 stays muted, 501 of 1000 takes the primary colour.
    void cardFiguresFollowTheRecord_data()
    {
        QTest::addColumn<int>("prompt");
        QTest::addColumn<int>("cached");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("primary");
        QTest::newRow("no prompt tokens") << 0 << 0 << "Cache hit rate: 0%" << false;
        QTest::newRow("61.7") << 2000 << 1234 << "Cache hit rate: 61.7%" << true;
        QTest::newRow("50.0 is muted") << 1000 << 500 << "Cache hit rate: 50.0%" << false;
        QTest::newRow("50.1 is primary") << 1000 << 501 << "Cache hit rate: 50.1%" << true;
    }
    void cardFiguresFollowTheRecord()
    {
        QFETCH(int, prompt);
        QFETCH(int, cached);
        QFETCH(QString, rate);
        QFETCH(bool, primary);
        ViewerRig rig;
        AdminUsageCard card(*rig.texts);
        card.setRecord(readOne({{"prompt_tokens", prompt}, {"prompt_cache_tokens", cached}}));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("cacheHitRate"))->text(), rate);
        QCOMPARE(card.highlightsCacheHits(), primary);
        const AppTheme theme = themeOf(card.palette());
        // The flag above could be right while the label was never recoloured, so the colour itself
        // is compared too.
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("cacheHitRate"))->palette().color(QPalette::WindowText),
                 primary ? theme.primary : theme.mutedText());
    }

    // Token counts stay whole below a thousand: 999 is written out, 1000 becomes 1.0K and
    // 1,240,000 becomes 1.2M. The cost has six decimals, so 0.00125 gains a zero, and a time
    // without a zone keeps its wall clock.
    void costChipsAndTimeAreWrittenOut()
    {
        ViewerRig rig;
        AdminUsageCard card(*rig.texts);
        card.setRecord(readOne({{"username", "alice"}, {"model", "fixture-chat"}, {"prompt_tokens", 999},
                                {"prompt_cache_tokens", 1000}, {"completion_tokens", 1'240'000},
                                {"total_tokens", 0}, {"cost", 0.00125}, {"created_at", "2025-03-07T09:05:00"}}));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageCost"))->text(), QStringLiteral("¥0.001250"));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageModel"))->text(), QStringLiteral("Model:fixture-chat"));
        QStringList chips;
        for (TokenChip *chip : card.chips())
            chips << chip->text();
        // The extra parentheses are needed: braces do not keep the macro from splitting its
        // arguments at the commas.
        QCOMPARE(chips, (QStringList{"Input: 999", "Cache: 1.0K", "Output: 1.2M", "Total: 0"}));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageTime"))->text(), QStringLiteral("2025-03-07 09:05"));

        // The same card takes a record with nothing but ids. Cost, time and name must fall back to
        // their placeholders and not keep what the first record left there.
        card.setRecord(readOne({}));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageCost"))->text(), QStringLiteral("¥0.000000"));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageTime"))->text(), QStringLiteral("-"));
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("usageUsername"))->text(), QStringLiteral("未知"));
    }

    // Only the role "user" gets the user badge; tool, system and a missing role count as the
    // assistant's. The way to the chat needs both a message and a session: the system row has no
    // session, the last row has no message, and neither offers the button.
    void theLinkedMessageShowsItsRoleAndWayToTheChat_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("badge");  // empty: no linked message
        QTest::addColumn<bool>("viewChat");
        QTest::newRow("user") << R"({"message_content": "问", "message_role": "user", "session_id": "s-1"})" << "User"
                              << true;
        QTest::newRow("assistant") << R"({"message_content": "答", "message_role": "assistant", "session_id": "s"})"
                                   << "Assistant" << true;
        QTest::newRow("tool") << R"({"message_content": "x", "message_role": "tool", "session_id": "s"})"
                              << "Assistant" << true;
        QTest::newRow("system") << R"({"message_content": "x", "message_role": "system"})" << "Assistant" << false;
        QTest::newRow("no role") << R"({"message_content": "x"})" << "Assistant" << false;
        QTest::newRow("no message") << R"({"session_id": "s"})" << "" << false;
    }
    void theLinkedMessageShowsItsRoleAndWayToTheChat()
    {
        QFETCH(QString, record);
        QFETCH(QString, badge);
        QFETCH(bool, viewChat);
        ViewerRig rig;
        AdminUsageCard card(*rig.texts);
        card.setRecord(readOne(Json::parse(record.toStdString())));
        // Needed before the checks below, because isVisible() is false as long as the card itself
        // is not shown.
        card.show();
        QCOMPARE(card.findChild<QWidget *>(QStringLiteral("linkedMessage"))->isVisible(), !badge.isEmpty());
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("noAssociatedMessage"))->isVisible(), badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(card.findChild<ConsoleBadge *>(QStringLiteral("messageRoleBadge"))->text(), badge);
        QCOMPARE(card.findChild<QToolButton *>(QStringLiteral("viewChat"))->isVisible(), viewChat);
    }

    // Follows one list through its first page, the next page fetched by scrolling, and a search
    // that starts it over. The server holds 75 records, so the second page brings 25.
    void theTabListsPagesAndCountsThem()
    {
        ViewerRig rig;
        AdminUsageTab &tab = rig.openUsage();
        QCOMPARE(tab.cards().size(), 50);
        QCOMPARE(tab.footerText(), QStringLiteral("Loaded 50 / 75 records"));
        QVERIFY(!tab.footerBusy());
        const auto first = rig.server.requestsTo("/api/v1/admin/usage");
        QCOMPARE(first.size(), std::size_t(1));
        // An empty search field is left out of the query altogether.
        QVERIFY(first.front().query.find("search") == std::string::npos);

        QScrollBar *bar = tab.list()->verticalScrollBar();
        // Reaching the end of the list is what asks for the next page. The footer is busy at once,
        // while the 50 cards already there stay.
        bar->setValue(bar->maximum());
        QVERIFY(tab.footerBusy());
        QCOMPARE(tab.cards().size(), 50);
        QVERIFY(rig.settle());
        QCOMPARE(tab.cards().size(), 75);
        QCOMPARE(tab.footerText(), QStringLiteral("Loaded 75 / 75 records"));
        // The next page starts after the rows already received.
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/usage").back().queryValue("offset"), std::string("50"));

        tab.searchField()->setText(QStringLiteral("user002"));
        // The Return key sends the search.
        QTest::keyClick(tab.searchField(), Qt::Key_Return);
        QVERIFY(rig.settle());
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/usage").back().queryValue("search"), std::string("user002"));
        for (AdminUsageCard *card : tab.cards())
            QCOMPARE(card->record().username, QStringLiteral("user002"));
    }

    void theFooterCountsLoadedRowsAgainstTheTotal()
    {
        ViewerRig rig("zh");
        rig.server.route("GET", "/api/v1/admin/usage", [](const RecordedRequest &) {
            Json rows = Json::array();
            for (int i = 0; i < 50; ++i)
                rows.push_back(usageRecord({{"id", "u" + std::to_string(i)}}));
            // The total is larger than the page, so the two numbers in the footer differ and
            // cannot be mixed up unnoticed.
            return FixtureResponse::json({{"total", 120}, {"usages", rows}});
        });
        AdminUsageTab &tab = rig.openUsage();
        QCOMPARE(tab.footerText(), QStringLiteral("已加载 50 / 120 条"));
        QCOMPARE(tab.cards().first()->findChild<QLabel *>(QStringLiteral("noAssociatedMessage"))->text(),
                 QStringLiteral("无关联消息"));
    }

    // Takes one tab from an empty list through a reload and a filled list to a failure. The footer
    // stays empty when there are no rows, also while loading, and the notice tells "nothing there"
    // from "could not load".
    void emptyAndFailedListsSayWhich()
    {
        ViewerRig rig;
        rig.server.routeJson("GET", "/api/v1/admin/usage", {{"total", 0}, {"usages", Json::array()}});
        AdminUsageTab &tab = rig.openUsage();
        QCOMPARE(tab.notice(), QStringLiteral("No usage records"));
        QCOMPARE(tab.footerText(), QString());
        tab.reload();
        QVERIFY(tab.showsBusy());
        QCOMPARE(tab.footerText(), QString());
        QVERIFY(rig.settle());

        // One row has to be on screen before the failure; otherwise the count of zero at the end
        // would not show that a failed reload removes the old cards.
        rig.server.routeJson("GET", "/api/v1/admin/usage", {{"total", 3}, {"usages", Json::array({usageRecord({})})}});
        tab.reload();
        QVERIFY(rig.settle());
        QCOMPARE(tab.cards().size(), 1);
        rig.server.routeJson("GET", "/api/v1/admin/usage", {{"detail", "boom"}}, 500);
        tab.reload();
        QVERIFY(rig.settle());
        QCOMPARE(tab.notice(), QStringLiteral("Loading Failed"));
        QCOMPARE(tab.cards().size(), 0);
    }

    // Starts at the button on a card and follows the session id through the request to the page
    // that is shown. The canned conversation has a chart in its second and its fourth message.
    void viewChatOpensTheConversationOfTheRecord()
    {
        ViewerRig rig;
        AdminUsageTab &tab = rig.openUsage();
        AdminUsageCard *linked = tab.cards().at(1);  // the fixture's second record links "s-2"
        QCOMPARE(linked->record().sessionId, std::optional<QString>(QStringLiteral("s-2")));
        QTest::mouseClick(linked->findChild<QToolButton *>(QStringLiteral("viewChat")), Qt::LeftButton);
        auto *viewer = rig.page->findChild<AdminSessionViewer *>();
        QVERIFY(viewer);
        // Until the answer comes the viewer is busy, with a general title and no subtitle; the
        // real ones replace them below.
        QVERIFY(viewer->showsBusy());
        QCOMPARE(viewer->title(), QStringLiteral("Conversation"));
        QCOMPARE(viewer->subtitle(), QString());
        QVERIFY(rig.sessionSettled());
        QCOMPARE(rig.server.requestsTo("/api/v1/admin/sessions/s-2/messages").size(), std::size_t(1));
        QCOMPARE(viewer->title(), QStringLiteral("事业运势咨询 2"));
        QCOMPARE(viewer->subtitle(), QStringLiteral("user2 · 5 messages"));
        QApplication::processEvents();
        const QList<AdminMessageBubble *> bubbles = viewer->findChildren<AdminMessageBubble *>();
        // At least four of the five messages, since the list need not have built the bubbles it
        // does not show.
        QVERIFY(bubbles.size() >= 4);
        QVERIFY(bubbles.at(0)->fromUser());
        QCOMPARE(bubbles.at(1)->chartViews().size(), 1);
        // The kind of chart is read from the class name, so the chart classes need not be included
        // here.
        QCOMPARE(QString::fromLatin1(bubbles.at(1)->chartViews().first()->metaObject()->className()),
                 QStringLiteral("BaziChartView"));
        // The expected time goes through the same formatter, starting from UTC, so the comparison
        // holds in whatever zone the test runs. The token count is grouped by thousands.
        QCOMPARE(bubbles.at(1)->footerText(),
                 formatConsoleTime(QDateTime(QDate(2026, 12, 28), QTime(9, 15, 20), Qt::UTC)) +
                     QStringLiteral("  ·  6,042 tokens"));
        QCOMPARE(QString::fromLatin1(bubbles.at(3)->chartViews().first()->metaObject()->className()),
                 QStringLiteral("QimenChartView"));
        // Raw HTML stays text, and the text is drawn by our own view.
        const auto *text = bubbles.at(3)->findChild<MarkdownView *>(QStringLiteral("messageText"));
        // The text is put together from the parsed blocks. A "<b>" taken as markup would have
        // vanished from it.
        QString shown;
        for (const MarkdownBlock &block : text->blocks())
            shown += plainText(block.text);
        QVERIFY2(shown.contains(QStringLiteral("<b>")), qPrintable(shown));
    }

    // Here the console sits in a page stack, so the viewer becomes a page above it and not just a
    // child to be found. Going back has to show the same console again, with its rows and its
    // place in the list untouched.
    void theViewerIsAPageAboveTheConsoleAndBackReturnsToTheTab()
    {
        ViewerRig rig;
        // Declared after the rig, so the stack and the pages in it are gone before the holder,
        // texts and clock they refer to.
        PageStack stack;
        stack.addWidget(new QWidget);
        stack.resize(900, 700);
        stack.show();
        auto *console = new AdminConsolePage(
            {rig.admin, rig.timers, *rig.texts, [] { return QStringLiteral("me"); }, rig.backend});
        stack.push(console);
        console->tabBar()->setCurrentIndex(2);
        auto *tab = console->findChild<AdminUsageTab *>();
        // The same two steps as in settleTab(): let queued events run, then wait for the list.
        QTest::qWait(0);
        QVERIFY(rig.settle());
        QScrollBar *bar = tab->list()->verticalScrollBar();
        // A position away from the start, so that a list built anew or scrolled back to the top
        // would be noticed after the return.
        bar->setValue(120);
        QTest::mouseClick(tab->cards().at(1)->findChild<QToolButton *>(QStringLiteral("viewChat")), Qt::LeftButton);
        auto *viewer = qobject_cast<AdminSessionViewer *>(stack.currentWidget());
        QVERIFY(viewer);
        QVERIFY(rig.sessionSettled());
        QTest::mouseClick(viewer->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        // Retried, since the stack need not have changed pages by the time the click returns.
        QTRY_COMPARE(stack.currentWidget(), static_cast<QWidget *>(console));
        QCOMPARE(tab->cards().size(), 50);
        QCOMPARE(bar->value(), 120);
        // The session stays in the holder; the next opening clears it first.
        QVERIFY(rig.admin.sessionDetail());
    }

    // Missing title, user name or messages are accepted: the title stays empty, the name reads 未知
    // and the count is 0. A message without a role, a numeric id, a missing session id or metadata
    // that is a list rejects the whole session. The viewer then keeps its general title, so an
    // empty title and "Conversation" mean different things.
    void theViewerReadsTheSessionStrictly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no title, no username")
            << R"({"session_id": "s", "messages": [{"id": "m", "role": "user", "content": "hi"}]})" << ""
            << "未知 · 1 messages" << "";
        QTest::newRow("no messages") << R"({"session_id": "s", "session_title": "T", "username": "bo"})" << "T"
                                     << "bo · 0 messages" << "";
        QTest::newRow("a message without role")
            << R"({"session_id": "s", "messages": [{"id": "m", "content": "hi"}]})" << "Conversation" << ""
            << "Loading Failed";
        QTest::newRow("a numeric id") << R"({"session_id": "s", "messages": [{"id": 3, "role": "user"}]})"
                                      << "Conversation" << "" << "Loading Failed";
        QTest::newRow("no session id") << R"({"messages": []})" << "Conversation" << "" << "Loading Failed";
        QTest::newRow("metadata a list")
            << R"({"session_id": "s", "messages": [{"id": "m", "role": "user", "metadata": [1]}]})"
            << "Conversation" << "" << "Loading Failed";
    }
    void theViewerReadsTheSessionStrictly()
    {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, notice);
        ViewerRig rig;
        rig.routeSession(Json::parse(answer.toStdString()));
        AdminSessionViewer &viewer = rig.openViewer(QStringLiteral("s"));
        QVERIFY(rig.sessionSettled());
        QCOMPARE(viewer.title(), title);
        QCOMPARE(viewer.subtitle(), subtitle);
        // Compared for the accepted answers as well, where the notice has to be empty.
        QCOMPARE(viewer.notice(), notice);
    }

    // No session of that name exists on the server, so this is a refused request and not an
    // unreadable answer. Nothing is left in the holder.
    void aFailedRequestShowsLoadingFailed()
    {
        ViewerRig rig;
        AdminSessionViewer &viewer = rig.openViewer(QStringLiteral("nope"));
        QVERIFY(rig.sessionSettled());
        QCOMPARE(viewer.notice(), QStringLiteral("Loading Failed"));
        QVERIFY(!rig.admin.sessionDetail());
    }

    // Both openings use the same holder, and the answer for the first arrives after that for the
    // second. The late one must change neither the holder nor the viewer on screen.
    void ofTwoQuickOpeningsOnlyTheLastAskedShows()
    {
        ViewerRig rig;
        rig.server.route("GET", "/api/v1/admin/sessions/[^/]+/messages", [](const RecordedRequest &request) {
            const std::string id = request.segmentAfter("/api/v1/admin/sessions/");
            FixtureResponse response = FixtureResponse::json(
                {{"session_id", id}, {"session_title", "title " + id}, {"messages", Json::array()}});
            response.delayMs = id == "older" ? 400 : 0;
            return response;
        });
        rig.openViewer(QStringLiteral("older"));
        AdminSessionViewer &viewer = rig.openViewer(QStringLiteral("newer"));
        // Also waits until the older request has reached the server, since otherwise there would
        // be no late answer to ignore.
        QVERIFY(QTest::qWaitFor([&rig] { return rig.server.requestsTo("/api/v1/admin/sessions/older/messages").size() == 1
                                                && !rig.admin.sessionLoading(); }, 5000));
        QCOMPARE(viewer.title(), QStringLiteral("title newer"));
        // Longer than the 400 ms delay, so the older answer has come in before the titles are
        // compared again.
        QTest::qWait(600);
        QCOMPARE(rig.admin.sessionDetail()->sessionTitle, QStringLiteral("title newer"));
        QCOMPARE(viewer.title(), QStringLiteral("title newer"));
    }

    // The role is compared exactly, capitals included: "User" is treated like an unknown role and
    // lands on the assistant's side.
    void bubblesSideWithTheUserOnly_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("label");
        QTest::newRow("user") << "user" << true << "User";
        QTest::newRow("assistant") << "assistant" << false << "Assistant";
        QTest::newRow("system") << "system" << false << "Assistant";
        QTest::newRow("tool") << "tool" << false << "Assistant";
        QTest::newRow("User in capitals") << "User" << false << "Assistant";
    }
    void bubblesSideWithTheUserOnly()
    {
        QFETCH(QString, role);
        QFETCH(bool, user);
        QFETCH(QString, label);
        ViewerRig rig;
        AdminSessionMessage message;
        message.role = role;
        message.content = QStringLiteral("短");
        AdminMessageBubble bubble(message, *rig.texts, {});
        // A free-standing bubble has no layout to set its height, so it is asked for the height
        // that fits the width.
        bubble.resize(1000, bubble.heightForWidth(1000));
        bubble.show();
        QApplication::processEvents();
        QCOMPARE(bubble.fromUser(), user);
        QCOMPARE(bubble.roleText(), label);
        const QWidget *box = bubble.findChild<QWidget *>(user ? QStringLiteral("UserBubble")
                                                              : QStringLiteral("AssistantBubble"));
        QVERIFY(box);
        // The short text leaves the box narrow, so its edge tells the side: within 10 pixels of
        // the right edge for the user, of the left edge for the rest.
        QVERIFY(user ? box->geometry().right() >= 990 : box->geometry().left() <= 10);

        // A text long enough to push the box to its widest. At 1000 pixels the upper bounds are
        // 75% of the width for the user and 95% for the others; the lower bounds show that the
        // room is really used.
        message.content = QString(400, QChar(0x6587));
        AdminMessageBubble wide(message, *rig.texts, {});
        wide.resize(1000, wide.heightForWidth(1000));
        wide.show();
        QApplication::processEvents();
        const int width = wide.findChild<QWidget *>(box->objectName())->width();
        QVERIFY2(width <= (user ? 750 : 950) && width >= (user ? 700 : 900), qPrintable(QString::number(width)));
        // A message with neither a time nor a token count has an empty footer.
        QCOMPARE(bubble.footerText(), QString());
    }

    // The two limits are checked one pixel on either side: the upper button appears beyond 300
    // from the top, the lower one while more than 150 remain to the bottom.
    void jumpButtonsShowFarFromTheEnds()
    {
        ViewerRig rig;
        rig.routeSession({{"session_id", "s"}, {"messages", messages(200)}});
        AdminSessionViewer &viewer = rig.openViewer(QStringLiteral("s"));
        QVERIFY(rig.sessionSettled());
        QApplication::processEvents();
        JumpButtons &jumps = *viewer.jumpButtons();
        // Hidden until the list is first scrolled, however long it is.
        QVERIFY(!jumps.showToTop() && !jumps.showToBottom());
        QScrollBar *bar = viewer.list()->verticalScrollBar();
        // The list must be long enough to be far from both ends at once.
        QVERIFY(bar->maximum() > 2000);
        // Every bubble built once, so that the list's length is measured, not estimated.
        for (int value = 0; value < bar->maximum(); value += 200) {
            // The maximum is read again on each pass because it changes as bubbles get their real
            // height. Positions counted from the end, as used below, would otherwise shift under
            // the test.
            bar->setValue(value);
            viewer.list()->settle();
        }
        bar->setValue(300);
        QVERIFY(!jumps.showToTop() && jumps.showToBottom());
        bar->setValue(301);
        QVERIFY(jumps.showToTop());
        QVERIFY(jumps.toTop()->isVisible());
        QCOMPARE(jumps.toTop()->objectName(), QStringLiteral("adminToTop"));
        QCOMPARE(jumps.toBottom()->objectName(), QStringLiteral("adminToBottom"));
        // 151 left still shows the button; at 150, one step further, it is hidden.
        bar->setValue(bar->maximum() - 151);
        QVERIFY(jumps.showToBottom());
        bar->setValue(bar->maximum() - 150);
        QVERIFY(!jumps.showToBottom() && !jumps.toBottom()->isVisible());

        QTest::mouseClick(jumps.toTop(), Qt::LeftButton);
        // The list may take some time to arrive, so the position is waited for. At the bottom, 150
        // from the end is near enough, the same distance at which the button disappears.
        QVERIFY(QTest::qWaitFor([bar] { return bar->value() == 0; }, 2000));
        QTest::mouseClick(jumps.toBottom(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([bar] { return bar->value() >= bar->maximum() - 150; }, 2000));
    }

    // A "charts" key decides even when its list is empty; the "chart" beside it is then not looked
    // at. A lone "chart" becomes a list of one, and "qimen_chart" is wrapped as data of type
    // "qimen". One element that is not an object empties the whole list, the good chart before it
    // included.
    void chartsFromMetadataFollowsTheChatsRule_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no metadata") << QString() << "[]";
        QTest::newRow("empty charts beside a chart")
            << R"({"charts": [], "chart": {"type": "bazi", "data": {}}})" << "[]";
        QTest::newRow("only qimen_chart") << R"({"qimen_chart": {"ju": 3}})" << R"([{"type":"qimen","data":{"ju":3}}])";
        QTest::newRow("a non-object element") << R"({"charts": [{"type": "bazi", "data": {}}, 3]})" << "[]";
        QTest::newRow("chart") << R"({"chart": {"type": "liuyao", "data": {}}})" << R"([{"type":"liuyao","data":{}}])";
    }
    void chartsFromMetadataFollowsTheChatsRule()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, expected);
        Json list = Json::array();
        // A null string in the data stands for no metadata at all; anything else is parsed as
        // JSON.
        for (const Json &entry : chartsFromMetadata(metadata.isNull() ? std::nullopt
                                                                      : std::optional<Json>(Json::parse(metadata.toStdString()))))
            list.push_back(entry);
        // Compared as text, so the order of the keys counts as well: type, then data.
        QCOMPARE(QString::fromStdString(list.dump()), expected);
    }

    // The separator appears only between two parts. A total of 0 adds nothing, and neither does a
    // total given as text. A fraction is cut off, not rounded: 12.9 gives 12.
    void theFooterJoinsTimeAndTokens_data()
    {
        QTest::addColumn<bool>("hasTime");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("footer");
        QTest::newRow("tokens only") << false << R"({"token_usage": {"total": 1234567}})" << "1,234,567 tokens";
        QTest::newRow("time and zero tokens") << true << R"({"token_usage": {"total": 0}})" << "T";
        QTest::newRow("both") << true << R"({"token_usage": {"total": 999}})" << "T  ·  999 tokens";
        QTest::newRow("fractional total") << false << R"({"token_usage": {"total": 12.9}})" << "12 tokens";
        QTest::newRow("total a text") << true << R"({"token_usage": {"total": "5"}})" << "T";
        QTest::newRow("neither") << false << QString() << "";
    }
    void theFooterJoinsTimeAndTokens()
    {
        QFETCH(bool, hasTime);
        QFETCH(QString, metadata);
        QFETCH(QString, footer);
        const auto time = hasTime ? std::optional<QDateTime>(QDateTime(QDate(2026, 1, 2), QTime(3, 4))) : std::nullopt;
        const auto map = metadata.isNull() ? std::nullopt : std::optional<Json>(Json::parse(metadata.toStdString()));
        // The time formatter is replaced by one that gives "T", so these rows test the joining
        // alone and depend on neither zone nor language.
        QCOMPARE(formatMessageFooter(time, [](const QDateTime &) { return QStringLiteral("T"); }, map), footer);
    }

    // The usage tab and the viewer of the canned conversation (a chart, a
    // table, code) in light and dark: the bubbles take the theme in force
    // after a live switch. With ADMIN_VIEWER_SHOTS set to a folder, both are
    // saved there as pictures in both themes.
    void bothPagesFollowALiveThemeSwitch()
    {
        ViewerRig rig;
        const QString shots = qEnvironmentVariable("ADMIN_VIEWER_SHOTS");
        AdminUsageTab &tab = rig.openUsage();
        rig.page->resize(720, 900);
        AdminSessionViewer &viewer = rig.openViewer(QStringLiteral("s-2"));
        rig.viewerHost->resize(900, 1400);
        viewer.resize(rig.viewerHost->size());
        QVERIFY(rig.sessionSettled());
        // Light comes twice, so the way back from dark is tested too, and later tests start from
        // the light palette again.
        for (const bool dark : {false, true, false}) {
            const AppTheme theme = dark ? darkTheme() : lightTheme();
            QApplication::setPalette(theme.palette());
            // Two rounds, since handling the palette change may post further events that are then
            // dealt with in the second.
            QApplication::processEvents();
            QApplication::processEvents();
            viewer.list()->settle();
            // Found again on each pass, so the test does not rely on the same bubbles living
            // through the switch.
            const QList<AdminMessageBubble *> bubbles = viewer.findChildren<AdminMessageBubble *>();
            QVERIFY(!bubbles.isEmpty());
            const auto *role = bubbles.first()->findChild<QLabel *>(QStringLiteral("roleLabel"));
            QCOMPARE(role->palette().color(QPalette::WindowText), theme.primary);
            // Without the folder nothing is drawn to a file, and the colour check above is the
            // whole test.
            if (!shots.isEmpty()) {
                const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
                tab.window()->grab().save(shots + QStringLiteral("/admin-usage-") + mode + QStringLiteral(".png"));
                viewer.grab().save(shots + QStringLiteral("/admin-viewer-") + mode + QStringLiteral(".png"));
            }
        }
    }

    void messageTextIsSelectableAndCopies()
    {
        ViewerRig rig;
        AdminSessionMessage message;
        message.role = QStringLiteral("assistant");
        message.content = QStringLiteral("第一段文字\n\n第二段");
        AdminMessageBubble bubble(message, *rig.texts, {});
        bubble.resize(600, bubble.heightForWidth(600));
        bubble.show();
        QApplication::processEvents();
        auto *text = bubble.findChild<MarkdownView *>(QStringLiteral("messageText"));
        // Drags from the first pixel to the last one inside the view, which covers both
        // paragraphs. The blank line between them in the source becomes a single line break in the
        // selected text.
        text->selectBetween(QPoint(0, 0), QPoint(text->width() - 1, text->height() - 1));
        QCOMPARE(text->selectedText(), QStringLiteral("第一段文字\n第二段"));
        // The view takes the focus, as it would after a click, before the copy shortcut is sent to
        // it.
        text->setFocus();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第一段文字\n第二段"));
    }
};

QTEST_MAIN(TestAdminUsageViewer)
#include "tst_admin_usage_viewer.moc"
