#include "data/store/wal_checkpointer.h"

#include "core/log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace {

constexpr int lookIntervalMs = 1000;

// Lives on the checkpoint thread, which opens, uses and closes its connection.
class Checkpointer : public QObject
{
public:
    explicit Checkpointer(const QString &databasePath)
        : databasePath_(databasePath), walPath_(databasePath + QStringLiteral("-wal")),
          connectionName_(QStringLiteral("vantorel-checkpoint:") + databasePath)
    {
    }

    ~Checkpointer() override
    {
        if (!db_.isValid())
            return;
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }

    void start()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Checkpointer::look);
        timer->start(lookIntervalMs);
    }

private:
    // The log's size and time of its last write; the log changes with every commit.
    struct LogStamp
    {
        qint64 size = -1;
        QDateTime written;
        bool operator==(const LogStamp &) const = default;
    };

    void look()
    {
        const QFileInfo log(walPath_);
        const LogStamp stamp{log.exists() ? log.size() : -1, log.lastModified()};
        if (stamp == copied_ || stamp.size <= 0)
            return;
        if (checkpoint())
            copied_ = stamp;
    }

    // True when the whole log was copied; a log that readers still use is
    // copied in part and tried again at the next look.
    bool checkpoint()
    {
        if (!db_.isValid()) {
            db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
            db_.setDatabaseName(databasePath_);
        }
        if (!db_.isOpen() && !db_.open()) {
            warnOnce(db_.lastError().text());
            return false;
        }
        QSqlQuery query(db_);
        if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !query.next()) {
            warnOnce(query.lastError().text());
            return false;
        }
        const bool busy = query.value(0).toInt() != 0;
        const bool whole = query.value(1).toInt() == query.value(2).toInt();
        return !busy && whole;
    }

    void warnOnce(const QString &error)
    {
        if (warned_)
            return;
        warned_ = true;
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] 后台写回 WAL 日志失败: %1").arg(error));
    }

    QString databasePath_;
    QString walPath_;
    QString connectionName_;
    QSqlDatabase db_;
    LogStamp copied_;
    bool warned_ = false;
};

}  // namespace

WalCheckpointer::WalCheckpointer(const QString &databasePath)
{
    thread_.setObjectName(QStringLiteral("wal-checkpoint"));
    auto *checkpointer = new Checkpointer(databasePath);
    checkpointer->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::started, checkpointer, &Checkpointer::start);
    QObject::connect(&thread_, &QThread::finished, checkpointer, &QObject::deleteLater);
    thread_.start();
}

WalCheckpointer::~WalCheckpointer()
{
    thread_.quit();
    thread_.wait();
}
