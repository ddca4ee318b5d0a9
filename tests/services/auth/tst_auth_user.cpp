/*
 * Checks how server JSON becomes a user or a login result, how a user's birth data becomes the
 * profile text, and how a profile update becomes JSON. Parsing yields an empty optional when a
 * required part is missing or has the wrong type, while an unknown role only falls back to guest.
 * The profile text and the update are compared whole, so wording, line order and key order are all
 * part of what is tested.
 */
#include "services/auth/auth_user.h"
#include "services/auth/profile_context.h"

#include <QTest>

// Lets the enum be stored in a QVariant, which the test data columns need.
Q_DECLARE_METATYPE(UserRole)

class TestAuthUser : public QObject
{
    Q_OBJECT

    static Json minimalUser() { return {{"id", "u1"}, {"username", "alice"}}; }

    // The rules expected after the profile lines, beginning with the blank line that separates
    // them. They are spelled out here, so a change of wording in the product code fails the tests
    // that compare the full text.
    static QString rulesBlock()
    {
        return QStringLiteral(
            "\n\n★ 使用规则（必须遵守）：\n"
            "1. 用户问「我的」盘、或要求算他本人时，**直接使用上面的信息**，⛔ 不要把这些已知项再问一遍。\n"
            "2. 若某一项缺失（如没有出生时间），**只问缺的那一项**，⛔ 不要把已经有的再问一次。\n"
            "3. 若用户明确要算**别人**（如「帮我朋友看看」），⛔ 不要套用本档案，另问那个人的信息。\n"
            "4. 排盘时把档案里的出生日期/时间/性别**原样填进工具参数**（如 `birth_date`、`birth_time`、`gender`、`birthday`），⛔ 不要自己改写、不要猜、不要留空。\n"
            "5. 用户临时给出与档案不同的出生信息时，**以用户当次所说的为准**，并在回复里点一句「本次按你说的 X 算，与你档案里的 Y 不同」。");
    }

private slots:
    void roleIsReadByExactName_data()
    {
        QTest::addColumn<QByteArray>("roleJson");
        QTest::addColumn<UserRole>("role");
        QTest::addColumn<QString>("text");
        QTest::newRow("user") << QByteArray(R"("user")") << UserRole::user << "UserRole.user";
        QTest::newRow("admin") << QByteArray(R"("admin")") << UserRole::admin << "UserRole.admin";
        QTest::newRow("guest") << QByteArray(R"("guest")") << UserRole::guest << "UserRole.guest";
        // The match is case sensitive, so "Admin" gives guest and no admin rights.
        QTest::newRow("other case") << QByteArray(R"("Admin")") << UserRole::guest << "UserRole.guest";
        QTest::newRow("other word") << QByteArray(R"("owner")") << UserRole::guest << "UserRole.guest";
        QTest::newRow("not a text") << QByteArray("1") << UserRole::guest << "UserRole.guest";
        // Empty bytes stand for a user without the role key, as the test then adds none.
        QTest::newRow("missing") << QByteArray() << UserRole::guest << "UserRole.guest";
    }
    void roleIsReadByExactName()
    {
        QFETCH(QByteArray, roleJson);
        QFETCH(UserRole, role);
        QFETCH(QString, text);
        Json map = minimalUser();
        if (!roleJson.isEmpty())
            map["role"] = *json::parse(roleJson);
        const std::optional<AuthUser> user = parseAuthUser(map);
        QVERIFY(user);
        QVERIFY(user->role == role);
        QCOMPARE(toString(user->role), text);
    }

