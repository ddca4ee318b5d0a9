#include "data/store/wal_checkpointer.h"

#include "core/log.h"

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
        : databasePath_(databasePath), connectionName_(QStringLiteral("vantorel-checkpoint:") + databasePath)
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
    // Copies what the log holds beyond the file; with nothing new, it reads
    // the log's index and writes nothing. A log that readers still use is
    // copied in part and the rest at the next look.
    void look()
    {
        if (!db_.isValid()) {
            db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
            db_.setDatabaseName(databasePath_);
        }
        if (!db_.isOpen()) {
            // Opening creates a missing file: one removed or moved away since
            // the store opened it is not made anew, empty, in its place.
            if (!QFileInfo::exists(databasePath_))
                return warnOnce(QStringLiteral("%1 no longer exists").arg(databasePath_));
            if (!db_.open())
                return warnOnce(db_.lastError().text());
        }
        QSqlQuery query(db_);
        if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
            warnOnce(query.lastError().text());
    }

    void warnOnce(const QString &error)
    {
        if (warned_)
            return;
        warned_ = true;
        logline::warn(QStringLiteral("⚠️ [ChatDatabase] 后台写回 WAL 日志失败: %1").arg(error));
    }

    QString databasePath_;
    QString connectionName_;
    QSqlDatabase db_;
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
