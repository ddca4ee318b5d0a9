// The daily sky service against the fixture server: what each request
// carries, how each answer status ends, the shared and remembered mansion
// days, and where the mansion pictures go on disk.
#include "canned_routes.h"
#include "fixture_server.h"
#include "log_capture.h"
#include "mansion_picture.h"

#include "core/app_flavor.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "services/backend/backend_client.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/sky_report_holder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

// QFETCH and addColumn carry values as QVariant, so these types must be known to the meta-type
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(FortuneV2Status)

namespace {

// The order of the members is the order of construction: the transport needs the clock, the
// preferences need the directory, the backend needs the transport, the preferences and the
// server's address, and the service needs nearly all of them.
struct Setup
{
    struct StartedServer : FixtureServer
    {
        // Started in the constructor because `backend` reads server.baseUrl() while the members
        // are still being built, before any constructor body of Setup could start it.
        StartedServer() { start(); }
    };

    StartedServer server;
    // 04:00 UTC is 12:00 in Beijing, so both calendars are on 31 December at the start of each
    // test.
    ManualClock clock{QDateTime(QDate(2026, 12, 31), QTime(4, 0), Qt::UTC)};
    HttpTransport transport{clock};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    BackendClient backend{transport, preferences, server.baseUrl()};
    DailySkyService service{backend, transport, clock, dir.path()};
    QObject context;

    QString picture(const QString &name) const { return dir.filePath(QStringLiteral("xingxiu/") + name + ".jpg"); }

    // Two levels of optional keep two outcomes apart: an empty outer one means no answer within 10
    // seconds, an empty inner one means the service answered that there is no picture.
    std::optional<std::optional<QString>> ensure(const QString &name)
    {
        std::optional<std::optional<QString>> out;
        service.ensureMansionImage(name, &context, [&](std::optional<QString> file) { out = file; });
        (void)QTest::qWaitFor([&] { return out.has_value(); }, 10'000);
        return out;
    }

    // Waits like ensure(), with the same two levels. A date of nullopt asks for the current day.
    std::optional<std::optional<LunarMansionDay>> mansionDay(const std::optional<QString> &date)
    {
        std::optional<std::optional<LunarMansionDay>> out;
        service.getLunarMansionDay(date, &context, [&](std::optional<LunarMansionDay> day) { out = day; });
        (void)QTest::qWaitFor([&] { return out.has_value(); }, 10'000);
        return out;
    }
};

// A JPEG that decodes, padded with zeros after its end to `size` bytes.
QByteArray jpegOfSize(int size)
{
    // Image readers stop at the JPEG end marker, so the zeros change the file size but not the
    // picture. That lets a test choose a size on either side of the service's limit.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(0x88, 0x66, 0x44));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpg").write(image);
    // `size` must be at least the encoded length, since padding can lengthen the data but not
    // shorten it.
    Q_ASSERT(bytes.size() <= size);
    return bytes + QByteArray(size - bytes.size(), '\0');
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The picture directory does not exist in a new temporary directory, and QFile does not create
    // parent directories.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, so a comparison with expected bytes fails instead of
// stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestDailySkyService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }

    void skyReportIsAskedWithoutTokenInTheMarketLanguage()
    {
        Setup s;
        addDailySkyRoutes(s.server);
        // A token is set on purpose: the missing Authorization header checked below is then the
        // service's choice and not the result of having no token to send.
        s.backend.setToken(QStringLiteral("tok-1"));
        std::optional<std::optional<SkyReport>> report;
        s.service.fetchSkyReport(&s.context, [&](std::optional<SkyReport> r) { report = r; });
        QTRY_VERIFY(report.has_value());
        // The first check was for an answer, this one is for a report inside it; the lines below
        // dereference it.
        QVERIFY(report->has_value());
        QVERIFY(!(*report)->title.isEmpty());
        QVERIFY((*report)->starStatus && (*report)->starStatus->size() >= 2);
        const auto requests = s.server.requestsTo("/api/v1/sky-report/today");
        QCOMPARE(requests.size(), size_t(1));
        // "zh" goes with the cn flavor set in initTestCase().
        QCOMPARE(requests[0].query, std::string("locale=zh"));
        QVERIFY(!requests[0].hasHeader("Authorization"));
    }

    // A 404 is an expected state and leaves no log line. A 200 is no guarantee of success: a
    // report whose key_hours is a string, or a body that is an array, ends in nothing and is
    // logged like a server error.
    void skyReportFailuresEndInNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("body");
        QTest::addColumn<bool>("logged");
        QTest::newRow("not generated yet") << 404 << Json{{"detail", "今日报告尚未生成"}} << false;
        QTest::newRow("server error") << 500 << Json{{"detail", "boom"}} << true;
        QTest::newRow("unreadable report") << 200 << Json{{"key_hours", "07:00"}} << true;
        QTest::newRow("not an object") << 200 << Json::array() << true;
    }

    void skyReportFailuresEndInNothing()
    {
        QFETCH(int, status);
        QFETCH(Json, body);
        QFETCH(bool, logged);
        Setup s;
        s.server.routeJson("GET", "/api/v1/sky-report/today", body, status);
        LogCapture log;
        std::optional<std::optional<SkyReport>> report;
        s.service.fetchSkyReport(&s.context, [&](std::optional<SkyReport> r) { report = r; });
        QTRY_VERIFY(report.has_value());
        QVERIFY(!report->has_value());
        // Compared with exactly 1 or 0, so a failure that was logged twice would fail here too.
        QCOMPARE(log.count(QStringLiteral("获取天象报告失败: ")), logged ? 1 : 0);
    }

    // The 400 and 404 rows have a status of their own and log nothing; every row that ends in
    // `error` logs once. The score of 4.5 stands for a body that is an object but can't be read as
    // a report, since the score is a whole number.
    void fortuneStatusFollowsTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("body");
        QTest::addColumn<bool>("stall");
        QTest::addColumn<FortuneV2Status>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("200") << 200 << Json{{"title", "吉"}, {"overall_score", 4}} << false << FortuneV2Status::ok
                             << false;
        QTest::newRow("400 needs birth data") << 400 << Json{{"detail", "请先完善出生信息"}} << false
                                              << FortuneV2Status::needBirthInfo << false;
        QTest::newRow("404 still being made") << 404 << Json{{"detail", "生成中"}} << false
                                              << FortuneV2Status::pending << false;
        QTest::newRow("500") << 500 << Json{{"detail", "boom"}} << false << FortuneV2Status::error << true;
        QTest::newRow("time-out") << 200 << Json() << true << FortuneV2Status::error << true;
        QTest::newRow("not an object") << 200 << Json::array({1}) << false << FortuneV2Status::error << true;
        QTest::newRow("unreadable") << 200 << Json{{"overall_score", 4.5}} << false << FortuneV2Status::error << true;
    }

