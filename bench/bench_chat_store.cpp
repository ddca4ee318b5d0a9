// Times the conversation store on a large history: opening the file and
// listing the sessions with 10,000 sessions and 200,000 messages, and saving
// 10,000 messages one by one; then the same at a tenth of that size, to show
// how the times grow with the data. Last, the save of a streamed answer as
// it grows: one row rewritten with its text so far.

#include "core/clock.h"
#include "data/store/chat_database.h"
#include "data/store/record_id.h"
#include "data/store/sql_statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Figures
{
    int sessions;
    int messages;
    int saves;
    double openMs;
    double listMs;
    double saveMs;
    double answerSaveMs;  // one save of a growing streamed answer
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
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
            session.addBindValue(id);
            session.addBindValue(QStringLiteral("对话 %1").arg(s));
            session.addBindValue(base + s * 60'000LL);
            session.addBindValue(base + s * 60'000LL);
            session.exec();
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

Figures measure(int sessions, int messagesPerSession, int saves)
{
    QTemporaryDir dir;
    RealClock clock;
    QStringList ids;
    {
        ChatDatabase store(clock, dir.path());
        ids = fill(store, sessions, messagesPerSession);
    }
    Figures figures{sessions, sessions * messagesPerSession, saves, 0, 0, 0, 0};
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

    timer.restart();
    for (int i = 0; i < saves; ++i) {
        store.saveMessage({.id = newRecordId(),
                           .role = i % 2 ? MessageRole::assistant : MessageRole::user,
                           .content = QStringLiteral("新消息 %1").arg(i),
                           .sessionId = ids.at(i % ids.size())});
    }
    figures.saveMs = elapsedMs(timer);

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

void print(const Figures &f)
{
    std::printf("%8d sessions %8d messages: open %8.1f ms, list %8.1f ms, %6d saves %9.1f ms (%.3f ms each)\n",
                f.sessions, f.messages, f.openMs, f.listMs, f.saves, f.saveMs, f.saveMs / f.saves);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Figures tenth = measure(1'000, 20, 1'000);
    print(tenth);
    const Figures full = measure(10'000, 20, 10'000);
    print(full);
    std::printf("streamed answer save: %.3f ms\n", full.answerSaveMs);
    std::printf("growth for 10x the data: open+list x%.1f, time per save x%.1f\n",
                (full.openMs + full.listMs) / (tenth.openMs + tenth.listMs),
                (full.saveMs / full.saves) / (tenth.saveMs / tenth.saves));
    return 0;
}
