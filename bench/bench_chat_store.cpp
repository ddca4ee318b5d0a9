// Times the conversation store on a large history: opening the file and
// listing the sessions with 10,000 sessions and 200,000 messages, saving 500
// messages 10 ms apart and then 10,000 messages one after another; then the
// opening, listing and burst of saves at a tenth of that size, to show how
// the times grow with the data. Then the save of a streamed answer as
// it grows: one row rewritten with its text so far. Last, the sync against
// the fixture server: a merge of 5,000 server conversations into 5,000 local
// ones, the upload of 5,000 unsynced conversations and a sync that deletes
// 10,000 conversations the server deleted, each with the longest time the
// event loop could not answer (the window answers within that). With the
// argument "sync" it times the sync alone.

#include "backend_fixture.h"

#include "core/clock.h"
#include "data/store/chat_database.h"
#include "data/store/chat_sync_service.h"
#include "data/store/record_id.h"
#include "data/store/sql_statement.h"
#include "platform/local_time_zone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

struct Figures
{
    int sessions;
    int messages;
    int saves;
    double openMs;
    double listMs;
    double saveMs;
    double medianSaveMs;
    double slowestPercentSaveMs;  // the 99th percentile
    double longestSaveMs;
    double longestPacedSaveMs;  // saves as the application makes them, far apart
    double answerSaveMs;  // one save of a growing streamed answer
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs a prepared insert of a session created and last updated at `time`.
void insertSession(QSqlQuery &insert, const QString &id, const QString &title, qint64 time)
{
    insert.addBindValue(id);
    insert.addBindValue(title);
    insert.addBindValue(time);
    insert.addBindValue(time);
    insert.exec();
}

// Fills the file in one transaction; returns the session ids.
QStringList fill(ChatDatabase &store, int sessions, int messagesPerSession)
{
    const QSqlDatabase db = store.openDatabase();
    QStringList ids;
    SqlTransaction transaction(db);
    {
        QSqlQuery session(db);
        session.prepare("INSERT INTO chat_sessions (id, title, created_at, updated_at, is_pinned, is_synced) "
                        "VALUES (?, ?, ?, ?, 0, 1)");
        QSqlQuery message(db);
        message.prepare("INSERT INTO chat_messages (id, session_id, role, content, created_at, metadata, is_synced) "
                        "VALUES (?, ?, ?, ?, ?, ?, 1)");
        const qint64 base = 1'700'000'000'000;
        for (int s = 0; s < sessions; ++s) {
            const QString id = newRecordId();
            ids << id;
            insertSession(session, id, QStringLiteral("对话 %1").arg(s), base + s * 60'000LL);
            for (int m = 0; m < messagesPerSession; ++m) {
                message.addBindValue(newRecordId());
                message.addBindValue(id);
                message.addBindValue(m % 2 ? "assistant" : "user");
                message.addBindValue(QStringLiteral("第 %1 条消息，内容长度适中，用来模拟一轮真实的问答。").arg(m));
                message.addBindValue(base + s * 60'000LL + m * 1000);
                message.addBindValue(m % 2 ? QVariant(R"({"token_usage":{"total_tokens":321}})") : QVariant());
                message.exec();
            }
        }
    }
    transaction.commit();
    return ids;
}

Figures measure(int sessions, int messagesPerSession, int saves, int pacedSaves)
{
    QTemporaryDir dir;
    RealClock clock;
    QStringList ids;
    {
        ChatDatabase store(clock, dir.path());
        ids = fill(store, sessions, messagesPerSession);
    }
    // The first open after the fill builds the listing's index, as the first
    // start after an update does; the figures are those of later starts.
    {
        ChatDatabase store(clock, dir.path());
        store.openDatabase();
    }
    Figures figures{sessions, sessions * messagesPerSession, saves, 0, 0, 0, 0, 0, 0, 0, 0};
    ChatDatabase store(clock, dir.path());
    QElapsedTimer timer;
    timer.start();
    store.openDatabase();
    figures.openMs = elapsedMs(timer);
    timer.restart();
    const qsizetype listed = store.listSessions().size();
    figures.listMs = elapsedMs(timer);
    if (listed != sessions)
        std::fprintf(stderr, "listed %lld of %d sessions\n", static_cast<long long>(listed), sessions);

    const auto save = [&](int i) {
        const ChatMessage message{.id = newRecordId(),
                                  .role = i % 2 ? MessageRole::assistant : MessageRole::user,
                                  .content = QStringLiteral("新消息 %1").arg(i),
                                  .sessionId = ids.at(i % ids.size())};
        QElapsedTimer one;
        one.start();
        store.saveMessage(message);
        return elapsedMs(one);
    };
    // The application saves a streaming answer at most once a second; saves
    // 10 ms apart, over several of the checkpoint thread's looks, stand for
    // ordinary use. The burst below shows the store's own cost per save.
    for (int i = 0; i < pacedSaves; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        figures.longestPacedSaveMs = std::max(figures.longestPacedSaveMs, save(i));
    }
    std::vector<double> each;
    each.reserve(saves);
    timer.restart();
    for (int i = 0; i < saves; ++i)
        each.push_back(save(i));
    figures.saveMs = elapsedMs(timer);
    std::sort(each.begin(), each.end());
    figures.medianSaveMs = each.at(each.size() / 2);
    figures.slowestPercentSaveMs = each.at(each.size() * 99 / 100);
    figures.longestSaveMs = each.back();

    constexpr int answerSaves = 200;
    Json metadata = Json::parse(R"({"charts": [{"type": "bazi", "data": {"pillars": ["甲子", "乙丑", "丙寅", "丁卯"]}}]})");
    metadata[failureReplyKey] = false;
    metadata[runningReplyKey] = true;
    ChatMessage answer{.id = newRecordId(), .role = MessageRole::assistant, .sessionId = ids.first(),
                       .metadata = metadata};
    timer.restart();
    for (int i = 0; i < answerSaves; ++i) {
        answer.content += QStringLiteral("命盘显示日主偏弱，宜以印星生身，流年逢水则吉。");
        store.saveMessage(answer);
    }
    figures.answerSaveMs = elapsedMs(timer) / answerSaves;
    return figures;
}

struct SyncFigures
{
    double totalMs;
    double longestStallMs;
};

// Runs an operation of the sync service to its end while a zero timer
// measures the longest gap between two turns of the event loop.
template <typename Start>
SyncFigures timeSync(Start start)
{
    QElapsedTimer total;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, elapsedMs(sinceTick));
        sinceTick.restart();
    });
    bool done = false;
    total.start();
    sinceTick.start();
    ticker.start(0);
    start([&done] { done = true; });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = std::max(longest, elapsedMs(sinceTick));
    return {elapsedMs(total), longest};
}