    void fortuneStatusFollowsTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(Json, body);
        QFETCH(bool, stall);
        QFETCH(FortuneV2Status, expected);
        QFETCH(bool, logged);
        Setup s;
        // Captured by value, so the handler has its own copies of the row's status, body and stall
        // flag.
        s.server.route("GET", "/api/v1/fortune/v2/today", [=](const RecordedRequest &) {
            return stall ? FixtureResponse::fail(FixtureResponse::Fault::Stall) : FixtureResponse::json(body, status);
        });
        s.backend.setToken(QStringLiteral("tok-1"));
        LogCapture log;
        std::optional<FortuneV2Result> result;
        s.service.fetchFortuneV2(&s.context, [&](FortuneV2Result r) { result = r; });
        // The stalled answer is ended by moving the manual clock, not by really waiting. The
        // request has to be under way first, hence the wait for it to reach the server and the
        // short pause before the clock jumps.
        if (stall) {
            QTRY_COMPARE(s.server.requestCount(), size_t(1));
            QTest::qWait(50);
            s.clock.advance(180'000);
        }
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->status, expected);
        // A report comes with `ok` and with no other status, so callers can rely on the status
        // alone.
        QCOMPARE(result->report.has_value(), expected == FortuneV2Status::ok);
        QCOMPARE(log.count(QStringLiteral("获取V2运势失败: ")), logged ? 1 : 0);
        // The fortune belongs to the user and carries the token, unlike the sky report and the
        // mansion requests.
        QCOMPARE(s.server.requests()[0].header("Authorization"), std::string("Bearer tok-1"));
    }

