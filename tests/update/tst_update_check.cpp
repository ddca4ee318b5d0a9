// The update check reads the server's answer strictly and asks without a
// token; the version rules order versions by their numeric segments.
#include "backend_fixture.h"

#include "update/installer_file.h"
#include "update/update_service.h"
#include "update/version_compare.h"

#include <QFileInfo>
#include <QTest>

class UpdateCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void answersAreReadStrictly_data();
    void answersAreReadStrictly();
    void theRequestCarriesPlatformVersionAndBuildWithoutToken();
    void aServerErrorIsAFailedCheck();
    void anOfferNotAboveTheInstalledVersionIsNoUpdate();
    void versionsCompareByNumericSegments_data();
    void versionsCompareByNumericSegments();
    void installerNamesGiveTheirVersion_data();
    void installerNamesGiveTheirVersion();
    void theInstallerFolderIsOwnerOnlyAndNamesStayInside();
};

// The version column counts only in rows that offer an update; elsewhere the empty text is a
// filler that is not compared.
void UpdateCheckTest::answersAreReadStrictly_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("version");
    QTest::newRow("update") << R"({"has_update":true,"latest_version":"2.0.0","latest_build":5})" << true << false
                            << "2.0.0";
    // Reading the answer does not compare it with the installed version, so an offer without a
    // version still stands at this stage, with 0.0.0 filled in.
    QTest::newRow("version missing") << R"({"has_update":true})" << true << false << "0.0.0";
    QTest::newRow("no update") << R"({"has_update":false,"latest_version":"2.0.0"})" << false << false << "";
    // A missing or null has_update reads as false: no update, but no failure either.
    QTest::newRow("has_update missing") << R"({"latest_version":"2.0.0"})" << false << false << "";
    QTest::newRow("has_update null") << R"({"has_update":null})" << false << false << "";
    // A value of the wrong type is not converted. Neither 1 nor "true" passes for a boolean, and
    // the whole check fails.
    QTest::newRow("has_update 1") << R"({"has_update":1,"latest_version":"2.0.0"})" << false << true << "";
    QTest::newRow("has_update text") << R"({"has_update":"true","latest_version":"2.0.0"})" << false << true << "";
    // One bad field spoils the whole answer, even though has_update and the version are fine here.
    // The next two rows do the same with other fields.
    QTest::newRow("latest_build text") << R"({"has_update":true,"latest_version":"2.0.0","latest_build":"5"})"
                                       << false << true << "";
    QTest::newRow("force_update 0") << R"({"has_update":true,"latest_version":"2.0.0","force_update":0})" << false
                                    << true << "";
    QTest::newRow("url number") << R"({"has_update":true,"latest_version":"2.0.0","download_url":3})" << false
                                << true << "";
    QTest::newRow("not an object") << R"([1,2])" << false << true << "";
}

void UpdateCheckTest::answersAreReadStrictly()
{
    QFETCH(QString, answer);
    QFETCH(bool, offered);
    QFETCH(bool, failed);
    QFETCH(QString, version);
    // The rows are all valid JSON, so what is tested is the reading of the fields and not the
    // parser.
    const UpdateCheckResult result = updateCheckFromJson(Json::parse(answer.toStdString()));
    QCOMPARE(result.update.has_value(), offered);
    // Failure is checked on its own, because an answer without an update and a failed one both
    // leave the update empty.
    QCOMPARE(result.failed, failed);
    if (result.update)
        QCOMPARE(result.update->latestVersion, version);
}

void UpdateCheckTest::theRequestCarriesPlatformVersionAndBuildWithoutToken()
{
    BackendFixture fixture;
    // The backend holds a token while the check runs. Without one, the missing Authorization
    // header at the end would prove nothing.
    fixture.backend.setToken(QStringLiteral("secret-token"));
    fixture.server.routeJson("GET", "/api/v1/app/check-update",
                             {{"has_update", true},
                              {"latest_version", "9.0.0"},
                              {"download_url", "https://example.invalid/app.exe"},
                              {"changelog", "a\\nb"},
                              {"force_update", true}});
    // The build "abc" is not a number; the request is expected to carry 0 in its place.
    UpdateService service(fixture.transport, fixture.server.baseUrl(), {QStringLiteral("1.4.2"), QStringLiteral("abc")});
    // The service answers through a callback, so awaitResult() passes one in as done and hands
    // back what it received.
    const auto result = awaitResult<UpdateCheckResult>(
        [&](auto done) { service.checkForUpdate(&fixture.context, done); });
    QVERIFY(result && result->update);
    QVERIFY(result->update->forceUpdate);
    // The text holds a backslash and an n, two characters, and has to arrive that way: the service
    // does not turn them into a line break.
    QCOMPARE(result->update->changelog, QStringLiteral("a\\nb"));
    const auto requests = fixture.server.requestsTo("/api/v1/app/check-update");
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].queryValue("platform"), std::string("linux"));
    QCOMPARE(requests[0].queryValue("version"), std::string("1.4.2"));
    QCOMPARE(requests[0].queryValue("build_number"), std::string("0"));
    QVERIFY(!requests[0].hasHeader("Authorization"));
}

