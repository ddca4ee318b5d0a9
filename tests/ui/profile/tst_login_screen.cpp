/*
 * Runs the login page against a fixture server and a hand-driven clock, covering both the SMS and
 * the password form from typed input to the request body and the resulting session. The fixture
 * hands the page its services and records its callbacks, so tests can count conversation resets
 * and read the addresses it opened. Input is typed and clicked like a user's, and time passes for
 * the page's timers only when a test advances the clock. A successful login deletes the page,
 * which tests see as a null pointer, while a refused one leaves it open with a message.
 */
#include "session_fixture.h"

#include "core/app_flavor.h"
#include "ui/profile/login_screen.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/message_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

namespace {

// A login page over the fixture accounts, as another screen opens it.
struct LoginFixture : SessionFixture
{
    // Parent of the page, so a page still open at the end of a test is deleted along with it.
    QWidget opener;
    QPointer<LoginScreen> page;
    QList<QUrl> opened;
    // Counts calls of the page's reset callback: expected to be 1 after a successful login and 0
    // after a failed one.
    int resets = 0;
    // Handed to the page through a callback, so set it before open() for it to reach the
    // invitation field.
    std::optional<QString> launchReferral;

    void open(const std::optional<QString> &inviteCode = std::nullopt)
    {
        // The callbacks capture the fixture, not the page, and so can still be called after the
        // page has been deleted. The last test depends on this.
        LoginScreenServices services{auth, deviceIds, manual, server.baseUrl(),
                                     [this](const QUrl &url) { opened.append(url); },
                                     [this] { return launchReferral; }, [this] { ++resets; }};
        page = new LoginScreen(std::move(services), inviteCode, &opener);
        // A fixed size keeps the layout the same from run to run, which the geometry test compares
        // by rectangles.
        opener.resize(480, 900);
        page->resize(480, 900);
        opener.show();
        page->show();
    }

