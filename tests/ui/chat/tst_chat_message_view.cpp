#include "auth_fixture.h"

#include "app/texts/localization_scope.h"
#include "app/texts/text_set.h"
#include "app/theme/app_theme.h"
#include "core/clock.h"
#include "ui/charts/chart_view_for.h"
#include "ui/charts/jyotish/jyotish_chart_view.h"
#include "ui/chat/chat_message_view.h"
#include "ui/chat/markdown/markdown_views.h"
#include "ui/chat/message_footer.h"
#include "ui/chat/tool_call_details.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

ChatMessage reply(const QString &content, const char *metadata = nullptr)
{
    ChatMessage message;
    message.id = QStringLiteral("m1");
    message.role = MessageRole::assistant;
    message.content = content;
    message.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 3));
    if (metadata)
        message.metadata = Json::parse(metadata);
    return message;
}

const char *kToolSteps = R"({"tool_steps": [{"tool": "calculate_bazi", "parameters": {}, "success": true,
    "data": null, "error": null, "timestamp": "2026-03-05T09:03:00", "tool_category": "study"}]})";

}  // namespace

class TestChatMessageView : public QObject
{
    Q_OBJECT
    ManualClock clock_{kNow};
    AuthFixture admin_;
    AuthFixture user_;

    std::unique_ptr<ChatMessageView> view(ChatMessageInputs inputs, AuthProvider &auth, QWidget *root = nullptr)
    {
        auto view = std::make_unique<ChatMessageView>(std::move(inputs), auth, clock_, root);
        view->resize(700, 400);
        return view;
    }

private slots:
    void initTestCase()
    {
        admin_.signIn("admin", clock_);
        user_.signIn("user", clock_);
        QVERIFY(admin_.auth->user() && user_.auth->user());
    }

    void userTextIsNeverMarkdown()
    {
        ChatMessage question = reply(QStringLiteral("**bold** | a | *x*\n# no"));
        question.role = MessageRole::user;
        const auto shown = view({question}, *user_.auth);
        const auto *text = shown->findChild<PlainTextView *>();
        QVERIFY(text);
        QCOMPARE(text->blocks().size(), 2);
        QCOMPARE(plainText(text->blocks()[0].text), QStringLiteral("**bold** | a | *x*"));
        QVERIFY(!shown->findChild<ReplyMarkdownView *>());
        QVERIFY(!shown->findChild<QToolButton *>(QStringLiteral("ReportControl")));
    }

    void bubblesKeepToTheirSideAndShare()
    {
        ChatMessage question = reply(QStringLiteral("hi"));
        question.role = MessageRole::user;
        ChatMessage longQuestion = question;
        longQuestion.content = QString(400, QLatin1Char('x'));
        for (const ChatMessage &message : {question, longQuestion, reply(QString(400, QLatin1Char('y')))}) {
            const auto shown = view({message}, *user_.auth);
            shown->resize(800, shown->heightForWidth(800));
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
            const bool user = message.role == MessageRole::user;
            const QWidget *bubble = shown->findChild<QWidget *>(user ? QStringLiteral("UserBubble")
                                                                     : QStringLiteral("AssistantBubble"));
            const QRect box(bubble->mapTo(shown.get(), QPoint(0, 0)), bubble->size());
            QVERIFY(box.width() <= (user ? 600 : 736));
            if (user)
                QCOMPARE(box.right(), 799);
            else
                QCOMPARE(box.left(), 0);
            QVERIFY(shown->height() >= box.bottom());
        }
    }

