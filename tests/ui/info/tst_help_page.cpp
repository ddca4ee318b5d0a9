/*
 * Checks the help page against a local fixture server that answers the public configuration
 * request. The page starts with built-in examples and a built-in contact line, and replaces each
 * with the server's value when that value is valid. Setup owns everything a page depends on and
 * records copied texts and opened addresses, while its manual clock times messages and long
 * presses. A test sets the answer first, then creates the page, because creating it sends the
 * request.
 */
#include "app/texts/app_localizations.h"
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/site_address.h"
#include "backend_fixture.h"
#include "log_capture.h"
#include "recording_clipboard.h"
#include "ui/info/collapsible_section.h"
#include "ui/info/help_page.h"
#include "ui/widgets/message_bar.h"

#include <QLabel>
#include <QTest>

namespace {

// Initialised before main runs, so groupOwnerWeChatId has to work without an application object.
const QString kDefaultContact = QStringLiteral("微信: ") + groupOwnerWeChatId();

}  // namespace

class TestHelpPage : public QObject
{
    Q_OBJECT

    struct Setup
    {
        BackendFixture f;
        ManualClock clock;
        RecordingClipboard clipboard;
        QList<QUrl> opened;
        std::unique_ptr<AppLocalizations> texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));

        // The opener captures this Setup, so a page must not outlive it. The tests declare the
        // page after the Setup, which destroys the page first.
        std::unique_ptr<HelpPage> page()
        {
            return std::make_unique<HelpPage>(HelpPage::Dependencies{
                f.backend, clock, clipboard, [this](const QUrl &url) { opened << url; }, *texts});
        }
        void answer(const Json &values) { f.server.routeJson("GET", "/api/v1/public/config", values); }
        // A page whose configuration request has been answered.
        std::unique_ptr<HelpPage> loadedPage()
        {
            auto shown = page();
            (void)QTest::qWaitFor([this] { return !f.server.requests().empty(); }, 5000);
            // A recorded request only shows that the server has received it. The extra 50 ms let
            // the event loop deliver the answer and the page update its labels.
            QTest::qWait(50);
            return shown;
        }
    };

    // Collects the texts of all labels that share one object name. Empty texts and duplicates are
    // kept, so the result also pins the number of labels.
    static QStringList labels(QWidget &page, const char *name)
    {
        QStringList found;
        for (auto *label : page.findChildren<QLabel *>(QString::fromLatin1(name)))
            found << label->text();
        return found;
    }

    static QStringList defaultLabels()
    {
        QStringList found;
        for (const HelpExample &prompt : defaultExamplePrompts())
            found << prompt.label;
        return found;
    }

    // Clicks 5 pixels from the left edge at half height, for example at (5, 20) on a widget 40
    // pixels high. The widget needs its final size by then.
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
    }