// The longest gap between two turns of an idle event loop over durationMs:
// what the machine itself costs the window, for comparison.
double idleStallMs(double durationMs)
{
    return timeSync([durationMs](auto finished) { QTimer::singleShot(int(durationMs), finished); }).longestStallMs;
}

std::string isoOf(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// The fixture server, a signed-in client and a store of `sessions`
// conversations, each with one message when asked, synced or not; `listed`
// is the server's list of the same conversations at the same times.
struct SyncBench
{
    BackendFixture f;
    RealClock clock;
    ChatDatabase store{clock, f.dir.path()};
    ChatSyncService sync{f.backend, store, clock};
    Json listed = Json::array();

    SyncBench(int sessions, bool withMessages, bool synced = false)
    {
        addCannedRoutes(f.server);
        // The client's own costs, without the fixture's slow compression.
        f.server.setCompression(false);
        f.backend.setToken(QStringLiteral("bench"));
        const QSqlDatabase db = store.openDatabase();
        SqlTransaction transaction(db);
        QSqlQuery session(db);
        session.prepare(QStringLiteral("INSERT INTO chat_sessions (id, title, created_at, updated_at, is_pinned, "
                                       "is_synced) VALUES (?, ?, ?, ?, 0, %1)")
                            .arg(synced ? 1 : 0));
        QSqlQuery message(db);
        message.prepare(QStringLiteral("INSERT INTO chat_messages (id, session_id, role, content, created_at, "
                                       "is_synced) VALUES (?, ?, 'user', ?, ?, %1)")
                            .arg(synced ? 1 : 0));
        const qint64 base = 1'700'000'000'000;
        for (int s = 0; s < sessions; ++s) {
            const QString id = QStringLiteral("session-%1").arg(s);
            const qint64 time = base + s * 60'000LL;
            insertSession(session, id, QStringLiteral("对话 %1").arg(s), time);
            if (withMessages) {
                message.addBindValue(id + QStringLiteral("-m"));
                message.addBindValue(id);
                message.addBindValue(QStringLiteral("离线写下的问题"));
                message.addBindValue(time);
                message.exec();
            }
            listed.push_back({{"id", id.toStdString()}, {"title", "对话"}, {"created_at", isoOf(time)},
                              {"updated_at", isoOf(time)}, {"is_pinned", false}});
        }
        transaction.commit();
    }
};

// The server holds the same conversations at the same times: the merge
// marks every one synced.
SyncFigures measureMerge(int sessions)
{
    SyncBench bench(sessions, false);
    bench.f.server.routeJson("GET", "/api/v1/sessions", bench.listed);
    const SyncFigures figures = timeSync([&](auto done) { bench.sync.loadAndMerge(done); });
    if (!bench.store.unsyncedSessions().isEmpty())
        std::fprintf(stderr, "the merge left sessions unsynced\n");
    return figures;
}

// The server holds none of them: every session and message goes up.
SyncFigures measureUpload(int sessions)
{
    SyncBench bench(sessions, true);
    bool online = false;
    bench.sync.checkOnline([&online](bool healthy) { online = healthy; });
    while (!online)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const SyncFigures figures = timeSync([&](auto done) { bench.sync.backgroundSync(done); });
    if (!bench.store.unsyncedSessions().isEmpty() || !bench.store.unsyncedMessages().isEmpty())
        std::fprintf(stderr, "the upload left rows unsynced\n");
    return figures;
}

// The server lists one of the synced conversations and has deleted the
// others: the sync deletes them locally, with their messages.
SyncFigures measureDeletion(int deleted)
{
    SyncBench bench(deleted + 1, true, true);
    bench.f.server.routeJson("GET", "/api/v1/sessions", Json::array({bench.listed.back()}));
    const SyncFigures figures = timeSync([&](auto done) { bench.sync.loadAndMerge(done); });
    if (bench.store.listSessions().size() != 1)
        std::fprintf(stderr, "the sync left %lld sessions\n", static_cast<long long>(bench.store.listSessions().size()));
    return figures;
}

QByteArray countText(int n)
{
    return QLocale(QLocale::English).toString(n).toUtf8();
}

void print(const Figures &f)
{
    const QByteArray sessions = countText(f.sessions);
    const QByteArray messages = countText(f.messages);
    std::printf("open, %s sessions with %s messages: %.1f ms\n", sessions.data(), messages.data(), f.openMs);
    std::printf("listing %s sessions with %s messages: %.1f ms\n", sessions.data(), messages.data(), f.listMs);
    std::printf("one message save, %s sessions, median: %.3f ms\n", sessions.data(), f.medianSaveMs);
    std::printf("one message save, %s sessions, 99th percentile: %.3f ms\n", sessions.data(), f.slowestPercentSaveMs);
    std::printf("one message save, %s sessions, longest: %.3f ms\n", sessions.data(), f.longestSaveMs);
    std::printf("%s message saves, %s sessions: %.1f ms\n", countText(f.saves).data(), sessions.data(), f.saveMs);
}

}  // namespace

