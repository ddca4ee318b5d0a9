// Canned administration of the referral programme: referrers with their own
// terms (or none, so the defaults apply) and payout requests of every status,
// with the changes the console makes. Only an administrator's token is served.
#include "canned_routes.h"

#include "fixture_server.h"

#include <QDateTime>
#include <QString>
#include <QUrlQuery>

#include <memory>
#include <mutex>

namespace {

// State shared by the routes below. The mutex is held while the arrays are read or changed, and
// for as long as a pointer from byId is in use.
struct AffiliateData
{
    std::mutex mutex;
    Json referrers = Json::array();
    Json payouts = Json::array();
};

// A UTC time in ISO form with a trailing "Z". The sample payouts call this once, when the data is
// filled, so they age while the server keeps running.
std::string hoursAgo(int hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(-hours * 3600).toString(Qt::ISODate).toStdString();
}

void fill(AffiliateData &data)
{
    // The records differ in shape on purpose of coverage: ar-2 has a null phone, ar-4 has no phone
    // or email key. Code that reads them has to treat null and missing alike. Amounts are whole
    // cents, so 12'345 is 123.45, while percentages may have fractions, as 12.5 does.
    data.referrers = Json::array({
        {{"id", "ar-1"}, {"username", "lin_xiaoyu"}, {"phone", "13912345678"}, {"email", "lin@example.com"},
         {"referral_code", "ORV1K7"}, {"commission_enabled", true}, {"commission_percent", 30},
         {"custom_referrer_paid_pct", 15}, {"lifetime_cents", 12'345}, {"paid_cents", 4'500}},
        {{"id", "ar-2"}, {"username", "alex.w"}, {"phone", nullptr}, {"email", "alex@example.com"},
         {"referral_code", "ORV2K7"}, {"commission_enabled", true}, {"commission_percent", 12.5},
         {"custom_referrer_paid_pct", nullptr}, {"lifetime_cents", 41'250}, {"paid_cents", 24'800}},
        {{"id", "ar-3"}, {"username", "chen_m"}, {"phone", "13800000003"}, {"referral_code", "ORV3K7"},
         {"commission_enabled", false}, {"lifetime_cents", 0}},
        {{"id", "ar-4"}, {"username", "wang5"}, {"commission_enabled", false}, {"lifetime_cents", 990},
         {"paid_cents", 0}},
        {{"id", "ar-5"}, {"username", "zhao.l"}, {"email", "zhao.vip@example.com"}, {"referral_code", "ORV5K7"},
         {"commission_enabled", true}, {"commission_percent", 25}, {"custom_referrer_paid_pct", 20},
         {"lifetime_cents", 880'000}, {"paid_cents", 600'000}},
        {{"id", "ar-6"}, {"username", "sun_q"}, {"phone", "13700000006"}, {"referral_code", "ORV6K7"},
         {"commission_enabled", false}, {"custom_referrer_paid_pct", 5}, {"lifetime_cents", 2'000},
         {"paid_cents", 2'000}},
    });
    // A null name leaves the key out, as for po-3, but a null request time is stored as null, as
    // for po-8.
    const auto payout = [&data](const std::string &id, int cents, const char *method, const char *account,
                                const Json &name, const char *status, const Json &requestedAt) {
        Json entry = {{"id", id}, {"amount_cents", cents}, {"method", method}, {"account", account}};
        if (!name.is_null())
            entry["referrer_username"] = name;
        entry["status"] = status;
        entry["requested_at"] = requestedAt;
        data.payouts.push_back(entry);
    };
    payout("po-1", 5'000, "wechat", "wx_lin_xiaoyu", "lin_xiaoyu", "requested", hoursAgo(3));
    payout("po-2", 12'850, "bank", "6222 0210 0102 3456", "alex.w", "requested", hoursAgo(20));
    payout("po-3", 1'000, "wechat", "zhao_l_88", nullptr, "requested", "2025-03-07T01:05:00");
    payout("po-4", 30'000, "bank", "6217 0000 1111 2222", "zhao.l", "requested", hoursAgo(50));
    payout("po-5", 24'800, "bank", "6222 0210 0102 3456", "alex.w", "paid", hoursAgo(24 * 30));
    payout("po-6", 4'500, "wechat", "wx_lin_xiaoyu", "lin_xiaoyu", "paid", hoursAgo(24 * 12));
    payout("po-7", 2'000, "wechat", "sunq", "sun_q", "paid", hoursAgo(24 * 40));
    payout("po-8", 1'990, "bank", "6217 9999", "chen_m", "rejected", nullptr);
}

// Looks the key up with find because some referrers have no email, where at() would throw. A
// missing or null value does not match.
bool contains(const Json &entry, const char *key, const QString &needle)
{
    const auto value = entry.find(key);
    return value != entry.end() && value->is_string() &&
           QString::fromStdString(value->get<std::string>()).contains(needle, Qt::CaseInsensitive);
}

bool validRatio(const Json &value)
{
    return value.is_null() || (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 100);
}

// The body's keys applied to the referrer; false when a key or value is not
// one the server takes.
bool applyUpdate(Json &referrer, const Json &body)
{
    // An empty object is refused too, so a successful update has named at least one key.
    if (!body.is_object() || body.empty())
        return false;
    // Everything is checked before anything is written. With {"commission_percent": 30, "id": "x"}
    // the second key is refused and the percentage keeps its old value.
    for (const auto &[key, value] : body.items()) {
        // The switch has to be a real boolean and cannot be null, so only the two percentages can
        // be erased below.
        const bool valid = key == "commission_enabled" ? value.is_boolean()
                           : key == "commission_percent" || key == "custom_referrer_paid_pct" ? validRatio(value)
                                                                                              : false;
        if (!valid)
            return false;
    }
    for (const auto &[key, value] : body.items()) {
        // Null removes the key instead of storing null, which leaves the referrer without a term
        // of their own, so the default applies.
        if (value.is_null())
            referrer.erase(key);
        else
            referrer[key] = value;
    }
    return true;
}

// The pointer leads into the list, so that the caller can change the entry in place; nullptr means
// there is no such id.
Json *byId(Json &list, const std::string &id)
{
    for (Json &entry : list) {
        if (entry.at("id") == id)
            return &entry;
    }
    return nullptr;
}

}  // namespace

void addAffiliateAdminRoutes(FixtureServer &server, CallerLookup caller)
{
    auto data = std::make_shared<AffiliateData>();
    fill(*data);

    routeForAdmin(server, caller, "GET", "/api/v1/affiliate/admin/affiliate-users",
                  [data](const RecordedRequest &request) {
                      const QString search = QString::fromStdString(request.queryValue("search"));
                      const bool onlyEnabled = request.queryValue("only_enabled") == "true";
                      std::lock_guard lock(data->mutex);
                      Json items = Json::array();
                      for (const Json &referrer : data->referrers) {
                          // A referrer without the switch counts as disabled. On the starting
                          // data, "only_enabled=true" leaves ar-1, ar-2 and ar-5. There is no
                          // paging, so the total equals the number of items returned.
                          if (onlyEnabled && !referrer.value("commission_enabled", false))
                              continue;
                          if (!search.isEmpty() && !contains(referrer, "username", search) &&
                              !contains(referrer, "email", search))
                              continue;
                          items.push_back(referrer);
                      }
                      return FixtureResponse::json({{"items", items}, {"total", items.size()}});
                  });
    routeForAdmin(server, caller, "PUT", "/api/v1/affiliate/admin/affiliate-users/[^/]+",
                  [data](const RecordedRequest &request) {
                      std::lock_guard lock(data->mutex);
                      Json *referrer =
                          byId(data->referrers, request.segmentAfter("/api/v1/affiliate/admin/affiliate-users/"));
                      if (!referrer)
                          return FixtureResponse::json({{"detail", "用户不存在"}}, 404);
                      // The update works on a copy that replaces the stored referrer only once it
                      // has been accepted, so a refused request changes nothing.
                      Json changed = *referrer;
                      if (!applyUpdate(changed, request.json()))
                          return FixtureResponse::json({{"detail", "参数无效"}}, 422);
                      *referrer = changed;
                      return FixtureResponse::json(changed);
                  });
    routeForAdmin(server, caller, "GET", "/api/v1/affiliate/admin/payouts", [data](const RecordedRequest &request) {
        const std::string status = request.queryValue("status_filter");
        // Tells an absent filter from an empty one: without "status_filter" each payout is listed,
        // while "status_filter=" matches no status and gives an empty list.
        const bool filtered = QUrlQuery(QString::fromStdString(request.query)).hasQueryItem(QStringLiteral("status_filter"));
        std::lock_guard lock(data->mutex);
        Json items = Json::array();
        for (const Json &payout : data->payouts) {
            if (!filtered || payout.at("status") == status)
                items.push_back(payout);
        }
        return FixtureResponse::json({{"items", items}, {"total", items.size()}});
    });
    routeForAdmin(server, caller, "POST", "/api/v1/affiliate/admin/payouts/[^/]+/mark-paid",
                  [data](const RecordedRequest &request) {
                      std::lock_guard lock(data->mutex);
                      Json *payout = byId(data->payouts, request.segmentAfter("/api/v1/affiliate/admin/payouts/"));
                      if (!payout)
                          return FixtureResponse::json({{"detail", "提现申请不存在"}}, 404);
                      // The check and the change happen under one lock, so of two simultaneous
                      // requests for po-1 one succeeds and the other gets 409. Paid and rejected
                      // payouts are refused alike.
                      if (payout->at("status") != "requested")
                          return FixtureResponse::json({{"detail", "该提现申请不是待转账状态"}}, 409);
                      (*payout)["status"] = "paid";
                      (*payout)["paid_at"] = hoursAgo(0);
                      // The answer is a short receipt, not the whole payout entry.
                      return FixtureResponse::json(
                          {{"id", payout->at("id")}, {"status", "paid"}, {"paid_amount_cents", payout->at("amount_cents")}});
                  });
}
