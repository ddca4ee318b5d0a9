// Times the application's chat screen at scale, as a signed-in user meets
// it: a start with 10,000 stored sessions until the event loop is idle (the
// sync with the server left out), a
// search keystroke over them, the first paint of a 1,000-message
// conversation (questions and replies with mixed markdown, tables and code),
// a question sent in it until its first streamed text shows, and a
// 20,000-character reply streamed in pushes of 200 characters as they would
// arrive ten times a second. A keystroke, the send and each push count until
// the shown window is idle again: their layout and the repaint of what
// changed, as the window does it, not a grab of the whole list. The reply comes
// from a scripted engine over the fixture server's store, so the figures are
// the screen's own. Prints each figure on its own line, with the peak memory
// of the process after each step. Last, a conversation of 20 replies, each
// with a BaZi chart above its text, is painted once, then in the other theme.
// Then a Tie Ban Shen Shu card is built and painted, and switched to its
// yearly tab of 108 years.

#include "app/theme/app_theme.h"
#include "auth_fixture.h"
#include "chat_holder_rig.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/conversation_list.h"
#include "ui/chat/message_list.h"
#include "ui/chat/chat_message_view.h"
#include "ui/charts/tieban/tieban_chart_view.h"
#include "ui/widgets/clipboard.h"

#include "sample_charts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char *const kReplies[] = {
    "## 运势概览\n\n根据你的**八字**，今年整体*平稳上升*。\n\n- 上半年宜稳守\n- 下半年有贵人相助，可以考虑 `跳槽`\n"
    "  - 尤其是九月前后\n\n> 命理只是参考，选择在你自己手中。\n",
    "| 月份 | 运势 | 建议 |\n|---|---|---|\n| 一月 | 平 | 静观其变 |\n| 五月 | 吉 | 主动出击，把握机会 |\n"
    "| 九月 | 大吉 | 贵人运旺，适合谈合作 |\n\n总体而言，**五月**和**九月**最值得把握。\n",
    "Here is the calculation:\n\n```python\ndef lucky(month):\n    return month in (5, 9)\n\nprint([m for m in range(1, 13) "
    "if lucky(m)])\n```\n\n1. Run it\n2. Read the **months**\n3. See [the docs](https://example.com/docs)\n",
    "### 小结\n\n今年的关键词是*耐心*与**行动**。遇事先想清楚再动手，不必急于一时；该出手时就果断出手。"
    "这样既能守住基本盘，也能抓住机会。\n\n---\n\n祝你一切顺利！\n",
};

struct NoClipboard final : Clipboard
{
    void setText(const QString &) override {}
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').first().toLong()) / 1024.0;
    }
    return -1;
}

void printPeak(const char *after)
{
    std::printf("peak memory after %s: %.1f MB\n", after, peakMegabytes());
}

// Until nothing is left to do: posted events, zero timers, layout and paint.
void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Lays out and paints the widget as it stands.
void paint(QWidget &widget)
{
    QCoreApplication::sendPostedEvents();
    (void)widget.grab();
}

// What one user action costs the GUI thread as the shown window meets it:
// the action, then the posted events, zero timers, layout and the repaint of
// the region that changed, until nothing is left to do. No grab of the whole
// widget: the window paints only what changed.
double untilIdleMs(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    settle();
    return elapsedMs(timer);
}

struct Percentiles
{
    double median;
    double p95;
};

Percentiles percentiles(std::vector<double> costs)
{
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs[std::min(costs.size() - 1, costs.size() * 95 / 100)]};
}

ChatMessage messageAt(int i, const QString &sessionId, const QDateTime &now)
{
    ChatMessage message;
    message.id = QStringLiteral("big-%1").arg(i);
    message.sessionId = sessionId;
    message.createdAt = now.addSecs(i - 1000);
    if (i % 2 == 0) {
        message.role = MessageRole::user;
        message.content = QStringLiteral("第 %1 个问题：我今年的运势如何？事业和感情分别要注意什么？").arg(i);
    } else {
        message.role = MessageRole::assistant;
        message.content = QString::fromUtf8(kReplies[(i / 2) % 4]);
        message.metadata = Json{{"token_usage", {{"prompt", 900}, {"completion", 300}, {"total", 1200}}}};
    }
    return message;
}