    void retryShowsForAFailedLastReplyOnly_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("last");
        QTest::addColumn<bool>("retry");
        QTest::newRow("timeout text, last") << "抱歉，请求超时，请稍后重试" << true << true;
        QTest::newRow("timeout text, higher up") << "抱歉，请求超时，请稍后重试" << false << false;
        QTest::newRow("quoted phrase, last") << "It said An error occurred." << true << true;
        QTest::newRow("ordinary answer, last") << "今天宜出行。" << true << false;
    }
    void retryShowsForAFailedLastReplyOnly()
    {
        QFETCH(QString, content);
        QFETCH(bool, last);
        QFETCH(bool, retry);
        int retries = 0;
        ChatMessageInputs inputs{reply(content)};
        if (last)
            inputs.onRetry = [&retries] { ++retries; };
        const auto shown = view(inputs, *user_.auth);
        auto *button = shown->findChild<QPushButton *>(QStringLiteral("RetryButton"));
        QCOMPARE(button != nullptr, retry);
        if (button) {
            QCOMPARE(button->text(), QStringLiteral("重试"));
            button->click();
            QCOMPARE(retries, 1);
        }
    }

    // A stream cut after some text was once shown as one run:
    // "这是本地测试服务器的**抱歉，网络连接中断，请稍后重试".
    void aFailureAfterStreamedTextIsANoticeApartWithRetryBelow()
    {
        ChatMessageInputs inputs{reply(QStringLiteral("这是本地测试服务器的**抱歉，网络连接中断，请稍后重试"),
                                       R"({"failure_reply": true})")};
        inputs.onRetry = [] {};
        const auto shown = view(inputs, *user_.auth);
        shown->show();
        const auto *answer = shown->findChild<ReplyMarkdownView *>();
        QVERIFY(answer);
        QCOMPARE(answer->blocks().size(), 1);
        QCOMPARE(plainText(answer->blocks()[0].text), QStringLiteral("这是本地测试服务器的"));
        auto *notice = shown->findChild<QWidget *>(QStringLiteral("FailureNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->findChild<QLabel *>(QStringLiteral("FailureNoticeText"))->text(),
                 QStringLiteral("抱歉，网络连接中断，请稍后重试"));
        auto *retry = shown->findChild<QPushButton *>(QStringLiteral("RetryButton"));
        QVERIFY(retry);
        const auto top = [&shown](QWidget *widget) { return widget->mapTo(shown.get(), QPoint()).y(); };
        QVERIFY(top(const_cast<ReplyMarkdownView *>(answer)) < top(notice));
        QVERIFY(top(notice) + notice->height() <= top(retry));
    }

    void aFailureAloneStaysOneText()
    {
        ChatMessageInputs inputs{reply(QStringLiteral("抱歉，网络连接中断，请稍后重试"), R"({"failure_reply": true})")};
        inputs.onRetry = [] {};
        const auto shown = view(inputs, *user_.auth);
        QVERIFY(!shown->findChild<QWidget *>(QStringLiteral("FailureNotice")));
        QVERIFY(shown->findChild<QPushButton *>(QStringLiteral("RetryButton")));
    }

    void ordinaryAnswerFlaggedByTheEngineOffersNoRetry()
    {
        ChatMessageInputs inputs{reply(QStringLiteral("抱歉，我换个说法。"), R"({"failure_reply": false})")};
        inputs.onRetry = [] {};
        QVERIFY(!view(inputs, *user_.auth)->findChild<QPushButton *>(QStringLiteral("RetryButton")));
    }

    // A reply the program never completed (it ended while the reply streamed)
    // is still marked running when it is read back.
    void anInterruptedReplyShowsTheBrokenConnectionNote_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("last");
        QTest::addColumn<bool>("interrupted");
        QTest::newRow("running, last") << R"({"running": true, "failure_reply": false})" << true << true;
        QTest::newRow("running, higher up") << R"({"running": true, "failure_reply": false})" << false << true;
        QTest::newRow("completed") << R"({"failure_reply": false})" << true << false;
        QTest::newRow("running false") << R"({"running": false})" << true << false;
    }
    void anInterruptedReplyShowsTheBrokenConnectionNote()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, last);
        QFETCH(bool, interrupted);
        const QByteArray json = metadata.toUtf8();
        ChatMessageInputs inputs{reply(QStringLiteral("命盘显示日主偏弱，"), json.constData())};
        if (last)
            inputs.onRetry = [] {};
        const auto shown = view(inputs, *user_.auth);
        QStringList paragraphs;
        for (const auto &block : shown->findChild<ReplyMarkdownView *>()->blocks())
            paragraphs << plainText(block.text);
        QCOMPARE(paragraphs, QStringList{QStringLiteral("命盘显示日主偏弱，")});
        // The note stands apart from the text, as a failure notice.
        auto *notice = shown->findChild<QWidget *>(QStringLiteral("FailureNotice"));
        QCOMPARE(notice != nullptr, interrupted);
        if (notice)
            QCOMPARE(notice->findChild<QLabel *>(QStringLiteral("FailureNoticeText"))->text(),
                     QStringLiteral("抱歉，网络连接中断，请稍后重试"));
        QCOMPARE(shown->findChild<QPushButton *>(QStringLiteral("RetryButton")) != nullptr, last && interrupted);
    }

    void toolStepsShowForAdministratorsOnly()
    {
        QVERIFY(view({reply(QStringLiteral("x"), kToolSteps)}, *admin_.auth)->findChild<ToolCallDetailsList *>());
        QVERIFY(!view({reply(QStringLiteral("x"), kToolSteps)}, *user_.auth)->findChild<ToolCallDetailsList *>());
        QVERIFY(!view({reply(QStringLiteral("x"), R"({"tool_steps": []})")}, *admin_.auth)
                     ->findChild<ToolCallDetailsList *>());
    }

    void aSignInNoticeLeavesTheViewBuiltAsItIs()
    {
        const auto shown = view({reply(QStringLiteral("x"), kToolSteps)}, *admin_.auth);
        const QPointer<ToolCallDetailsList> steps = shown->findChild<ToolCallDetailsList *>();
        QVERIFY(steps);
        emit admin_.auth->changed();
        QCOMPARE(shown->findChild<ToolCallDetailsList *>(), steps.data());
    }

    void chartsStandAboveTheTextInStoredOrder()
    {
        const auto shown = view({reply(QStringLiteral("text"), R"({"charts": [
            {"type": "liuyao", "data": {"yao_list": [{"yao_name": "初爻", "yao_type": 1}]}},
            {"type": "qimen", "data": {}}]})")}, *user_.auth);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const auto *first = shown->findChild<QWidget *>(QStringLiteral("LiuyaoChartView"));
        const auto *second = shown->findChild<QWidget *>(QStringLiteral("QimenChartView"));
        QVERIFY(first && second);
        QCOMPARE(second->geometry().top() - first->geometry().bottom() - 1, 12);
        QVERIFY(shown->findChild<ReplyMarkdownView *>()->geometry().top() > second->geometry().bottom());
    }

    void chartStatesOutliveARebuiltBubble()
    {
        ChartViewStates states;
        ChatMessageInputs inputs{reply(QStringLiteral("text"), R"({"charts": [{"type": "tieban", "data": {}},
            {"type": "jyotish", "data": {"vargas": {"D1": {}, "D9": {}}}}]})")};
        inputs.chartStates = &states;
        const auto shown = view(inputs, *user_.auth);
        QPointer<JyotishChartView> before = shown->findChild<JyotishChartView *>();
        before->selectVarga(QStringLiteral("D9"));
        shown->setPalette(darkTheme().palette());
        QVERIFY2(!before, "the bubble was not rebuilt");
        QCOMPARE(shown->findChild<JyotishChartView *>()->selectedVarga(), QStringLiteral("D9"));
        QVERIFY(states.stateFor(QStringLiteral("m1"), 1).value("varga") == "D9");
        QVERIFY(states.stateFor(QStringLiteral("m1"), 0).value("varga").is_null());
    }

    void streamingTextUsesTheLightRendererUntilTheReplyIsStored()
    {
        ChatMessage inFlight = reply(QString());
        const auto shown = view({inFlight, QString()}, *user_.auth);
        QVERIFY(shown->findChild<ReplyMarkdownView *>());
        shown->setStreamedText(QStringLiteral("| a |"));
        auto *light = shown->findChild<LightMarkdownView *>();
        QVERIFY(light);
        shown->setStreamedText(QStringLiteral("| a |\n| b |"));
        QCOMPARE(shown->findChild<LightMarkdownView *>(), light);
        QCOMPARE(light->blocks().first().rows.size(), 2);
    }

    void reportControlShowsTheReportedState()
    {
        QWidget root;
        LocalizationScope scope(makeTextSet(TextSet::english), &root);
        int reports = 0;
        const auto open = view({reply(QStringLiteral("x")), {}, {}, [&reports] { ++reports; }, false}, *user_.auth, &root);
        auto *control = open->findChild<QToolButton *>(QStringLiteral("ReportControl"));
        QCOMPARE(control->text(), QStringLiteral("Report this response"));
        control->click();
        QCOMPARE(reports, 1);
        const auto done = view({reply(QStringLiteral("x")), {}, {}, [] {}, true}, *user_.auth, &root);
        QCOMPARE(done->findChild<QToolButton *>(QStringLiteral("ReportControl"))->text(), QStringLiteral("Reported"));
        QVERIFY(!view({reply(QStringLiteral("x"))}, *user_.auth, &root)->findChild<QToolButton *>());
    }

    void footerShowsTimeAndTokens_data()
    {
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("footer");
        const QDateTime today(QDate(2026, 3, 5), QTime(9, 3));
        QTest::newRow("today") << today << "" << "09:03";
        QTest::newRow("yesterday") << today.addDays(-1) << "" << "03-04 09:03";
        QTest::newRow("last year") << today.addYears(-1) << "" << "03-05 09:03";
        QTest::newRow("zero tokens") << today << R"({"token_usage": {"total": 0}})" << "09:03";
        QTest::newRow("tokens") << today << R"({"token_usage": {"total": 1234567}})" << "09:03  ·  1,234,567 tokens";
        QTest::newRow("fractional tokens") << today << R"({"token_usage": {"total": 999.9}})" << "09:03  ·  999 tokens";
        QTest::newRow("tokens as text") << today << R"({"token_usage": {"total": "12"}})" << "09:03";
        QTest::newRow("no time") << QDateTime() << R"({"token_usage": {"total": 1000}})" << "1,000 tokens";
    }
    void footerShowsTimeAndTokens()
    {
        QFETCH(QDateTime, created);
        QFETCH(QString, metadata);
        QFETCH(QString, footer);
        ChatMessage message = reply(QStringLiteral("x"), metadata.isEmpty() ? nullptr : metadata.toUtf8().constData());
        message.createdAt = created.isValid() ? std::optional<QDateTime>(created) : std::nullopt;
        const auto shown = view({message}, *user_.auth);
        const auto *label = shown->findChild<QLabel *>(QStringLiteral("Footer"));
        QCOMPARE(label ? label->text() : QString(), footer);
    }

    void thousandsAreGroupedFromTheRight_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << qint64(999) << "999";
        QTest::newRow("thousand") << qint64(1000) << "1,000";
        QTest::newRow("millions") << qint64(1234567) << "1,234,567";
        QTest::newRow("six digits") << qint64(123456) << "123,456";
    }
    void thousandsAreGroupedFromTheRight()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(formatThousands(value), text);
    }
};

QTEST_MAIN(TestChatMessageView)
#include "tst_chat_message_view.moc"