    template <typename T>
    T *child(const QString &name) const
    {
        return page->findChild<T *>(name);
    }
    // The form of the SMS tab (0) or the password tab (1).
    QWidget *form(int tab) const { return page->findChild<QStackedWidget *>()->widget(tab); }
    QLineEdit *input(const char *name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    BusyButton *codeButton() const { return child<BusyButton>(QStringLiteral("codeButton")); }
    // Both forms hold a child named loginButton, and likewise agreement, so the search starts at
    // one form; from the page it would find only the first.
    BusyButton *loginButton(int tab) const { return form(tab)->findChild<BusyButton *>(QStringLiteral("loginButton")); }
    QCheckBox *agreement(int tab) const { return form(tab)->findChild<QCheckBox *>(QStringLiteral("agreement")); }
    QLabel *errorBox() const { return child<QLabel>(QStringLiteral("errorBox")); }

    QString message() const
    {
        // Empty when there is no bar and also when the page is gone, so an empty message alone
        // does not prove that the page is still open.
        const MessageBar *bar = page ? page->findChild<MessageBar *>() : nullptr;
        return bar ? bar->text() : QString();
    }

    // Replaces what the field held, then sends real key events, so that whatever the field does to
    // typed text takes effect.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = input(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // A click toggles: a second call takes the tick away again, which the shared agreement test
    // uses.
    void tickAgreement(int tab = 0) { QTest::mouseClick(agreement(tab), Qt::LeftButton); }

    // True once the request has ended, whatever the answer: the test of the refused request waits
    // with it too. It returns false on a timeout, so wrap it in QVERIFY.
    bool codeSent()
    {
        return QTest::qWaitFor([this] { return !codeButton()->isBusy(); }) && settled();
    }

    // Needs at least one SMS login to have reached the server, since back() on an empty list is
    // undefined.
    Json lastLoginBody() const { return server.requestsTo("/api/v1/auth/sms/login").back().json(); }
};

}  // namespace

class TestLoginScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    // The rule trims, then wants eleven characters with a leading 1. "1abcdefghij" therefore
    // passes, as digits are not required, while "1380013800" has ten characters and fails.
    void phoneRuleChecksOnlyLengthAndLeadingOne_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("valid");
        QTest::newRow("mainland number") << "13800138000" << true;
        QTest::newRow("spaces around") << "  13800138000 " << true;
        QTest::newRow("letters after the 1") << "1abcdefghij" << true;
        QTest::newRow("ten digits") << "1380013800" << false;
        QTest::newRow("begins with 2") << "23800138000" << false;
        QTest::newRow("twelve digits") << "138001380001" << false;
        QTest::newRow("empty") << "" << false;
    }
    void phoneRuleChecksOnlyLengthAndLeadingOne()
    {
        QFETCH(QString, phone);
        QFETCH(bool, valid);
        QCOMPARE(isValidPhone(phone), valid);
    }

    void invitationFieldStartsFromTheArgumentElseTheLaunchAddress_data()
    {
        // An optional column keeps "no argument" apart from a blank one, though both end in the
        // fallback to the launch code.
        QTest::addColumn<std::optional<QString>>("argument");
        QTest::addColumn<std::optional<QString>>("launchReferral");
        QTest::addColumn<QString>("shown");
        // The argument wins over the launch code; " ab12c " is trimmed and put in capitals, giving
        // "AB12C".
        QTest::newRow("argument trimmed in capitals") << std::optional<QString>(" ab12c ")
                                                      << std::optional<QString>("other") << "AB12C";
        // Two spaces trim to nothing, so the argument counts as missing and "xy9" is used.
        QTest::newRow("blank argument falls back") << std::optional<QString>("  ") << std::optional<QString>("xy9")
                                                   << "XY9";
        QTest::newRow("no argument, launch code") << std::optional<QString>() << std::optional<QString>(" q1 ")
                                                  << "Q1";
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << "";
    }
    void invitationFieldStartsFromTheArgumentElseTheLaunchAddress()
    {
        QFETCH(std::optional<QString>, argument);
        QFETCH(std::optional<QString>, launchReferral);
        QFETCH(QString, shown);
        LoginFixture f;
        f.launchReferral = launchReferral;
        f.open(argument);
        QCOMPARE(f.input("invitation")->text(), shown);
        // Field and button take turns: a code that is already known shows the field, otherwise
        // only the button that reveals it is visible.
        QCOMPARE(f.input("invitation")->isVisible(), !shown.isEmpty());
        QCOMPARE(f.child<QPushButton>("showInvitation")->isVisible(), shown.isEmpty());
        if (shown.isEmpty()) {
            QTest::mouseClick(f.child<QPushButton>("showInvitation"), Qt::LeftButton);
            QVERIFY(f.input("invitation")->isVisible());
            // Typed letters become capitals too, not just the code the field starts with.
            QTest::keyClicks(f.input("invitation"), "ab");
            QCOMPARE(f.input("invitation")->text(), QStringLiteral("AB"));
        }
    }

    void codeButtonRefusesAnInvalidPhoneWithoutSending()
    {
        LoginFixture f;
        f.open();
        f.type("smsPhone", "1380013800");
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        QCOMPARE(f.message(), QStringLiteral("请输入正确的11位手机号"));
        // The message lasts 4000 ms: still there at 3999, gone one millisecond later. QTRY_VERIFY
        // leaves the event loop time to remove the bar once the timer has fired.
        f.manual.advance(3999);
        QVERIFY(!f.message().isEmpty());
        f.manual.advance(1);
        QTRY_VERIFY(f.message().isEmpty());
        QCOMPARE(f.server.requestsTo("/api/v1/auth/sms/send").size(), size_t(0));
    }

    void sentCodeCountsDownSixtySecondsOnTheClock()
    {
        LoginFixture f;
        f.open();
        f.type("smsPhone", "13800138000");
        QVERIFY(f.codeButton()->isEnabled());
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        // Seen before any reply can be handled, so the button is already locked while the request
        // is on its way.
        QVERIFY(f.codeButton()->isBusy());
        QVERIFY(!f.codeButton()->isEnabled());
        QVERIFY(f.codeSent());

        const auto sent = f.server.requestsTo("/api/v1/auth/sms/send");
        QCOMPARE(sent.size(), size_t(1));
        // dump() makes this an exact comparison, so an extra member or another order would fail.
        QCOMPARE(sent[0].json().dump(), Json({{"phone", "13800138000"}, {"purpose", "login"}}).dump());
        QCOMPARE(f.message(), QStringLiteral("验证码已发送，请查收短信"));
        QCOMPARE(f.codeButton()->text(), QStringLiteral("60s"));
        QVERIFY(!f.codeButton()->isEnabled());

        f.manual.advance(1000);
        QCOMPARE(f.codeButton()->text(), QStringLiteral("59s"));
        // At 2000 ms the success message has gone, sooner than the 4000 ms of the refusal above,
        // and the countdown stands at 58.
        f.manual.advance(1000);
        QTRY_VERIFY(f.message().isEmpty());
        // The countdown goes on while the other tab is shown.
        f.page->findChild<QTabBar *>()->setCurrentIndex(1);
        // 58 seconds remain, and 57 more bring the label to 1s. The button is still disabled then,
        // so the click that follows must send nothing.
        f.manual.advance(57'000);
        QCOMPARE(f.codeButton()->text(), QStringLiteral("1s"));
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        QCOMPARE(f.server.requestsTo("/api/v1/auth/sms/send").size(), size_t(1));
        f.manual.advance(1000);
        QCOMPARE(f.codeButton()->text(), QStringLiteral("获取验证码"));
        QVERIFY(f.codeButton()->isEnabled());
        // The countdown must stop its timer at zero, not tick on behind the enabled button.
        QCOMPARE(f.manual.pendingTimers(), 0);
    }

    void refusedCodeRequestShowsTheReasonTwice()
    {
        LoginFixture f;
        // Replaces the fixture's normal answer for this address, so the page meets a 429 with a
        // readable reason.
        f.server.routeJson("POST", "/api/v1/auth/sms/send", {{"detail", "发送过于频繁"}}, 429);
        f.open();
        f.type("smsPhone", "13800138000");
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        QVERIFY(f.codeSent());
        QCOMPARE(f.message(), QStringLiteral("发送过于频繁"));
        QVERIFY(f.errorBox()->isVisible());
        QCOMPARE(f.errorBox()->text(), QStringLiteral("发送过于频繁"));
        // A refused request starts no countdown, which lets the user ask again at once.
        QCOMPARE(f.codeButton()->text(), QStringLiteral("获取验证码"));
        QVERIFY(f.codeButton()->isEnabled());
    }

    // The error box and the countdown once pushed the form down and
    // narrowed the code input.
    void errorsAndTheCountdownLeaveTheFormInPlace()
    {
        LoginFixture f;
        f.open();
        QLineEdit *phone = f.input("smsPhone");
        QLineEdit *code = f.input("smsCode");
        // Positions are mapped to the page, not to the parent, so a shift of any container between
        // the field and the page shows up as well.
        const auto place = [&] {
            return QList<QRect>{QRect(phone->mapTo(f.page, QPoint()), phone->size()),
                                QRect(code->mapTo(f.page, QPoint()), code->size())};
        };
        const QList<QRect> before = place();
        f.type("smsPhone", "13800138000");
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        QVERIFY(f.codeSent());
        QCOMPARE(f.codeButton()->text(), QStringLiteral("60s"));
        QCOMPARE(place(), before);

        // A wrong code brings up the error box while the countdown is running, so both are on
        // screen for the last comparison.
        f.type("smsCode", "0000");
        f.tickAgreement();
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        QTRY_VERIFY(f.errorBox()->isVisible());
        QCOMPARE(place(), before);
    }

    void loginButtonsWaitForTheSharedAgreement()
    {
        LoginFixture f;
        f.open();
        QVERIFY(!f.loginButton(0)->isEnabled());
        QVERIFY(!f.loginButton(1)->isEnabled());
        QVERIFY(f.codeButton()->isEnabled());

        QLabel *phrase = nullptr;
        // Each form has this phrase, but the stack shows one form at a time, so the visibility
        // test picks the label of the current tab.
        for (QLabel *label : f.page->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("我已阅读并同意") && label->isVisible())
                phrase = label;
        QVERIFY(phrase);
        QTest::mouseClick(phrase, Qt::LeftButton);
        QVERIFY(f.agreement(0)->isChecked());
        // One click on the text ticks the boxes of both forms, and that enables both login
        // buttons.
        QVERIFY(f.agreement(1)->isChecked());
        QVERIFY(f.loginButton(0)->isEnabled());
        QVERIFY(f.loginButton(1)->isEnabled());

        // Enter in the code field still asks for the agreement once it is unticked.
        f.tickAgreement();
        f.type("smsPhone", "13800138000");
        f.type("smsCode", "1234");
        // Enter reaches the login without the disabled button, so the page has to check the
        // agreement again itself.
        QTest::keyClick(f.input("smsCode"), Qt::Key_Return);
        QCOMPARE(f.message(), QStringLiteral("请先阅读并勾选同意《用户协议》与《隐私政策》"));
        QCOMPARE(f.server.requestsTo("/api/v1/auth/sms/login").size(), size_t(0));
    }

    void agreementLinksOpenTheServerPagesOverHttps()
    {
        LoginFixture f;
        f.open();
        QList<QLabel *> links;
        for (QLabel *label : f.page->findChildren<QLabel *>())
            if (label->textFormat() == Qt::RichText && label->isVisible())
                links.append(label);
        QCOMPARE(links.size(), 2);
        // Takes the text between the first pair of double quotes, the href value: in <a href="x">
        // section 1 is x. Emitting the signal stands in for a click on the link.
        for (QLabel *link : links)
            emit link->linkActivated(link->text().section(QLatin1Char('"'), 1, 1));
        // Host and port stay those of the fixture server; only the scheme and the path differ.
        QUrl expected(f.server.baseUrl());
        expected.setScheme(QStringLiteral("https"));
        expected.setPath(QStringLiteral("/agreement.html"));
        // value() gives an empty URL when nothing was opened, so a missing callback fails the
        // comparison without reading past the end of the list.
        QCOMPARE(f.opened.value(0), expected);
        expected.setPath(QStringLiteral("/privacy.html"));
        QCOMPARE(f.opened.value(1), expected);
    }

    void smsLoginRefusesBadInputWithoutSending_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("short phone") << "1380013800" << "123456" << "请输入正确的11位手机号";
        QTest::newRow("phone begins with 2") << "23800138000" << "123456" << "请输入正确的11位手机号";
        QTest::newRow("three-character code") << "13800138000" << "123" << "请输入验证码";
        // Six characters as typed but two after trimming, so it is refused just like "123". Codes
        // of four characters, such as "0000", are sent in other tests.
        QTest::newRow("code of spaces") << "13800138000" << "  12  " << "请输入验证码";
    }
    void smsLoginRefusesBadInputWithoutSending()
    {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, message);
        LoginFixture f;
        f.open();
        // Without the tick the login button would be disabled, and the click would never reach the
        // input checks.
        f.tickAgreement();
        f.type("smsPhone", phone);
        f.type("smsCode", code);
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        QCOMPARE(f.message(), message);
        // Gives a request sent by mistake the time to arrive, as otherwise the count of zero could
        // pass too early.
        QVERIFY(f.settled());
        QCOMPARE(f.server.requestsTo("/api/v1/auth/sms/login").size(), size_t(0));
    }

    void personSignsInBySmsAndThePageCloses()
    {
        LoginFixture f;
        f.open();
        // The spy is created while the page lives and may be read after the page is deleted, as
        // its list of signals is its own.
        QSignalSpy closed(f.page.data(), &LoginScreen::closed);
        QTest::keyClicks(f.input("smsPhone"), "13800138000");
        QTest::mouseClick(f.codeButton(), Qt::LeftButton);
        QVERIFY(f.codeSent());
        // The leading space must be trimmed away: the body checked below holds the bare code.
        QTest::keyClicks(f.input("smsCode"), QString::fromStdString(" " + f.smsCode()));
        f.tickAgreement();
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        // Both forms share the busy state, so switching tabs cannot start a second login.
        QVERIFY(f.loginButton(0)->isBusy());
        QVERIFY(f.loginButton(1)->isBusy());
        QVERIFY(!f.codeButton()->isEnabled());

        QTRY_VERIFY(!f.page);
        QCOMPARE(closed.size(), 1);
        QVERIFY(f.auth.user());
        QCOMPARE(f.auth.user()->phone, std::optional<QString>("13800138000"));
        QCOMPARE(f.resets, 1);
        const Json body = f.lastLoginBody();
        // With no invitation the body has no ref_code at all, not an empty one.
        QCOMPARE(body.dump(), Json({{"phone", "13800138000"},
                                    {"code", f.smsCode()},
                                    {"device_id", json::toStd(f.deviceIds.getDeviceId())},
                                    {"platform", "windows"}})
                                  .dump());
    }

    void invitationCodeGoesWithTheSmsLogin()
    {
        LoginFixture f;
        f.open(QStringLiteral("inv42"));
        f.tickAgreement();
        f.type("smsPhone", "13800138000");
        f.type("smsCode", QString::fromStdString(f.smsCode()));
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        QTRY_VERIFY(!f.page);
        const Json body = f.lastLoginBody();
        QCOMPARE(json::textForm(body.at("ref_code")), QStringLiteral("INV42"));
        // The members keep the order they were added in: phone first and platform last, so
        // ref_code has to sit somewhere between them.
        QCOMPARE(body.begin().key(), std::string("phone"));
        QCOMPARE((--body.end()).key(), std::string("platform"));
    }

    void failedSmsLoginShowsTheServerReasonAndStays()
    {
        LoginFixture f;
        f.open();
        f.tickAgreement();
        f.type("smsPhone", "13800138000");
        f.type("smsCode", "0000");
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        // The end of the busy state marks the end of the attempt. Waiting for the page to vanish
        // would time out, since a failure keeps it open.
        QTRY_VERIFY(!f.loginButton(0)->isBusy());
        QVERIFY(f.page);
        QVERIFY(f.errorBox()->isVisible());
        QCOMPARE(f.errorBox()->text(), QStringLiteral("验证码错误或已过期"));
        QCOMPARE(f.resets, 0);
        QVERIFY(!f.auth.user());
    }

    void passwordLoginChecksItsInputsThenSignsIn()
    {
        LoginFixture f;
        f.open();
        f.page->findChild<QTabBar *>()->setCurrentIndex(1);
        f.tickAgreement(1);
        f.type("passwordPhone", "13800138000");
        QTest::mouseClick(f.loginButton(1), Qt::LeftButton);
        // The empty password is caught in the page; the single request counted further down shows
        // that this first click sent nothing.
        QCOMPARE(f.message(), QStringLiteral("请输入密码"));

        // The spaces are meant to survive: a password goes out exactly as typed, and the phone
        // number travels in the email member.
        f.type("password", " wrong ");
        QCOMPARE(f.input("password")->echoMode(), QLineEdit::Password);
        QTest::mouseClick(f.loginButton(1), Qt::LeftButton);
        QTRY_VERIFY(!f.loginButton(1)->isBusy());
        QCOMPARE(f.errorBox()->text(), QStringLiteral("邮箱或密码错误"));
        const auto sent = f.server.requestsTo("/api/v1/auth/login");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].json().dump(), Json({{"email", "13800138000"}, {"password", " wrong "}}).dump());

        // From here on the server accepts the login, so the same page and the same inputs succeed
        // at the second try.
        f.server.routeJson("POST", "/api/v1/auth/login",
                           {{"access_token", "t-1"}, {"user", {{"id", "u-9"}, {"username", "pw user"}}}});
        QTest::mouseClick(f.loginButton(1), Qt::LeftButton);
        // The old error goes as soon as the new attempt starts, before its answer is known.
        QVERIFY(f.errorBox()->isHidden());
        QTRY_VERIFY(!f.page);
        QCOMPARE(f.auth.user()->id, QStringLiteral("u-9"));
        QCOMPARE(f.resets, 1);
    }

    void loginThatSucceedsAfterThePageClosedStillResetsTheConversations()
    {
        LoginFixture f;
        f.server.route("POST", "/api/v1/auth/sms/login", [](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::json(
                {{"access_token", "t-late"}, {"user", {{"id", "u-late"}, {"username", "late"}}}});
            // The 300 ms delay holds the answer back long enough for the back button to close the
            // page first.
            response.delayMs = 300;
            return response;
        });
        f.open();
        f.tickAgreement();
        f.type("smsPhone", "13800138000");
        f.type("smsCode", "123456");
        QTest::mouseClick(f.loginButton(0), Qt::LeftButton);
        QTest::mouseClick(f.child<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(!f.page);
        // The login belongs to the session, not to the page: it still completes, and the reset
        // must follow even though no page is left to react.
        QTRY_VERIFY(f.auth.user().has_value());
        QTRY_COMPARE(f.resets, 1);
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