void UpdateCheckTest::aServerErrorIsAFailedCheck()
{
    BackendFixture fixture;
    // The body is a valid object without has_update, which by itself would read as no update. The
    // failure therefore has to come from the status 500.
    fixture.server.routeJson("GET", "/api/v1/app/check-update", {{"detail", "boom"}}, 500);
    UpdateService service(fixture.transport, fixture.server.baseUrl(), {QStringLiteral("1.0.0"), QStringLiteral("7")});
    const auto result = awaitResult<UpdateCheckResult>(
        [&](auto done) { service.checkForUpdate(&fixture.context, done); });
    QVERIFY(result);
    QVERIFY(result->failed);
    QVERIFY(!result->update);
    // A numeric build goes out as it is, in contrast to the one replaced by 0 in the test before.
    QCOMPARE(fixture.server.requestsTo("/api/v1/app/check-update")[0].queryValue("build_number"), std::string("7"));
}

void UpdateCheckTest::anOfferNotAboveTheInstalledVersionIsNoUpdate()
{
    BackendFixture fixture;
    // The server claims an update, yet 1.5 equals the installed 1.5.0. The service has to compare
    // for itself and drop the offer, without calling the check failed.
    fixture.server.routeJson("GET", "/api/v1/app/check-update", {{"has_update", true}, {"latest_version", "1.5"}});
    UpdateService service(fixture.transport, fixture.server.baseUrl(), {QStringLiteral("1.5.0"), QStringLiteral("1")});
    const auto result = awaitResult<UpdateCheckResult>(
        [&](auto done) { service.checkForUpdate(&fixture.context, done); });
    QVERIFY(result);
    QVERIFY(!result->update);
    QVERIFY(!result->failed);
}

void UpdateCheckTest::versionsCompareByNumericSegments_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("equal with missing zero") << "1.2" << "1.2.0" << 0;
    // Compared as text, "1.10" would come before "1.9" because 1 sorts before 9; as numbers, 10 is
    // above 9.
    QTest::newRow("numeric, not textual") << "1.10" << "1.9" << 1;
    // The last segment, "0-beta", counts by its leading digits alone, so a pre-release ranks the
    // same as its release.
    QTest::newRow("suffix ignored") << "2.0-beta" << "2.0" << 0;
    // The segment starts with a letter and so has no leading digits: it counts as 0, not as 2.
    QTest::newRow("no digits is zero") << "v2" << "0" << 0;
    QTest::newRow("below") << "1.4.9" << "1.5.0" << -1;
    QTest::newRow("empty is zero") << "" << "0.0.0" << 0;
    QTest::newRow("above") << "1.6.0" << "1.5.0" << 1;
}

void UpdateCheckTest::versionsCompareByNumericSegments()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(compareVersions(a, b), order);
    // Swapping the sides must flip the sign exactly, so the result has to be -1, 0 or 1 and not
    // just any negative or positive number.
    QCOMPARE(compareVersions(b, a), -order);
}

void UpdateCheckTest::installerNamesGiveTheirVersion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");  // empty: none
    QTest::newRow("exe") << "app-update-1.5.0.exe" << "1.5.0";
    QTest::newRow("apk") << "app-update-1.6.0.apk" << "1.6.0";
    // The prefix and extension are right but nothing stands between them, which gives no version
    // rather than an empty one to compare.
    QTest::newRow("empty version") << "app-update-.exe" << "";
    QTest::newRow("other extension") << "app-update-1.6.0.zip" << "";
    QTest::newRow("other prefix") << "other-1.0.exe" << "";
}

void UpdateCheckTest::installerNamesGiveTheirVersion()
{
    QFETCH(QString, name);
    QFETCH(QString, version);
    // A name without a version becomes an empty string here, to match the empty cell in the table.
    QCOMPARE(versionFromInstallerName(name).value_or(QString()), version);
}

void UpdateCheckTest::theInstallerFolderIsOwnerOnlyAndNamesStayInside()
{
    const std::optional<QString> folder = installerDirectory();
    QVERIFY(folder);
    // On Unix, Qt reports the current user's rights in the User flags beside those of the owner.
    // They are masked out, so that what remains is the owner's full access and any bit for group
    // or others fails the comparison.
    QCOMPARE(QFileInfo(*folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(installerFileName(QStringLiteral("1.5.0")), QStringLiteral("app-update-1.5.0.exe"));
    // Slashes and the space become underscores while dots stay. Without a separator the text is
    // one plain file name and no longer a path leading upwards.
    QCOMPARE(installerFileName(QStringLiteral("../../x y")), QStringLiteral("app-update-.._.._x_y.exe"));
}

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
