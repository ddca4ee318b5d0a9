// The session viewer opens a conversation of 500 messages, every fourth
// with a chart and every reply with a table and code. Prints the time from
// the answer's arrival to the first painted frame of the viewer (median of
// five openings).
#include "backend_fixture.h"
#include "sample_charts.h"

#include "app/texts/app_localizations_delegate.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/admin_session_viewer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int messageCount = 500;
constexpr int openings = 5;

Json session()
{
    // Both arrays share one index, so a chart's sample data and its type name must stay at the
    // same position.
    static const char *const charts[] = {"bazi_chart", "qimen_chart", "liuyao_chart", "liuren_chart"};
    static const char *const types[] = {"bazi", "qimen", "liuyao", "liuren"};
    Json messages = Json::array();
    for (int i = 0; i < messageCount; ++i) {
        const std::string n = std::to_string(i);
        Json message = {{"id", "m" + n}, {"created_at", "2026-12-28T09:15:00Z"}};
        if (i % 2 == 0) {
            message["role"] = "user";
            message["content"] = "第 " + n + " 个问题：我今年的事业和财运怎么样？";
        } else {
            message["role"] = "assistant";
            message["content"] = "## 分析 " + n +
                                 "\n\n日主**庚金**，生于巳月。\n\n| 柱 | 天干 | 地支 |\n|---|---|---|\n| 年 | 庚 | 午 |\n"
                                 "| 月 | 辛 | 巳 |\n\n```\nwuxing = {'金': 4, '火': 2}\n```\n\n> 宜稳中求进。";
            Json metadata = {{"token_usage", {{"total", 1000 + i}}}};
            // Picks messages 1, 5, 9 and so on, which are all replies, and i / 4 steps through the
            // four kinds: message 5 gets qimen, and message 17 starts again at bazi.
            if (i % 4 == 1)
                metadata["charts"] = Json::array({{{"type", types[(i / 4) % 4]}, {"data", sampleChart(charts[(i / 4) % 4])}}});
            message["metadata"] = metadata;
        }
        messages.push_back(message);
    }
    return {{"session_id", "bench"}, {"session_title", "基准会话"}, {"username", "bench"}, {"messages", messages}};
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BackendFixture rig;
    const Json answer = session();
    // The pattern accepts any session id, and the handler keeps its own copy of the answer, built
    // once before the timing starts.
    rig.server.route("GET", "/api/v1/admin/sessions/[^/]+/messages",
                     [answer](const RecordedRequest &) { return FixtureResponse::json(answer); });
    rig.backend.setToken(QStringLiteral("bench"));
    AdminProvider admin{rig.backend};
    const auto texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));

    std::vector<double> paintMs;
    for (int i = 0; i < openings; ++i) {
        // Each opening gets a new window, destroyed at the end of the round, so no round paints
        // into the window of the one before.
        QWidget window;
        window.resize(1000, 800);
        window.show();
        // Timed from the answer's arrival: this slot runs before the viewer's.
        QElapsedTimer timer;
        // Connected before the viewer is opened because slots run in connection order. Signals
        // sent while the session is still loading do not start the timer. With the window as
        // context the connection ends with it, so a later round never calls a slot that refers to
        // this round's timer.
        QObject::connect(&admin, &AdminProvider::changed, &window, [&] {
            if (!admin.sessionLoading())
                timer.start();
        });
        openSessionViewer(admin, *texts, &window, QStringLiteral("bench"));
        // Loading can also end without a session, so an empty detail counts as a failure just like
        // the 20-second timeout.
        if (!QTest::qWaitFor([&] { return !admin.sessionLoading(); }, 20'000) || !admin.sessionDetail()) {
            std::fprintf(stderr, "the session did not arrive\n");
            return 1;
        }
        // Delivers the events already posted, such as layout requests, so that their cost falls
        // inside the measured time.
        QCoreApplication::sendPostedEvents();
        window.grab();
        paintMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(paintMs.begin(), paintMs.end());
    // With five openings the index is 2, the third fastest.
    std::printf("viewer first paint, %d messages: %.1f ms\n", messageCount, paintMs[paintMs.size() / 2]);
    return 0;
}