    // The id and user name must be present as text, so the number 7 is refused and not converted.
    // The active flag may be left out, but a value such as "yes" in place of a boolean fails the
    // whole parse.
    void userParseRejectsMissingIdentityOrBadActiveFlag_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parses");
        QTest::newRow("minimal") << QByteArray(R"({"id":"u1","username":"a"})") << true;
        QTest::newRow("active flag") << QByteArray(R"({"id":"u1","username":"a","is_active":false})") << true;
        QTest::newRow("no id") << QByteArray(R"({"username":"a"})") << false;
        QTest::newRow("numeric id") << QByteArray(R"({"id":7,"username":"a"})") << false;
        QTest::newRow("no username") << QByteArray(R"({"id":"u1"})") << false;
        QTest::newRow("active as text") << QByteArray(R"({"id":"u1","username":"a","is_active":"yes"})") << false;
        QTest::newRow("not a map") << QByteArray(R"(["u1"])") << false;
    }
    void userParseRejectsMissingIdentityOrBadActiveFlag()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parses);
        QCOMPARE(parseAuthUser(*json::parse(body)).has_value(), parses);
    }

    void userFieldsAreRead()
    {
        // Holds three edge cases: a null email must read as absent, the whole number 116 must be
        // accepted as a double, and the unknown key "extra" must not make the parse fail.
        const auto user = parseAuthUser(*json::parse(R"({"id":"u1","username":"a","email":null,"phone":"13800000000",
            "birth_date":"1990-05-01","birth_time":"08:30","gender":"男","birth_place":"北京",
            "birth_longitude":116,"birth_latitude":39.9,"birth_timezone":"Asia/Shanghai","extra":1})"));
        QVERIFY(user);
        QVERIFY(!user->email);
        QCOMPARE(user->phone, std::optional<QString>(QStringLiteral("13800000000")));
        QCOMPARE(user->birthLongitude, std::optional<double>(116.0));
        QCOMPARE(user->birthLatitude, std::optional<double>(39.9));
        QCOMPARE(user->birthTimezone, std::optional<QString>(QStringLiteral("Asia/Shanghai")));
    }

    void loginResultNeedsTokenAndValidUser()
    {
        QVERIFY(parseLoginResult({{"access_token", "t"}, {"user", minimalUser()}}));
        QVERIFY(!parseLoginResult({{"user", minimalUser()}}));
        // A token does not help if the user is invalid: without an id the whole login result is
        // refused.
        QVERIFY(!parseLoginResult({{"access_token", "t"}, {"user", {{"username", "a"}}}}));
        QVERIFY(!parseLoginResult({{"access_token", "t"}}));
    }

    void profileContextListsOnlyFilledFields()
    {
        AuthUser user;
        QCOMPARE(buildProfileContext(user), QString());
        // Blanks alone count as not filled, so the result is still empty and has neither heading
        // nor rules.
        user.birthDate = QStringLiteral("  ");
        QCOMPARE(buildProfileContext(user), QString());

        // The blanks around the date are trimmed in the output.
        user.birthDate = QStringLiteral(" 1990-05-01 ");
        QCOMPARE(buildProfileContext(user),
                 QStringLiteral("【用户档案 — 用户本人已填写，可直接使用】\n出生日期：1990-05-01") + rulesBlock());

        // A longitude without a latitude gives no coordinate line.
        user.birthLongitude = 116.4;
        QVERIFY(!buildProfileContext(user).contains(QStringLiteral("经纬度")));
    }

    void profileContextHasEveryLineInOrder()
    {
        AuthUser user;
        user.birthDate = QStringLiteral("1990-05-01");
        user.birthTime = QStringLiteral("08:30");
        user.gender = QStringLiteral("女");
        user.birthPlace = QStringLiteral("北京市");
        user.birthLongitude = 116.4;
        user.birthLatitude = -39.9;
        user.birthTimezone = QStringLiteral("Asia/Shanghai");
        // Both coordinates are printed with two decimals, so 116.4 becomes 116.40.
        QCOMPARE(buildProfileContext(user),
                 QStringLiteral("【用户档案 — 用户本人已填写，可直接使用】\n"
                                "出生日期：1990-05-01\n"
                                "出生时间：08:30（钟表时间，按下方时区理解，⛔ 不要换算成 UTC）\n"
                                "性别：女\n"
                                "出生地：北京市\n"
                                "出生地经纬度：东经 116.40，北纬 -39.90\n"
                                "出生地时区：Asia/Shanghai") +
                     rulesBlock());
    }

    // Unset birth fields and gender are sent as null and not left out. An unset email goes out as
    // an empty text, and the phone key appears only when a phone is set.
    void profileUpdateSendsAbsentValuesAsNull()
    {
        ProfileUpdate update;
        update.username = QStringLiteral("alice");
        update.birthLatitude = 39.9;
        QCOMPARE(json::toBytes(toJson(update)),
                 QByteArray(R"({"username":"alice","email":"","birth_date":null,"birth_time":null,"gender":null,)"
                            R"("birth_place":null,"birth_longitude":null,"birth_latitude":39.9,"birth_timezone":null})"));
        // Once set, the phone takes its place between the user name and the email.
        update.phone = QStringLiteral("138");
        QVERIFY(json::toBytes(toJson(update)).startsWith(R"({"username":"alice","phone":"138","email":"",)"));
    }
};

QTEST_GUILESS_MAIN(TestAuthUser)
#include "tst_auth_user.moc"
