#include "ui/admin/admin_provider.h"

#include "core/log.h"
#include "services/backend/backend_client.h"
#include "ui/daily/record_fields.h"

namespace {

void debugFailure(const char *prefix, const char *what)
{
    qCDebug(lcOrvessa).noquote() << QString::fromUtf8(prefix) + QString::fromUtf8(what);
}

// Hands a granted answer's JSON to `read`; false when the answer was
// refused or did not read.
template <typename Read>
bool readAnswer(const AdminAnswer &answer, const char *failurePrefix, Read read)
{
    if (!answer.ok)
        return false;
    try {
        read(answer.json);
        return true;
    } catch (const UnreadableRecord &error) {
        debugFailure(failurePrefix, error.what());
        return false;
    }
}

}  // namespace

AdminProvider::AdminProvider(BackendClient &backend, QObject *parent) : QObject(parent), backend_(backend) {}

void AdminProvider::started()
{
    ++inFlight_;
    emit changed();
}

void AdminProvider::finished(const AdminAnswer &answer)
{
    --inFlight_;
    if (answer.denied)
        accessDenied_ = true;
    else if (answer.ok)
        accessDenied_ = false;
    emit changed();
}

void AdminProvider::loadStats()
{
    const quint64 generation = ++statsGeneration_;
    started();
    backend_.getAdminStats(this, [this, generation](const AdminAnswer &answer) {
        if (generation == statsGeneration_)
            statsFailed_ =
                !readAnswer(answer, "加载统计失败: ", [this](const Json &json) { stats_ = readAdminStats(json); });
        finished(answer);
    });
}

template <typename Row, typename Read>
void AdminProvider::loadPage(PagedList<Row> &list, bool refresh, const char *failurePrefix, Read read,
                             const std::function<void(qint64, std::function<void(const AdminAnswer &)>)> &send)
{
    if (refresh) {
        ++list.generation;
        list.offset = 0;
        list.rows.clear();
    }
    const quint64 generation = list.generation;
    started();
    send(list.offset, [this, &list, refresh, generation, failurePrefix, read](const AdminAnswer &answer) {
        // An answer for a list that a later refresh has replaced is dropped.
        if (generation == list.generation) {
            list.failed = !readAnswer(answer, failurePrefix, [&list, refresh, read](const Json &json) {
                list.total = readPageTotal(json);
                QList<Row> rows = read(json);
                list.offset += rows.size();
                if (refresh)
                    list.rows = std::move(rows);
                else
                    list.rows.append(rows);
            });
        }
        finished(answer);
    });
}

void AdminProvider::loadUsers(const UserFilter &filter, bool refresh)
{
    loadPage(users_, refresh, "加载用户列表失败: ", readAdminUsers,
             [this, filter](qint64 offset, std::function<void(const AdminAnswer &)> done) {
                 backend_.getAdminUsers(filter.isActive, offset, filter.role, filter.search, this, std::move(done));
             });
}

void AdminProvider::loadUsage(bool refresh, const std::optional<QString> &search)
{
    loadPage(usage_, refresh, "加载用量数据失败: ", readAdminUsage,
             [this, search](qint64 offset, std::function<void(const AdminAnswer &)> done) {
                 backend_.getAdminUsage(offset, search, this, std::move(done));
             });
}

void AdminProvider::loadConfigs()
{
    const quint64 generation = ++configsGeneration_;
    started();
    backend_.getAdminConfigs(this, [this, generation](const AdminAnswer &answer) {
        if (generation == configsGeneration_) {
            configs_.clear();
            configsFailed_ = !readAnswer(answer, "加载配置失败: ",
                                         [this](const Json &json) { configs_ = readAdminConfigs(json); });
        }
        finished(answer);
    });
}

void AdminProvider::loadSessionDetail(const QString &sessionId)
{
    const quint64 generation = ++sessionGeneration_;
    sessionLoading_ = true;
    sessionDetail_.reset();
    emit changed();
    backend_.getAdminSessionMessages(sessionId, this, [this, generation](const AdminAnswer &answer) {
        // An answer for a session asked before the latest one is dropped.
        if (generation != sessionGeneration_)
            return;
        readAnswer(answer, "加载对话失败: ",
                   [this](const Json &json) { sessionDetail_ = readAdminSessionDetail(json); });
        sessionLoading_ = false;
        emit changed();
    });
}

void AdminProvider::clearSessionDetail()
{
    sessionDetail_.reset();
    emit changed();
}

void AdminProvider::patchUser(const QString &userId, const std::function<void(AdminUser &)> &patch)
{
    for (AdminUser &user : users_.rows) {
        if (user.id == userId) {
            patch(user);
            emit changed();
            return;
        }
    }
}

void AdminProvider::setUserActive(const QString &userId, bool isActive, std::function<void(bool)> done)
{
    backend_.setAdminUserActive(userId, isActive, this,
                                [this, userId, isActive, done = std::move(done)](const AdminAnswer &answer) {
                                    if (answer.ok)
                                        patchUser(userId, [isActive](AdminUser &user) { user.isActive = isActive; });
                                    if (done)
                                        done(answer.ok);
                                });
}

void AdminProvider::setUserRole(const QString &userId, const QString &role, std::function<void(bool)> done)
{
    backend_.setAdminUserRole(userId, role, this,
                              [this, userId, role, done = std::move(done)](const AdminAnswer &answer) {
                                  if (answer.ok)
                                      patchUser(userId, [&role](AdminUser &user) { user.role = role; });
                                  if (done)
                                      done(answer.ok);
                              });
}

void AdminProvider::updateConfig(const QString &key, const QString &value, std::function<void(bool)> done)
{
    backend_.updateAdminConfig(key, value, this, [this, key, value, done = std::move(done)](const AdminAnswer &answer) {
        if (answer.ok) {
            for (AdminConfigValue &config : configs_) {
                if (config.key == key) {
                    config.value = value;
                    emit changed();
                    break;
                }
            }
        }
        if (done)
            done(answer.ok);
    });
}