private slots:
    void pageShowsDefaultsSystemsAndSections()
    {
        Setup s;
        // An empty object holds neither key, so both the examples and the contact line stay at
        // their defaults.
        s.answer(Json::object());
        auto page = s.loadedPage();
        QCOMPARE(labels(*page, "exampleLabel"), defaultLabels());
        // The comparison above takes both sides from the same default list, so a shortened list
        // would still pass it. The fixed count catches that.
        QCOMPARE(labels(*page, "exampleLabel").size(), 8);
        QCOMPARE(labels(*page, "contactText"), QStringList{kDefaultContact});
        QCOMPARE(labels(*page, "systemName"),
                 (QStringList{"四柱八字", "大六壬", "奇门遁甲", "六爻研习", "七政四余", "印度占星"}));
        QStringList expanded;
        QStringList titles;
        for (auto *section : page->findChildren<CollapsibleSection *>()) {
            titles << section->title();
            if (section->isExpanded())
                expanded << section->title();
        }
        QCOMPARE(titles, (QStringList{"研习须知", "快速开始", "支持的排盘体系", "典籍依据", "使用技巧",
                                      "常用示例（点击复制）", "高阶用法", "邀请好友"}));
        QCOMPARE(expanded, QStringList{"快速开始"});
        const auto request = s.f.server.requests().back();
        // Both values are asked for in one request, with the keys in this order.
        QCOMPARE(request.queryValue("keys"), std::string("help_examples,contact_info"));
    }

    // The list is taken whole or not at all: one element that is not an object, or one numeric
    // label, brings back all defaults even when another element is valid. A missing or null label
    // is no error and shows as an empty text. An empty examples column means that the example
    // texts are not compared.
    void serverExamplesFollowTheRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("examples");
        QTest::newRow("one valid element") << R"([{"label": "问事业", "example": "帮我看看事业"}])"
                                           << QStringList{"问事业"} << QStringList{"帮我看看事业"};
        QTest::newRow("empty array") << "[]" << defaultLabels() << QStringList();
        QTest::newRow("object") << R"({"label": "x"})" << defaultLabels() << QStringList();
        QTest::newRow("invalid JSON") << "[{" << defaultLabels() << QStringList();
        QTest::newRow("numeric label") << R"([{"label": 3, "example": "e"}])" << defaultLabels() << QStringList();
        QTest::newRow("element not an object") << R"([{"label": "a", "example": "b"}, "c"])" << defaultLabels()
                                               << QStringList();
        QTest::newRow("no label") << R"([{"example": "只有示例"}, {"label": null, "example": "空"}])"
                                  << QStringList{"", ""} << QStringList{"只有示例", "空"};
    }
    void serverExamplesFollowTheRules()
    {
        QFETCH(QString, value);
        // This variable hides the static function labels, hence the qualified calls below.
        QFETCH(QStringList, labels);
        QFETCH(QStringList, examples);
        Setup s;
        // Each configuration value is itself a string holding JSON text, so it is parsed a second
        // time by the page and can be malformed while the answer as a whole is valid.
        s.answer({{"help_examples", value.toStdString()}, {"contact_info", R"({"text": "x"})"}});
        auto page = s.loadedPage();
        QCOMPARE(TestHelpPage::labels(*page, "exampleLabel"), labels);
        if (!examples.isEmpty())
            QCOMPARE(TestHelpPage::labels(*page, "exampleText"), examples);
        // A bad example list does not keep the contact line from changing.
        QCOMPARE(TestHelpPage::labels(*page, "contactText"), QStringList{"x"});
    }

    // Only a non-empty string under "text" replaces the contact line. An empty string, a number or
    // broken JSON keeps the default.
    void contactInfoNeedsANonEmptyText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text x") << R"({"text": "x"})" << "x";
        QTest::newRow("empty text") << R"({"text": ""})" << kDefaultContact;
        QTest::newRow("number") << R"({"text": 5})" << kDefaultContact;
        QTest::newRow("invalid") << "{" << kDefaultContact;
    }
    void contactInfoNeedsANonEmptyText()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        Setup s;
        s.answer({{"contact_info", value.toStdString()},
                  {"help_examples", R"([{"label": "新", "example": "新示例"}])"}});
        auto page = s.loadedPage();
        QCOMPARE(labels(*page, "contactText"), QStringList{shown});
        // The mirror of the check in the example test: a bad contact value does not stop the
        // examples from changing.
        QCOMPARE(labels(*page, "exampleLabel"), QStringList{"新"});
    }

    void aPageClosedBeforeTheAnswerChangesNothing()
    {
        Setup s;
        s.f.server.route("GET", "/api/v1/public/config", [](const RecordedRequest &) {
            FixtureResponse answer = FixtureResponse::json({{"contact_info", R"({"text": "x"})"}});
            // The delay holds the answer back long enough for the page to be destroyed after its
            // request has arrived but before the reply.
            answer.delayMs = 300;
            return answer;
        });
        LogCapture log;
        auto page = s.page();
        QTRY_VERIFY(!s.f.server.requests().empty());
        page.reset();
        // Waits past the 300 ms delay, so that the late answer arrives while no page exists. It
        // must not leave a line in the log either.
        QTest::qWait(500);
        QVERIFY(log.lines().isEmpty());

        // A page opened afterwards still takes the answer.
        auto later = s.page();
        QTRY_COMPARE(labels(*later, "contactText"), QStringList{"x"});
    }

    void anExampleTapCopiesItAndStartsNoChat()
    {
        Setup s;
        s.answer(Json::object());
        auto page = s.loadedPage();
        page->resize(700, 900);
        page->show();
        auto cards = page->findChildren<QWidget *>(QStringLiteral("exampleCard"));
        QCOMPARE(cards.size(), 8);
        // Uses index 5 for both the prompt and the card, which holds as long as the cards are
        // created in the order of the prompts.
        const QString example = defaultExamplePrompts()[5].example;
        // A card sits in the content widget of its section, so the section is two parents up. The
        // section starts collapsed and has to be opened before the card can be clicked.
        auto *section = qobject_cast<CollapsibleSection *>(cards[5]->parentWidget()->parentWidget());
        QVERIFY(section);
        section->setExpanded(true);
        // Lets the opened section lay out its cards, since click derives its position from the
        // height of the card.
        QCoreApplication::processEvents();
        click(cards[5]);
        QCOMPARE(s.clipboard.texts, QStringList{example});
        auto *bar = page->findChild<MessageBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("已复制：") + example);
        s.clock.advance(3999);
        QVERIFY(page->findChild<MessageBar *>());
        s.clock.advance(1);
        QTRY_VERIFY(!page->findChild<MessageBar *>());
        // Only the configuration was asked for: no conversation was touched.
        QCOMPARE(s.f.server.requests().size(), std::size_t(1));
    }

    void contactWebsiteAndFooterActions()
    {
        Setup s;
        s.answer(Json::object());
        auto page = s.loadedPage();
        page->resize(700, 900);
        page->show();
        auto *row = page->findChild<QWidget *>(QStringLiteral("contactRow"));
        click(row);
        // The whole line is copied, including the prefix in front of the id.
        QCOMPARE(s.clipboard.texts, QStringList{kDefaultContact});
        QCOMPARE(page->findChild<MessageBar *>()->text(), QStringLiteral("已复制"));

        // A long press copies once, and its release adds nothing.
        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(5, 5));
        // The long press is timed by the injected clock, so advancing it by 500 ms fires the copy
        // while the button is still down. The count is checked before the release to show which of
        // the two caused it.
        s.clock.advance(500);
        QCOMPARE(s.clipboard.texts.size(), 2);
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(s.clipboard.texts, (QStringList{kDefaultContact, kDefaultContact}));

        click(page->findChild<QLabel *>(QStringLiteral("websiteLink")));
        // Earlier steps have already filled the list, so only the newest entry is compared.
        QCOMPARE(s.clipboard.texts.last(), appSiteAddress());
        QCOMPARE(page->findChild<MessageBar *>()->text(), QStringLiteral("已复制官网地址到剪贴板"));

        auto *footer = page->findChild<QLabel *>(QStringLiteral("icpFooter"));
        QCOMPARE(footer->text(), icpRecordNumber());
        // Unlike the contact row and the website link, the footer opens an address instead of
        // copying a text.
        click(footer);
        QCOMPARE(s.opened, QList<QUrl>{QUrl(icpLookupAddress())});
    }
};

QTEST_MAIN(TestHelpPage)
#include "tst_help_page.moc"
