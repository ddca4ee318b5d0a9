/*
 * Loads the region list from the Qt resource and caches both its text and its decoded form.
 */
#include "tools/region_data.h"

#include <QFile>

#include <optional>
#include <stdexcept>

QString loadRegionAssetText()
{
    static std::optional<QString> cached;
    if (!cached) {
        QFile file(QStringLiteral(":/assets/region.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("assets/region.json: " + json::toStd(file.errorString()));
        // Stored only after a successful read, so a failed call leaves the cache empty and the
        // next call tries again.
        cached = QString::fromUtf8(file.readAll());
    }
    return *cached;
}

const Json &loadRegionData()
{
    static std::optional<Json> regions;
    if (!regions) {
        auto decoded = json::parse(loadRegionAssetText().toUtf8());
        if (!decoded || !decoded->is_array())
            throw std::runtime_error("assets/region.json is not a JSON list");
        regions = std::move(decoded);
    }
    return *regions;
}