int main(int argc, char **argv)
{
    // As the application does: times convert to local time without a
    // file-system call each.
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // "sync" runs the sync figures alone.
    if (app.arguments().value(1) != QLatin1String("sync")) {
        const Figures tenth = measure(1'000, 20, 1'000, 0);
        print(tenth);
        const Figures full = measure(10'000, 20, 10'000, 500);
        print(full);
        std::printf("one message save every 10 ms, 10,000 sessions, longest: %.3f ms\n", full.longestPacedSaveMs);
        std::printf("streamed answer save: %.3f ms\n", full.answerSaveMs);
        std::printf("growth for 10x the data, open and listing: x%.1f\n",
                    (full.openMs + full.listMs) / (tenth.openMs + tenth.listMs));
        std::printf("growth for 10x the data, time per save: x%.1f\n",
                    (full.saveMs / full.saves) / (tenth.saveMs / tenth.saves));
    }
    const SyncFigures merge = measureMerge(5'000);
    std::printf("merge of 5,000 server conversations into 5,000 local ones: %.1f ms\n", merge.totalMs);
    std::printf("merge of 5,000 server conversations into 5,000 local ones, window answering within: %.1f ms\n",
                merge.longestStallMs);
    const SyncFigures upload = measureUpload(5'000);
    std::printf("upload of 5,000 unsynced conversations (and a message each): %.1f ms\n", upload.totalMs);
    std::printf("upload of 5,000 unsynced conversations, rate: %.0f rows per second\n",
                10'000 / (upload.totalMs / 1000));
    std::printf("upload of 5,000 unsynced conversations, window answering within: %.1f ms\n",
                upload.longestStallMs);
    std::printf("idle event loop for as long as the upload, window answering within: %.1f ms\n",
                idleStallMs(upload.totalMs));
    const SyncFigures deletion = measureDeletion(10'000);
    std::printf("deleting 10,000 sessions in one sync: %.1f ms\n", deletion.totalMs);
    std::printf("deleting 10,000 sessions in one sync, window answering within: %.1f ms\n",
                deletion.longestStallMs);
    return 0;
}
