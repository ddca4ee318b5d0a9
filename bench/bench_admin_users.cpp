// The users tab as an administrator pages through 2,000 accounts: 40 pages
// of 50 user cards appended one after the other. Prints the time the tab
// takes to add each page's cards, lay them out and paint (median and
// slowest of the 40), and the memory the process holds after the last page.
#include "canned_routes.h"
#include "fixture_server.h"

#include "app/texts/app_localizations_delegate.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "services/backend/backend_client.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/admin_users_tab.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The labels printed at the end spell out 40, 50 and 2,000 as text, so a change to these constants
// needs the same change there.
constexpr int pageCount = 40;
constexpr int pageSize = 50;

// Expects the field name with its colon, as in "VmRSS:", and returns -1 when the status file
// cannot be opened or has no such line.
double memoryMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Cuts off the name, trims the padding and takes the number before the unit. The kernel
        // reports kB, so "VmRSS:  204800 kB" gives 200.0.
        if (line.startsWith(field))
            return double(line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLong()) / 1024.0;
    }
    return -1;
}

Json page(int offset)
{
    Json rows = Json::array();
    for (int i = offset; i < offset + pageSize; ++i) {
        const std::string n = std::to_string(i);
        // The test for 7 comes first, so account 21 is an admin although it also divides by 3,
        // while account 9 is a guest.
        rows.push_back({{"id", "u-" + n},
                        {"username", "user" + n},
                        {"email", "user" + n + "@example.com"},
                        {"phone", "1390000" + n},
                        {"role", i % 7 == 0 ? "admin" : (i % 3 == 0 ? "guest" : "user")},
                        {"is_active", i % 11 != 0},
                        {"created_at", "2025-06-01T08:30:00Z"},
                        {"last_login_at", "2026-12-30T21:05:00Z"},
                        {"total_tokens_used", i * 1234},
                        {"total_cost", i * 0.01}});
    }
    return {{"total", pageCount * pageSize}, {"users", rows}};
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FixtureServer server;
    server.start();
    server.route("GET", "/api/v1/admin/users", [](const RecordedRequest &request) {
        // The leading zero lets an empty offset parse as 0 where std::stoi would throw. It does
        // not alter other values, since "050" is read in base 10 as 50.
        return FixtureResponse::json(page(std::stoi("0" + request.queryValue("offset"))));
    });
    RealClock clock;
    HttpTransport transport{clock};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    BackendClient backend{transport, preferences, server.baseUrl()};
    backend.setToken(QStringLiteral("bench"));
    AdminProvider admin{backend};
    const auto texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));

    // Timed from the answer's arrival: this slot runs before the tab's.
    QElapsedTimer timer;
    // Qt calls slots in the order they were connected, so this must stay above the tab's
    // construction. Each signal restarts the timer, which leaves the last one before the reading
    // as the start.
    QObject::connect(&admin, &AdminProvider::changed, [&] { timer.start(); });
    AdminUsersTab tab({admin, clock, *texts, [] { return QString(); }, backend});
    tab.resize(900, 800);
    tab.show();
    // Taken once the tab is shown, so the difference printed at the end leaves out the application
    // and the empty tab.
    const double before = memoryMegabytes("VmRSS:");

    std::vector<double> pageMs;
    for (int i = 0; i < pageCount; ++i) {
        const qsizetype wanted = qsizetype(i + 1) * pageSize;
        admin.loadUsers({}, i > 0 ? false : true);
        // The list has to grow by 50 a page, to 150 after the third. The size check also catches a
        // load that ended without delivering its rows.
        if (!QTest::qWaitFor([&] { return !admin.loading(); }, 10'000) || admin.users().size() != wanted) {
            std::fprintf(stderr, "page %d did not arrive\n", i + 1);
            return 1;
        }
        QCoreApplication::sendPostedEvents();
        tab.grab();
        pageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sorting a copy keeps pageMs in page order, so its last entry is still the 40th page.
    std::vector<double> sorted = pageMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("appending a page of 50 user cards, median of 40 pages: %.1f ms\n", sorted[sorted.size() / 2]);
    std::printf("appending a page of 50 user cards, slowest of 40 pages: %.1f ms\n", sorted.back());
    std::printf("appending the 40th page of 50 user cards: %.1f ms\n", pageMs.back());
    std::printf("memory of 2,000 user cards: %.1f MB\n", memoryMegabytes("VmRSS:") - before);
    std::printf("peak memory: %.1f MB\n", memoryMegabytes("VmHWM:"));
    return 0;
}
