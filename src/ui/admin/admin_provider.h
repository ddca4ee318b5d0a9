#pragma once

#include "ui/admin/admin_records.h"

#include <QObject>

#include <functional>
#include <optional>

class BackendClient;
struct AdminAnswer;

// The state behind the administrator console: statistics, the user list,
// usage records and configuration values with their totals and paging
// positions. Loading nothing until a page asks; every change of data or of
// the busy flag emits changed().
//
// Each list carries a request generation: an answer to a load that a later
// refresh or filter change has overtaken is dropped. `loading` stays set
// while any load is in flight.
class AdminProvider : public QObject
{
    Q_OBJECT
public:
    // The filters of the user list; none filters nothing.
    struct UserFilter
    {
        std::optional<QString> search;
        std::optional<QString> role;
        std::optional<bool> isActive;
    };

    explicit AdminProvider(BackendClient &backend, QObject *parent = nullptr);

    const std::optional<AdminStats> &stats() const { return stats_; }
    const QList<AdminUser> &users() const { return users_.rows; }
    qint64 usersTotal() const { return users_.total; }
    qint64 usersOffset() const { return users_.offset; }
    const QList<AdminUsageRecord> &usage() const { return usage_.rows; }
    qint64 usageTotal() const { return usage_.total; }
    qint64 usageOffset() const { return usage_.offset; }
    const QList<AdminConfigValue> &configs() const { return configs_; }
    bool loading() const { return inFlight_ > 0; }
    // The one session opened from the console; none while it loads or when
    // its load failed.
    const std::optional<AdminSessionDetail> &sessionDetail() const { return sessionDetail_; }
    bool sessionLoading() const { return sessionLoading_; }
    // The last load of that kind failed (network, server or unreadable).
    bool statsFailed() const { return statsFailed_; }
    bool usersFailed() const { return users_.failed; }
    bool usageFailed() const { return usage_.failed; }
    bool configsFailed() const { return configsFailed_; }
    // The server refused the signed-in account's rights (401 or 403) on the
    // last console request.
    bool accessDenied() const { return accessDenied_; }

    void loadStats();
    // refresh starts a new list; otherwise the next page is appended.
    void loadUsers(const UserFilter &filter, bool refresh = true);
    void loadUsage(bool refresh, const std::optional<QString> &search);
    void loadConfigs();
    // Of two loads in quick succession only the later one's answer is kept.
    void loadSessionDetail(const QString &sessionId);
    void clearSessionDetail();
    // done(true) when the server took the change; the loaded row is
    // patched before done runs.
    void setUserActive(const QString &userId, bool isActive, std::function<void(bool)> done = {});
    void setUserRole(const QString &userId, const QString &role, std::function<void(bool)> done = {});
    void updateConfig(const QString &key, const QString &value, std::function<void(bool)> done = {});

signals:
    void changed();

private:
    template <typename Row>
    struct PagedList
    {
        QList<Row> rows;
        qint64 total = 0;
        qint64 offset = 0;
        quint64 generation = 0;
        bool failed = false;
    };

    template <typename Row, typename Read>
    void loadPage(PagedList<Row> &list, bool refresh, const char *failurePrefix, Read read,
                  const std::function<void(qint64 offset, std::function<void(const AdminAnswer &)>)> &send);
    void started();
    // Ends one load; notes a refusal of rights and notifies.
    void finished(const AdminAnswer &answer);
    void patchUser(const QString &userId, const std::function<void(AdminUser &)> &patch);

    BackendClient &backend_;
    std::optional<AdminStats> stats_;
    PagedList<AdminUser> users_;
    PagedList<AdminUsageRecord> usage_;
    QList<AdminConfigValue> configs_;
    std::optional<AdminSessionDetail> sessionDetail_;
    bool sessionLoading_ = false;
    quint64 sessionGeneration_ = 0;
    quint64 statsGeneration_ = 0;
    quint64 configsGeneration_ = 0;
    int inFlight_ = 0;
    bool statsFailed_ = false;
    bool configsFailed_ = false;
    bool accessDenied_ = false;
};
