/*
 * Turns the server's JSON answer into an UpdateCheckResult. The type of every known key is checked
 * while its value is read into locals, and only after all of them pass does has_update decide
 * between an offer and none.
 */
#include "update/update_info.h"

namespace {

bool absent(const Json &answer, const char *key)
{
    // contains() has to come first, because at() on a missing key throws.
    return !answer.contains(key) || answer.at(key).is_null();
}

// False when the key holds a value of another type; `value` keeps its default
// when the key is absent or null.
bool readText(const Json &answer, const char *key, QString &value)
{
    if (absent(answer, key))
        return true;
    if (!answer.at(key).is_string())
        return false;
    value = QString::fromStdString(answer.at(key).get<std::string>());
    return true;
}

bool readFlag(const Json &answer, const char *key, bool &value)
{
    if (absent(answer, key))
        return true;
    if (!answer.at(key).is_boolean())
        return false;
    value = answer.at(key).get<bool>();
    return true;
}

}  // namespace

UpdateCheckResult updateCheckFromJson(const Json &answer)
{
    if (!answer.is_object())
        return {std::nullopt, true};
    UpdateInfo info;
    bool hasUpdate = false;
    QString minRequiredVersion;
    // The chain stops at the first key of a wrong type and may leave info half filled, but info is
    // only handed out when the whole chain passed.
    const bool valid = readFlag(answer, "has_update", hasUpdate) &&
                       readText(answer, "latest_version", info.latestVersion) &&
                       readText(answer, "download_url", info.downloadUrl) &&
                       readText(answer, "changelog", info.changelog) &&
                       readFlag(answer, "force_update", info.forceUpdate) &&
                       readText(answer, "min_required_version", minRequiredVersion) &&
                       readText(answer, "sha256", info.sha256) &&
                       (absent(answer, "latest_build") || answer.at("latest_build").is_number_integer());
    if (!valid)
        return {std::nullopt, true};
    // Asked after the validity check, so has_update false beside a changelog of 5 is a failed
    // check, not "none".
    if (!hasUpdate)
        return {};
    return {info, false};
}
