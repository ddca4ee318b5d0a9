/*
 * Keeps a list of ids as one JSON array of strings under a single preferences key. Nothing is
 * cached here: lookups and changes start from ids(), and a change writes the whole list back
 * through store().
 */
#include "data/store/pending_deletions.h"

#include "core/json.h"
#include "services/backend/backend_client.h"

namespace {

const QString key = QStringLiteral("pending_session_deletions");

}  // namespace

PendingDeletions::PendingDeletions(BackendClient &backend) : backend_(backend) {}

QStringList PendingDeletions::ids() const
{
    const std::optional<QString> text = backend_.prefsGetString(key);
    const std::optional<Json> list = text ? json::parse(text->toUtf8()) : std::nullopt;
    QStringList ids;
    if (list && list->is_array()) {
        for (const Json &id : *list) {
            // Entries that are not strings are skipped, and the next store() drops them; text that
            // is not a JSON array reads as an empty list.
            if (id.is_string())
                ids << json::toQString(id.get<std::string>());
        }
    }
    return ids;
}

bool PendingDeletions::contains(const QString &id) const
{
    return ids().contains(id);
}

void PendingDeletions::add(const QString &id)
{
    QStringList current = ids();
    if (!current.contains(id))
        store(current << id);
}

void PendingDeletions::remove(const QString &id)
{
    QStringList current = ids();
    // Writes only when something was removed.
    if (current.removeAll(id) > 0)
        store(current);
}

void PendingDeletions::clear()
{
    backend_.prefsRemove(key);
}

void PendingDeletions::store(const QStringList &ids)
{
    // Removing the last id deletes the key instead of leaving an empty array.
    if (ids.isEmpty())
        return clear();
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(json::toStd(id));
    backend_.prefsSetString(key, QString::fromUtf8(json::toBytes(list)));
}
