/*
 * Drives the profile editor with key and mouse events against a fixture server, then checks what
 * it shows, refuses and sends. A test that needs the screen builds its own ProfileFixture, chooses
 * the stored user in open(), edits fields found by object name and presses save. A successful save
 * closes the page, so tests wait for the page pointer to become null and then read the requests
 * the server recorded. Two tests work below or beside that path: one calls the birth text readers
 * directly, another inspects the date picker without saving.
 */
#include "session_fixture.h"

#include "app/texts/app_localizations_delegate.h"
#include "ui/profile/birth_place_field.h"
#include "ui/profile/region_picker_sheet.h"
#include "ui/profile/profile_edit_screen.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/message_bar.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// A signed-in user whose stored profile the test chooses, and the screen that
// opens the editor.
struct ProfileFixture : SessionFixture
{
    // English texts, so the expected prompts and messages are English and dates read as 5/8/1990.
    // Declared before `opener`, so the texts outlive the widgets that were given them.
    std::unique_ptr<AppLocalizations> texts = resolveAppLocalizations(AppLocale(QStringLiteral("en")));
    // Outlives the page, which is why the notice of a finished save is looked for here after the
    // page has gone.
    QWidget opener;
    // Turns null by itself when the page is deleted; `QTRY_VERIFY(!f.page)` is how the tests see
    // that it closed.
    QPointer<ProfileEditScreen> page;

    // Puts the clock handed to the screen at a fixed instant, so results do not depend on the day
    // of the run.
    ProfileFixture() { manual.setNow(QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC)); }

    // Signs in and makes the server describe the user as `stored`.
    void open(const Json &stored = Json::object())
    {
        QVERIFY(signIn());
        Json user = {{"id", json::toStd(auth.user()->id)}, {"username", "老王"}, {"phone", "13800138000"}};
        // Keys in `stored` replace the defaults above: passing a "phone" of 1380013800 overrides
        // 13800138000, while a key left out keeps its default.
        user.update(stored);
        // The route has to be in place before refreshUser(), which reads the user from it.
        server.routeJson("GET", "/api/v1/auth/me", user);
        // The refresh callback carries no result, so the `true` handed on says that it has come
        // back, not that it succeeded.
        QVERIFY(awaitResult<bool>([this](auto done) { auth.refreshUser([done] { done(true); }); }));
        // Forgets the sign-in and the refresh, so later counts start at zero. One request to
        // /auth/me after a save is then the read-back.
        server.clearRequests();
        // Created after the refresh, so the editor starts from the stored profile chosen by the
        // test.
        page = new ProfileEditScreen({auth, backend, events, manual, *texts}, &opener);
        opener.resize(480, 900);
        page->resize(480, 900);
        opener.show();
        page->show();
    }

    // Gives null when no child has both this name and this type. Text fields are the default type;
    // buttons need theirs spelled out.
    template <typename T = QLineEdit>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }
    void type(const char *name, const QString &text)
    {
        // Key clicks insert at the cursor, so without clearing, the new text would join the stored
        // one. An empty `text` therefore just empties the field.
        child(name)->clear();
        QTest::keyClicks(child(name), text);
    }
    // Searches by the common base class, so one helper serves tool buttons and push buttons alike.
    // A disabled button ignores the click, as it would for a user.
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    QDialog *dialog(const char *name) const { return page->findChild<QDialog *>(QString::fromLatin1(name)); }
    // The text a picker row shows next to its clear button.
    QString rowText(const char *clearButton) const
    {
        // Starts from the clear button because it is the named widget in the row. The value is the
        // last label there, so a label added after it would change what is read.
        return child<QToolButton>(clearButton)->parentWidget()->findChildren<QLabel *>().last()->text();
    }

    // Looks at direct children only, so a bar on a widget nested in the host is not taken for the
    // host's own. No host or no bar gives an empty text.
    QString messageOn(QWidget *host) const
    {
        const MessageBar *bar = host ? host->findChild<MessageBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        return bar ? bar->text() : QString();
    }
    QString message() const { return messageOn(page); }

    void save() { click("saveButton"); }
    std::vector<RecordedRequest> profilePuts() const { return server.requestsTo("/api/v1/auth/profile"); }
    // Needs at least one recorded profile request, since back() on an empty vector is undefined.
    // The tests call it after the page has closed.
    Json sentProfile() const { return profilePuts().back().json(); }

    // The "fields" of the last "update_profile" event sent.
    QString eventFields() const
    {
        // One tracking request can carry several events, so both levels are searched. As long as
        // no matching event has arrived the result is empty, which lets QTRY_COMPARE keep polling.
        for (const RecordedRequest &request : server.requestsTo("/api/v1/events/track")) {
            const Json body = request.json();
            for (const Json &event : body.at("events"))
                if (event.at("event_type") == "update_profile")
                    return json::textForm(event.at("properties").at("fields"));
        }
        return QString();
    }
};

}  // namespace