// 10,000 sessions of one exchange each, and one of 1,000 messages; marked
// as synced, so the start has nothing to push. Written without waiting for
// the disk after each row. Returns the long one's id.
QString fill(ChatDatabase &db, const QDateTime &now)
{
    QSqlQuery pragma(db.openDatabase());
    pragma.exec(QStringLiteral("PRAGMA synchronous"));
    const QString synchronous = pragma.next() ? pragma.value(0).toString() : QStringLiteral("2");
    pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    for (int s = 0; s < 10'000; ++s) {
        const QString id = QStringLiteral("s%1").arg(s);
        db.saveSession({.id = id,
                        .title = QStringLiteral("对话 %1").arg(s),
                        .createdAt = now.addSecs(-60 * (s + 10)),
                        .updatedAt = now.addSecs(-60 * (s + 10)),
                        .synced = SyncStatus::synced});
        db.saveMessage({.id = id + QStringLiteral("-m"),
                        .role = MessageRole::user,
                        .content = QStringLiteral("问题"),
                        .createdAt = now.addSecs(-60 * (s + 10)),
                        .sessionId = id,
                        .synced = SyncStatus::synced});
    }
    const QString big = QStringLiteral("big");
    db.saveSession({.id = big, .title = QStringLiteral("一千条消息"), .createdAt = now, .updatedAt = now,
                    .synced = SyncStatus::synced});
    for (int i = 0; i < 1000; ++i) {
        ChatMessage message = messageAt(i, big, now);
        message.synced = SyncStatus::synced;
        db.saveMessage(message);
    }
    pragma.exec(QStringLiteral("PRAGMA synchronous = ") + synchronous);
    return big;
}

// Twenty replies with a BaZi chart each, painted once and again in the other theme.
void benchBaziCharts(const AuthProvider &auth, const Clock &clock, const QDateTime &now)
{
    const Json chart = sampleChart("bazi_chart");
    QElapsedTimer timer;
    timer.start();
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(1200, 900);
    area.setPalette(lightTheme().palette());
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    for (int i = 0; i < 20; ++i) {
        ChatMessage message = messageAt(2 * i + 1, QStringLiteral("bazi"), now);
        message.metadata = Json{{"charts", Json::array({{{"type", "bazi"}, {"data", chart}}})}};
        column->addWidget(new ChatMessageView({message}, auth, clock, list));
    }
    area.setWidget(list);
    area.show();
    paint(area);
    std::printf("first paint, 20 BaZi charts: %.1f ms\n", elapsedMs(timer));
    timer.start();
    area.setPalette(darkTheme().palette());
    paint(area);
    std::printf("theme switch, 20 BaZi charts: %.1f ms\n", elapsedMs(timer));
}