    // The name in the answer tells whether a date was sent: 角 without one, 亢 with one.
    void mansionDaysAreSharedWhileAskedAndKeptOnceFound()
    {
        Setup s;
        s.server.route("GET", "/api/v1/xingxiu/today", [](const RecordedRequest &request) {
            FixtureResponse answer = FixtureResponse::json({{"name", request.queryValue("date").empty() ? "角" : "亢"}});
            // The delay keeps the first request open while the second caller asks, so the two can
            // share it.
            answer.delayMs = 150;
            return answer;
        });
        s.backend.setToken(QStringLiteral("tok-1"));
        std::optional<std::optional<LunarMansionDay>> first;
        std::optional<std::optional<LunarMansionDay>> second;
        s.service.getLunarMansionDay(std::nullopt, &s.context, [&](auto day) { first = day; });
        s.service.getLunarMansionDay(std::nullopt, &s.context, [&](auto day) { second = day; });
        QTRY_VERIFY(first.has_value() && second.has_value());
        QCOMPARE((*first)->name, QStringLiteral("角"));
        QCOMPARE((*second)->name, QStringLiteral("角"));
        // Two callers, one request: the second was attached to the one already open, and both got
        // its answer.
        QCOMPARE(s.server.requestCount(), size_t(1));
        QVERIFY(!s.server.requests()[0].hasHeader("Authorization"));
        // With nullopt no date is put in the query; the server decides what today is.
        QVERIFY(s.server.requests()[0].query.empty());

        // Kept: the same Beijing day asks nothing; the next one asks again.
        QCOMPARE((*s.mansionDay(std::nullopt))->name, QStringLiteral("角"));
        QCOMPARE(s.server.requestCount(), size_t(1));
        // 16:00 UTC is 00:00 on 1 January 2027 in Beijing, while the UTC date is still 31
        // December. A day kept by UTC date would wrongly be reused here and the count would stay
        // at 1.
        s.clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(16, 0), Qt::UTC));
        QVERIFY(s.mansionDay(std::nullopt)->has_value());
        QCOMPARE(s.server.requestCount(), size_t(2));

        QCOMPARE((*s.mansionDay(QStringLiteral("2027-03-01")))->name, QStringLiteral("亢"));
        // Index 2 is the third request, after the first day's and the next day's.
        QCOMPARE(s.server.requests()[2].queryValue("date"), std::string("2027-03-01"));
    }

    // An answer is kept once it has a usable name. The last row does carry a name, but its status
    // is 500, so the status is weighed before the body.
    void mansionDaysWithoutANameAreAskedAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("body");
        QTest::newRow("empty name") << 200 << Json{{"name", ""}};
        QTest::newRow("no name") << 200 << Json{{"date", "2026-12-31"}};
        QTest::newRow("server error") << 500 << Json{{"name", "角"}};
    }

    void mansionDaysWithoutANameAreAskedAgain()
    {
        QFETCH(int, status);
        QFETCH(Json, body);
        Setup s;
        s.server.routeJson("GET", "/api/v1/xingxiu/today", body, status);
        // The clock stands still between the two calls, so a remembered empty answer would show as
        // a count of 1 instead of 2.
        QVERIFY(!s.mansionDay(std::nullopt)->has_value());
        QVERIFY(!s.mansionDay(std::nullopt)->has_value());
        QCOMPARE(s.server.requestCount(), size_t(2));
    }

    void mansionPictureIsAskedByEncodedNameAndStoredUnderIt()
    {
        Setup s;
        addDailySkyRoutes(s.server);
        s.backend.setToken(QStringLiteral("tok-1"));
        const auto file = s.ensure(QStringLiteral("角"));
        QCOMPARE(*file, std::optional(s.picture(QStringLiteral("角"))));
        // %E8%A7%92 is 角 as percent-encoded UTF-8. The request uses this form, while the file on
        // disk has the plain character in its name.
        const auto pictures = s.server.requestsTo("/api/v1/xingxiu/image/%E8%A7%92");
        QCOMPARE(pictures.size(), size_t(1));
        QVERIFY(!pictures[0].hasHeader("Authorization"));
        QVERIFY(!s.server.requestsTo("/api/v1/xingxiu/version")[0].hasHeader("Authorization"));
        // A width above 0 means that the stored file really decodes; an unreadable one gives a
        // null image of width 0.
        QVERIFY(QImage(s.picture(QStringLiteral("角"))).width() > 0);
        const QString versions = s.dir.filePath(QStringLiteral("xingxiu/_version.json"));
        const Json recorded = Json::parse(readFile(versions).toStdString());
        // The version is recorded next to the pictures, as a map from mansion name to version
        // text, so a later run can compare it with the server's.
        QCOMPARE(recorded.dump(), Json({{"角", "1"}}).dump());

        // Once found, the same picture costs no request.
        const size_t asked = s.server.requestCount();
        // The total of all requests is compared, so a repeated version request would be noticed as
        // well as a repeated download.
        QCOMPARE(*s.ensure(QStringLiteral("角")), std::optional(s.picture(QStringLiteral("角"))));
        QCOMPARE(s.server.requestCount(), asked);
    }

    // Each row sets the server's versions, the recorded versions and the picture on disk, then
    // states whether a file is found, how many downloads it took and what is recorded afterwards.
    void mansionPictureDecisions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Json>("versions");  // null: the version request fails
        QTest::addColumn<Json>("recorded");  // null: no "_version.json"
        QTest::addColumn<int>("localBytes");  // 0: no file
        QTest::addColumn<QString>("download");  // "picture", "fail" or "html"
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<Json>("recordedAfter");  // null: not checked

        const Json other{{"亢", "v7"}};
        // Without a version list the size of the local file decides. 3,000 B is enough to be used
        // as it is, and the next row shows that exactly 2,048 B is not.
        QTest::newRow("no versions, picture of 3,000 B kept")
            << "角" << Json() << Json() << 3000 << "picture" << true << 0 << Json();
        QTest::newRow("no versions, picture of 2,048 B fetched again")
            << "角" << Json() << Json() << 2048 << "picture" << true << 1 << Json();
        QTest::newRow("no versions, nothing on disk, download fails")
            << "角" << Json() << Json() << 0 << "fail" << false << 1 << Json();
        // The version list arrived but names only 亢. That is a definite no, so even a good local
        // file of 3,000 B is not returned, though it stays on disk.
        QTest::newRow("the server offers no picture of the mansion")
            << "角" << other << Json() << 3000 << "picture" << false << 0 << Json();
        QTest::newRow("recorded version current") << "角" << Json{{"角", "v2"}} << Json{{"角", "v2"}} << 3000
                                                   << "picture" << true << 0 << Json();
        // The failed download reports no picture although an older one exists. The record must
        // stay at v1: with v2 written, the old file would pass as current and the new picture
        // would not be fetched.
        QTest::newRow("v2 over v1, download fails: old file stays")
            << "角" << Json{{"角", "v2"}} << Json{{"角", "v1"}} << 3000 << "fail" << false << 1
            << Json{{"角", "v1"}};
        // Only the entry of the fetched mansion changes; losing the entry for 亢 would cause a
        // needless download of that picture later.
        QTest::newRow("v2 over v1, the other mansions stay recorded")
            << "角" << Json{{"角", "v2"}, {"亢", "v7"}} << Json{{"亢", "v7"}, {"角", "v1"}} << 3000 << "picture"
            << true << 1 << Json{{"亢", "v7"}, {"角", "v2"}};
        // Two cases in one row. The unreadable record leaves 角 with no known version, so the
        // picture is fetched despite the local file, and the server's number 3 is recorded as the
        // text "3".
        QTest::newRow("broken _version.json counts as empty")
            << "角" << Json{{"角", 3}} << Json("not a map") << 3000 << "picture" << true << 1 << Json{{"角", "3"}};
        // The page is over 5,000 B long, well above the size that is kept in the first row, so
        // length alone would not turn it away.
        QTest::newRow("an HTML page is no picture")
            << "角" << Json{{"角", "v1"}} << Json() << 0 << "html" << false << 1 << Json();
        // Names that must not become a path: a separator, the parent directory, a drive, a control
        // character, a Windows device name, the empty name and one of nine characters. The rows
        // are numbered because such names make poor row tags.
        int unnamed = 0;
        for (const char *name : {"a/b", "..", "C:", "角\n", "NUL", "", "九个字太多了了了了"})
            QTest::addRow("no file name %d", ++unnamed)
                << QString::fromUtf8(name) << Json{{"角", "v1"}} << Json() << 0 << "picture" << false << 0 << Json();
    }

    void mansionPictureDecisions()
    {
        QFETCH(QString, name);
        QFETCH(Json, versions);
        QFETCH(Json, recorded);
        QFETCH(int, localBytes);
        QFETCH(QString, download);
        QFETCH(bool, found);
        QFETCH(int, downloads);
        QFETCH(Json, recordedAfter);
        Setup s;
        s.server.routeJson("GET", "/api/v1/xingxiu/version", versions.is_null() ? Json{{"detail", "x"}} : versions,
                           versions.is_null() ? 500 : 200);
        // Its bytes differ from those of the local file, so reading the file back tells a fresh
        // download from a kept picture.
        const QByteArray picture = mansionPictureJpeg(QStringLiteral("角"), QSize(200, 300));
        // The pattern answers for any name, but the count below looks at the encoded path of 角
        // alone.
        s.server.route("GET", "/api/v1/xingxiu/image/.*", [&](const RecordedRequest &) {
            if (download == "fail")
                return FixtureResponse::json({{"detail", "x"}}, 500);
            if (download == "html")
                return FixtureResponse::text("<html>" + std::string(5000, ' ') + "</html>");
            FixtureResponse answer;
            answer.contentType = "image/jpeg";
            answer.body = picture.toStdString();
            return answer;
        });
        const QString versionsFile = s.dir.filePath(QStringLiteral("xingxiu/_version.json"));
        // A JSON string is written without its quotes, so "not a map" lands in the file as text
        // that does not parse. Other values are written as proper JSON.
        if (!recorded.is_null())
            writeFile(versionsFile, QByteArray::fromStdString(recorded.is_string() ? recorded.get<std::string>()
                                                                                   : recorded.dump()));
        const QString file = s.picture(QStringLiteral("角"));
        const QByteArray local = localBytes ? jpegOfSize(localBytes) : QByteArray();
        if (localBytes)
            writeFile(file, local);
        // Taken before the service runs, to show afterwards that a refused name left no trace.
        const QStringList before = QDir(s.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const auto result = s.ensure(name);
        QVERIFY(result.has_value());
        QCOMPARE(result->has_value(), found);
        QCOMPARE(int(s.server.requestsTo("/api/v1/xingxiu/image/%E8%A7%92").size()), downloads);
        if (found) {
            QCOMPARE(**result, file);
            QCOMPARE(readFile(file), downloads ? picture : local);
        } else if (localBytes) {
            // Without a result the old file must still be there byte for byte; a download written
            // straight over it would be caught here.
            QCOMPARE(readFile(file), local);
        } else {
            // A failed or rejected download must not leave a file under the picture's name, or a
            // later call could take it for the picture.
            QVERIFY(!QFile::exists(file));
        }
        if (!recordedAfter.is_null())
            QCOMPARE(Json::parse(readFile(versionsFile).toStdString()).dump(), recordedAfter.dump());
        // A refused name is turned away before the version request, and not even the picture
        // directory is created: these rows start with an empty directory, so a new "xingxiu" would
        // show.
        if (!isMansionName(name)) {
            QCOMPARE(s.server.requestCount(), size_t(0));
            QCOMPARE(QDir(s.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        }
    }

    void overlappingLoadsEndWithTheLatest()
    {
        Setup s;
        int answered = 0;
        // The counter is raised inside the condition, so it is 1 while the first request is
        // handled, and the delay below applies to that one alone.
        s.server.route("GET", "/api/v1/sky-report/today", [&answered](const RecordedRequest &) {
            // The first load's answer arrives last.
            FixtureResponse answer = answered++ == 0 ? FixtureResponse::json({{"title", "旧"}})
                                                     : FixtureResponse::json({{"detail", "尚未生成"}}, 404);
            if (answered == 1)
                answer.delayMs = 300;
            return answer;
        });
        SkyReportHolder holder(s.service);
        QList<FortuneState> seen;
        connect(&holder, &SkyReportHolder::changed, &holder, [&] { seen << holder.state(); });
        int done = 0;
        holder.loadSkyReport([&] { ++done; });
        // The second load waits until the first has reached the server; otherwise the two could
        // arrive in the other order and the slow answer would go to the wrong load.
        QTRY_COMPARE(s.server.requestCount(), size_t(1));
        holder.loadSkyReport([&] { ++done; });
        // Both callbacks run, including that of the load which was replaced, so a caller waiting
        // for its end is not left hanging.
        QTRY_COMPARE(done, 2);
        QCOMPARE(holder.state(), FortuneState::notGenerated);
        // 400 ms is longer than the 300 ms delay, so the old report has had time to arrive. Taking
        // it would turn the state to loaded and leave a report behind.
        QTest::qWait(400);
        QCOMPARE(holder.state(), FortuneState::notGenerated);
        QVERIFY(!holder.report());
        // Each load announces loading, but there is one ending: the replaced load brings no change
        // of its own.
        QCOMPARE(seen, (QList<FortuneState>{FortuneState::loading, FortuneState::loading, FortuneState::notGenerated}));

        // Ending in notGenerated is not final; a later load goes through the same states and can
        // succeed.
        s.server.routeJson("GET", "/api/v1/sky-report/today", {{"title", "新"}});
        holder.loadSkyReport();
        QTRY_COMPARE(holder.state(), FortuneState::loaded);
        QCOMPARE(holder.report()->title, QStringLiteral("新"));
    }

private:
    // Enough for the table above, where 角 is the one valid name; it is not the service's own rule.
    static bool isMansionName(const QString &name) { return name == QStringLiteral("角"); }
};

QTEST_MAIN(TestDailySkyService)
#include "tst_daily_sky_service.moc"