class TestProfileEditScreen : public QObject
{
    Q_OBJECT

private slots:
    void storedBirthTextsAreReadOrKeptAsTheyAre_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("understood");
        QTest::newRow("date") << "1990-05-08" << true;
        QTest::newRow("slashes") << "1990/05/08" << false;
        // Has the right form but names a day that does not exist, so the form alone is not enough.
        QTest::newRow("no such day") << "1990-02-30" << false;
        QTest::newRow("empty") << "" << false;
    }
    // A stored text ends up in one of two places: `value` when it was understood, `unreadText`
    // when not. The test checks that one of them is filled and the other empty for each row.
    void storedBirthTextsAreReadOrKeptAsTheyAre()
    {
        QFETCH(QString, stored);
        QFETCH(bool, understood);
        const StoredValue<QDate> date = readBirthDate(stored);
        QCOMPARE(date.value.has_value(), understood);
        QCOMPARE(date.unreadText.has_value(), !understood);
        // An unreadable text, even an empty one, counts as set. Only a missing value, as on the
        // next line, does not.
        QVERIFY(date.isSet());
        QVERIFY(!readBirthDate(std::nullopt).isSet());

        // Hours and minutes may lack their leading zero: "7:5" is five past seven.
        QCOMPARE(readBirthTime(QStringLiteral("7:5")).value, std::optional<QTime>(QTime(7, 5)));
        QCOMPARE(readBirthTime(QStringLiteral("23:59")).value, std::optional<QTime>(QTime(23, 59)));
        // Covers a word, a time with seconds, an hour past 23, letters in the right form and an
        // empty text. Each must come back unchanged as the unread text.
        for (const char *unread : {"noon", "12:30:00", "25:00", "ab:cd", ""})
            QCOMPARE(readBirthTime(QString::fromLatin1(unread)).unreadText, std::optional<QString>(unread));
    }

    void inputProblemsAreRefusedInOrderWithoutSending_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("one character") << "a" << "" << "" << "" << "" << "Username must be at least 2 characters";
        // Two characters long, yet refused with the length message: blanks around the name do not
        // count.
        QTest::newRow("two spaces") << "  " << "" << "" << "" << "" << "Username must be at least 2 characters";
        // Ten digits typed over a stored eleven-digit number. The rows with an empty phone get
        // past this check, so clearing the number is not an error.
        QTest::newRow("edited phone too short")
            << "ok" << "1380013800" << "" << "" << "" << "Please enter a valid phone number";
        QTest::newRow("email without @") << "ok" << "" << "me.example.com" << "" << ""
                                         << "Please enter a valid email address";
        QTest::newRow("short password") << "ok" << "" << "" << "12345" << "12345"
                                        << "Password must be at least 6 characters";
        // Filling in just the confirmation counts as an attempt to set a password, so the empty
        // password fails on its length before the two are compared.
        QTest::newRow("confirmation alone") << "ok" << "" << "" << "" << "abcdef"
                                            << "Password must be at least 6 characters";
        // Both are six characters long and pass the length check, so the differing last letter is
        // what gets refused.
        QTest::newRow("mismatch") << "ok" << "" << "" << "abcdef" << "abcdeg" << "Passwords do not match";
        // Username, phone, email and password are all wrong here; the one message shown proves
        // which check comes first.
        QTest::newRow("username checked first") << "a" << "1" << "x" << "1" << "" << "Username must be at least 2 characters";
    }
    void inputProblemsAreRefusedInOrderWithoutSending()
    {
        QFETCH(QString, username);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        ProfileFixture f;
        f.open();
        f.type("username", username);
        f.type("phone", phone);
        f.type("email", email);
        f.type("newPassword", password);
        f.type("confirmation", confirmation);
        f.save();
        // Read straight after the click without waiting, so the refusal has to happen inside the
        // click itself.
        QCOMPARE(f.message(), message);
        QVERIFY(f.settled());
        QCOMPARE(f.profilePuts().size(), size_t(0));
        QVERIFY(f.child<BusyButton>("saveButton")->isEnabled());
        // Moves the fixture's clock instead of waiting in real time; the message goes away on that
        // clock.
        f.manual.advance(4000);
        QTRY_VERIFY(f.message().isEmpty());
    }

    // Follows one full save: stored values are shown, one is cleared, one switched, the name
    // edited, and then the request, the event and the notice are checked.
    void savedProfileIsSentWithNullsTrackedAndThePageCloses()
    {
        ProfileFixture f;
        f.open({{"email", "wang@example.com"},
                {"birth_date", "1990-05-08"},
                {"birth_time", "7:05"},
                {"gender", "男"},
                {"birth_place", "上海市"},
                {"birth_longitude", 121},
                {"birth_latitude", 31.2},
                {"birth_timezone", "Asia/Shanghai"}});
        QCOMPARE(f.rowText("clearDate"), QStringLiteral("5/8/1990"));
        QCOMPARE(f.rowText("clearTime"), QStringLiteral("07:05"));
        QVERIFY(f.child<QToolButton>("maleChip")->isChecked());

        // Clearing brings back the prompt and hides the clear button, since nothing is left to
        // clear. The save must then send null for the time.
        f.click("clearTime");
        QCOMPARE(f.rowText("clearTime"), QStringLiteral("Select Birth Time"));
        QVERIFY(f.child<QToolButton>("clearTime")->isHidden());
        // Clicking the chosen gender again takes the choice back, so having none is a possible
        // state.
        f.click("maleChip");
        QVERIFY(!f.child<QToolButton>("maleChip")->isChecked());
        f.click("femaleChip");
        // Set directly because type() sends Latin key clicks, which cannot carry this name. The
        // blanks around it must be gone in the request.
        f.child("username")->setText(QStringLiteral("  王五 "));
        f.save();
        // Checked before the event loop runs again, so the reply cannot have ended the busy state
        // yet.
        QVERIFY(f.child<BusyButton>("saveButton")->isBusy());
        QTRY_VERIFY(!f.page);

        // Compares the texts because JSON equality treats 121 and 121.0 as the same number,
        // whereas dump() tells them apart. The cleared time must be present as null, and the
        // untouched phone must be absent.
        QCOMPARE(f.sentProfile().dump(), Json({{"username", "王五"},
                                               {"email", "wang@example.com"},
                                               {"birth_date", "1990-05-08"},
                                               {"birth_time", nullptr},
                                               {"gender", "女"},
                                               {"birth_place", "上海市"},
                                               {"birth_longitude", 121.0},
                                               {"birth_latitude", 31.2},
                                               {"birth_timezone", "Asia/Shanghai"}})
                                             .dump());
        // Username, phone and email are listed in each expected event, even when the phone was not
        // sent. Birth data and gender appear when they hold a value, so the cleared birth time is
        // missing.
        QTRY_COMPARE(f.eventFields(), QStringLiteral("username,phone,email,birth_date,gender,birth_place"));
        // No password was typed, so the second step of the save is skipped, while the user is
        // still read back once.
        QCOMPARE(f.server.requestsTo("/api/v1/auth/password/set").size(), size_t(0));
        QCOMPARE(f.server.requestsTo("/api/v1/auth/me").size(), size_t(1));
        QCOMPARE(f.messageOn(&f.opener), QStringLiteral("Profile Updated"));
    }

    void pickedDateTimeAndPlaceAreSentInTheirForms()
    {
        ProfileFixture f;
        f.open();
        QCOMPARE(f.rowText("clearDate"), QStringLiteral("Select Birth Date"));
        // Clicks the row that holds the clear button, not the button, because the row is what
        // opens the picker.
        QTest::mouseClick(f.child<QToolButton>("clearDate")->parentWidget(), Qt::LeftButton, {}, QPoint(30, 10));
        QDialog *datePicker = f.dialog("birthDatePicker");
        QVERIFY(datePicker);
        auto *calendar = datePicker->findChild<QCalendarWidget *>();
        // With nothing stored the calendar starts at 1 January 1990 and reaches back to 1940.
        QCOMPARE(calendar->selectedDate(), QDate(1990, 1, 1));
        QCOMPARE(calendar->minimumDate(), QDate(1940, 1, 1));
        calendar->setSelectedDate(QDate(1990, 5, 8));
        // Accepting the dialog in code takes the place of pressing its confirm button.
        datePicker->accept();
        QCOMPARE(f.rowText("clearDate"), QStringLiteral("5/8/1990"));

        QTest::mouseClick(f.child<QToolButton>("clearTime")->parentWidget(), Qt::LeftButton, {}, QPoint(30, 10));
        QDialog *timePicker = f.dialog("birthTimePicker");
        QVERIFY(timePicker);
        auto *time = timePicker->findChild<QTimeEdit *>();
        QCOMPARE(time->time(), QTime(12, 0));
        time->setTime(QTime(7, 5));
        timePicker->accept();

        // A region without coordinates still sets the time zone.
        auto *place = f.page->findChild<BirthPlaceField *>();
        // The region list is loaded after the field appears, so the picker is opened only once it
        // is there.
        QTRY_VERIFY(place->isLoaded());
        place->openPicker();
        auto *sheet = f.opener.findChild<RegionPickerSheet *>();
        // The province is turned before the city, because turning a wheel resets those after it.
        // 30 and 23 are positions in the shipped list and lead to the place name expected below.
        sheet->wheel(0)->turnTo(30);
        sheet->wheel(1)->turnTo(23);
        QCOMPARE(sheet->wheel(2)->index(), 0);
        sheet->confirm();

        f.save();
        QTRY_VERIFY(!f.page);
        const Json sent = f.sentProfile();
        QCOMPARE(json::textForm(sent.at("birth_date")), QStringLiteral("1990-05-08"));
        QCOMPARE(json::textForm(sent.at("birth_time")), QStringLiteral("07:05"));
        QCOMPARE(json::textForm(sent.at("birth_place")), QStringLiteral("新疆维吾尔自治区胡杨河市"));
        // Missing coordinates go out as null and not as zero, which would be a real point on the
        // map.
        QVERIFY(sent.at("birth_longitude").is_null());
        QVERIFY(sent.at("birth_latitude").is_null());
        QCOMPARE(json::textForm(sent.at("birth_timezone")), QStringLiteral("Asia/Shanghai"));
        QTRY_COMPARE(f.eventFields(), QStringLiteral("username,phone,email,birth_date,birth_time,birth_place"));
    }

    void unreadableStoredBirthDataSurvivesAnUnrelatedSave()
    {
        ProfileFixture f;
        // Neither birth text can be read as a date or time, and the phone is one digit short of
        // the default one. None of the three is touched in this test.
        f.open({{"birth_date", "1990/05/08"}, {"birth_time", "午时"}, {"phone", "1380013800"}});
        // What cannot be read is shown as it is stored, so the user sees it instead of the prompt.
        QCOMPARE(f.rowText("clearDate"), QStringLiteral("1990/05/08"));
        QCOMPARE(f.rowText("clearTime"), QStringLiteral("午时"));
        f.type("email", "new@example.com");
        f.save();
        QTRY_VERIFY(!f.page);
        const Json sent = f.sentProfile();
        // The original texts go back letter for letter; sending null here would wipe data the user
        // never edited.
        QCOMPARE(json::textForm(sent.at("birth_date")), QStringLiteral("1990/05/08"));
        QCOMPARE(json::textForm(sent.at("birth_time")), QStringLiteral("午时"));
        // The short stored phone neither blocks the save nor goes into the request, because the
        // phone is checked and sent when edited.
        QVERIFY(!sent.contains("phone"));
    }

    void datePickerReachesAStoredDateBefore1940()
    {
        ProfileFixture f;
        f.open({{"birth_date", "1935-03-02"}});
        QTest::mouseClick(f.child<QToolButton>("clearDate")->parentWidget(), Qt::LeftButton, {}, QPoint(30, 10));
        auto *calendar = f.dialog("birthDatePicker")->findChild<QCalendarWidget *>();
        // The lower limit moves down to the stored day. QCalendarWidget keeps its selection within
        // its range, so a limit of 1940 would have shown a different date from the stored one.
        QCOMPARE(calendar->minimumDate(), QDate(1935, 3, 2));
        QCOMPARE(calendar->selectedDate(), QDate(1935, 3, 2));
    }

    void passwordIsSetAfterTheProfile()
    {
        ProfileFixture f;
        f.open();
        // Contains a blank, which must arrive in the request unchanged.
        f.type("newPassword", "secret 1");
        f.type("confirmation", "secret 1");
        f.save();
        QTRY_VERIFY(!f.page);
        const auto requests = f.server.requestsTo("/api/v1/auth/password/set");
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].json().dump(), Json({{"new_password", "secret 1"}}).dump());
        std::vector<std::string> order;
        // Event tracking is left out because its place among the other requests is not what this
        // test fixes.
        for (const RecordedRequest &request : f.server.requests())
            if (request.path != "/api/v1/events/track")
                order.push_back(request.path);
        // The password goes out after the profile, and the user is read back once, after both.
        QCOMPARE(order, (std::vector<std::string>{"/api/v1/auth/profile", "/api/v1/auth/password/set",
                                                  "/api/v1/auth/me"}));
    }

    // The server holds the new profile; the signed-in user (and the profile
    // context the assistant reads) must not stay at the old one.
    void closingThePageDuringTheSaveStillSendsTheEventAndReadsTheUserBack()
    {
        ProfileFixture f;
        f.open();
        // The delay of 200 ms keeps the save pending while the back button is pressed, so the
        // reply arrives when the page is already closed.
        f.server.route("PUT", "/api/v1/auth/profile", [](const RecordedRequest &request) {
            FixtureResponse response = FixtureResponse::json(
                {{"id", "u-1"}, {"username", json::textForm(request.json().at("username")).toStdString()}});
            response.delayMs = 200;
            return response;
        });
        f.save();
        QTest::mouseClick(f.child<QToolButton>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(!f.page);
        // Nothing was edited and no birth data is stored, so just the three fixed names appear.
        QTRY_COMPARE(f.eventFields(), QStringLiteral("username,phone,email"));
        QVERIFY(f.settled());
        QTRY_COMPARE(f.server.requestsTo("/api/v1/auth/me").size(), size_t(1));
    }

    void serverRefusalsKeepThePageOpenWithTheReason_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::string>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile with detail") << "/api/v1/auth/profile" << 400
                                             << std::string(R"({"detail": "用户名已被占用"})") << "用户名已被占用";
        // A refusal without "detail" gets a general text that carries the status, here 500.
        QTest::newRow("profile without detail") << "/api/v1/auth/profile" << 500 << std::string("{}")
                                                << "资料保存失败（500）";
        // The profile has already been accepted in this row; the refusal comes from the second
        // request.
        QTest::newRow("password") << "/api/v1/auth/password/set" << 422 << std::string(R"({"detail": "密码过于简单"})")
                                  << "密码过于简单";
    }
    void serverRefusalsKeepThePageOpenWithTheReason()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(std::string, body);
        QFETCH(QString, message);
        ProfileFixture f;
        f.open();
        FixtureResponse refusal = FixtureResponse::text(body, status);
        // The body was made as plain text, so it has to be marked as JSON for its "detail" to be
        // read as such.
        refusal.contentType = "application/json";
        f.server.route("PUT", path.toStdString(), [refusal](const RecordedRequest &) { return refusal; });
        // Typed in each row, since the password request is sent only when there is a password and
        // the last row depends on it.
        f.type("newPassword", "secret1");
        f.type("confirmation", "secret1");
        f.save();
        QTRY_COMPARE(f.message(), message);
        QVERIFY(f.page);
        QVERIFY(!f.child<BusyButton>("saveButton")->isBusy());
        QVERIFY(f.child<BusyButton>("saveButton")->isEnabled());
        // The typed password stays in the field, so the user can try again without entering it
        // anew.
        QCOMPARE(f.child("newPassword")->text(), QStringLiteral("secret1"));
        QVERIFY(f.settled());
        // A refusal ends the save before the read-back, also when it was the password that was
        // refused.
        QCOMPARE(f.server.requestsTo("/api/v1/auth/me").size(), size_t(0));
    }
};

// Creates the QApplication the widgets need. The .moc file is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestProfileEditScreen)
#include "tst_profile_edit_screen.moc"