// One Tie Ban Shen Shu card, built and painted, then switched to its yearly
// tab (only the years in view are built). Each figure is the median of
// several rounds.
void benchTiebanCard()
{
    const Json chart = sampleChart("tieban_chart");
    std::vector<double> builds;
    std::vector<double> switches;
    for (int round = 0; round < 9; ++round) {
        QWidget host;
        host.setPalette(lightTheme().palette());
        host.resize(720, 900);
        auto *column = new QVBoxLayout(&host);
        host.show();
        settle();
        QElapsedTimer timer;
        timer.start();
        auto *card = new TiebanChartView(chart, {}, &host);
        column->addWidget(card);
        paint(host);
        builds.push_back(elapsedMs(timer));
        timer.start();
        card->selectTab(TiebanTab::yearlyClauses);
        paint(host);
        switches.push_back(elapsedMs(timer));
    }
    std::printf("Tie Ban card, build and first paint: %.1f ms\n", percentiles(builds).median);
    std::printf("Tie Ban card, switch to the yearly tab of 108 years: %.1f ms\n", percentiles(switches).median);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Holders h;
    AuthFixture account;
    AuthProvider &auth = account.signIn("user", h.r.clock);
    QElapsedTimer filling;
    filling.start();
    const QString big = fill(h.r.db, h.r.clock.now());
    std::fprintf(stderr, "store filled in %.0f ms\n", elapsedMs(filling));
    NoClipboard clipboard;

    // A signed-in start: the stored sessions listed, the screen built and
    // shown, until the event loop is idle. The sync with the server is left
    // out: its figures are the store's.
    QElapsedTimer timer;
    timer.start();
    h.provider.refreshSessions();
    ChatScreen screen(ChatScreen::Dependencies{
        auth, h.provider, h.r.f.backend, h.a.engine.events, h.r.clock, clipboard,
        ChatHooks{
            [&h] { return h.provider.isSending(); },
            [&h](const std::optional<QString> &title) { h.provider.startNewChat(title); },
            [&h](const QString &id, std::function<void()> opened) { h.provider.openSession(id, std::move(opened)); },
            [&h](const QString &id) { h.provider.deleteSession(id); },
            [&h](const QString &text) { h.provider.sendText(text); },
            [&h] { h.provider.retryLastTurn(); },
            [] {},
            [] {},
            [&h] { h.provider.clearCurrentConversation(); },
        },
        chatMessageViews(auth, h.r.clock)});
    screen.resize(1200, 900);
    screen.show();
    settle();
    paint(screen);
    std::printf("signed-in start, 10,000 sessions: %.1f ms\n", elapsedMs(timer));
    printPeak("the start");

    // Search keystrokes: three characters typed, then taken back.
    QLineEdit *search = screen.sidebar()->searchField();
    std::vector<double> keystrokes;
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_Backspace, Qt::Key_Backspace,
                              Qt::Key_Backspace}) {
        keystrokes.push_back(untilIdleMs([search, key] { QTest::keyClick(search, key); }));
    }
    std::printf("search keystroke, 10,000 sessions: %.1f ms\n", percentiles(keystrokes).median);
    printPeak("the search");

    // The long conversation opened and painted; the first paint counts from
    // the moment its messages reach the holder, after the store and the server.
    timer.start();
    QElapsedTimer shown;
    bool opened = false;
    // Runs as the messages are in, just before the holder tells the screen.
    h.provider.openSession(big, [&opened, &shown] {
        opened = true;
        shown.start();
    });
    (void)QTest::qWaitFor([&opened] { return opened; }, 60'000);
    settle();
    paint(*screen.messageList());
    std::printf("first paint, 1,000 messages: %.1f ms\n", elapsedMs(shown));
    std::printf("open to first paint, 1,000 messages, store and server included: %.1f ms\n", elapsedMs(timer));
    printPeak("opening 1,000 messages");

    // A question sent in it until its first streamed text is painted.
    const double sent = untilIdleMs([&h] {
        h.provider.sendText(QStringLiteral("今年的运势如何？"));
        h.r.clock.advance(ChatProvider::streamPushIntervalMs);
        h.engine.stream->emitPiece(QStringLiteral("根据"));
    });
    std::printf("send to first push, 1,000 messages: %.1f ms\n", sent);

    // The reply streamed on, each push laid out and painted.
    QString reply;
    while (reply.size() < 20'000) {
        for (const char *part : kReplies)
            reply += QString::fromUtf8(part);
    }
    reply.truncate(20'000);
    std::vector<double> pushes;
    for (qsizetype shown = 200; shown <= reply.size(); shown += 200) {
        h.r.clock.advance(ChatProvider::streamPushIntervalMs);
        const QString piece = reply.mid(shown - 200, 200);
        pushes.push_back(untilIdleMs([&h, &piece] { h.engine.stream->emitPiece(piece); }));
    }
    const Percentiles push = percentiles(pushes);
    std::printf("streamed push median: %.2f ms\n", push.median);
    std::printf("streamed push p95: %.2f ms\n", push.p95);

    h.engine.answer(reply);
    (void)QTest::qWaitFor([&h] { return !h.provider.isSending(); }, 60'000);
    h.r.clock.advance(1000);
    settle();
    paint(screen);
    std::printf("peak memory: %.1f MB\n", peakMegabytes());

    benchBaziCharts(auth, h.r.clock, h.r.clock.now());
    benchTiebanCard();
    return 0;
}
