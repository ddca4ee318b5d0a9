// Canned referral programme: two referrers, one with cash commission (every
// account whose phone number does not end in 0) and one without (phone
// numbers ending in 0), the reward rules and the click report.
#include "canned_routes.h"

#include "fixture_server.h"

#include <QDateTime>

namespace {

// A user without a phone number counts as having commission. The empty() test must come first,
// since back() on an empty string is undefined.
bool hasCommission(const Json &user)
{
    const std::string phone = user.value("phone", std::string());
    return phone.empty() || phone.back() != '0';
}

// Counted back from now, so the entries keep their age whenever the tests run. The text is in UTC
// and ends in "Z".
std::string daysAgo(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate).toStdString();
}

Json stats(const Json &user)
{
    // Drops the first two characters of the id: "u-42" gives "ORV42K7", and a missing id gives
    // "ORV0K7". An id shorter than two characters makes substr throw std::out_of_range.
    const std::string code = "ORV" + user.value("id", std::string("u-0")).substr(2) + "K7";
    return {{"code", code},
            {"share_url", "https://www.orvessa.example/invite?ref=" + code},
            {"signups", hasCommission(user) ? 12 : 3},
            {"paid", hasCommission(user) ? 5 : 0},
            {"total_reward_tokens", hasCommission(user) ? 1'520'000 : 30'000}};
}

Json referrals(const Json &user)
{
    // The last entry has no referred_username on purpose of order: it must stay last, as the erase
    // below removes the first three and leaves it as the only one.
    Json items = Json::array({
        {{"referred_username", "林小雨"}, {"status", "rewarded"}, {"reward_tokens", 500'000}, {"signup_at", daysAgo(2)}},
        {{"referred_username", "陈**"}, {"status", "signup"}, {"reward_tokens", 10'000}, {"signup_at", daysAgo(5)}},
        {{"referred_username", "Alex W."}, {"status", "paid"}, {"reward_tokens", 1'000'000}, {"signup_at", daysAgo(9)}},
        {{"status", "signup"}, {"reward_tokens", 0}, {"signup_at", daysAgo(21)}},
    });
    if (!hasCommission(user))
        items.erase(items.begin(), items.begin() + 3);
    return {{"items", items}};
}

// Both forms carry the same keys, so a reader finds zeros and false where there is no commission,
// not missing fields.
Json commission(const Json &user)
{
    if (!hasCommission(user))
        return {{"pending_cents", 0}, {"in_cooling_cents", 0}, {"lifetime_cents", 0}, {"paid_cents", 0},
                {"min_payout_cents", 1000}, {"commission_percent", 0}, {"recurring", false},
                {"commission_enabled", false}, {"cooling_days", 0}};
    // The amounts add up: 12'850 pending, 3'600 cooling and 24'800 paid make the lifetime 41'250.
    // Change them together.
    return {{"pending_cents", 12'850}, {"in_cooling_cents", 3'600}, {"lifetime_cents", 41'250},
            {"paid_cents", 24'800}, {"min_payout_cents", 1000}, {"commission_percent", 20},
            {"recurring", true}, {"commission_enabled", true}, {"cooling_days", 7}};
}

Json commissions(const Json &user)
{
    if (!hasCommission(user))
        return {{"items", Json::array()}};
    // One entry for each of four statuses. The paid 24'800 matches paid_cents in commission(), and
    // the pending 3'600, one day old and so within the 7 cooling days, matches in_cooling_cents.
    return {{"items", Json::array({
                {{"referred_username", "林小雨"}, {"commission_amount_cents", 3'600}, {"status", "pending"},
                 {"created_at", daysAgo(1)}},
                {{"referred_username", "Alex W."}, {"commission_amount_cents", 5'980}, {"status", "requested"},
                 {"created_at", daysAgo(8)}},
                {{"referred_username", "Alex W."}, {"commission_amount_cents", 24'800}, {"status", "paid"},
                 {"created_at", daysAgo(40)}},
                {{"referred_username", "王五"}, {"commission_amount_cents", 1'990}, {"status", "reversed"},
                 {"created_at", daysAgo(52)}},
            })}};
}

FixtureResponse payout(const RecordedRequest &request)
{
    const Json body = request.json();
    // value() throws on anything but an object, so other bodies yield empty strings here and end
    // in the 422 below.
    const std::string method = body.is_object() ? body.value("method", std::string()) : std::string();
    const std::string account = body.is_object() ? body.value("account", std::string()) : std::string();
    // "bank" with an account passes; "bank" without one, or any other method, gets 422. Nothing is
    // stored, so the balances in commission() stay the same after a payout.
    if ((method != "wechat" && method != "bank") || account.empty())
        return FixtureResponse::json({{"detail", "收款方式或账号无效"}}, 422);
    return FixtureResponse::json({{"id", "payout-1"}, {"status", "requested"}});
}

}  // namespace

FixtureResponse cannedReferral(const RecordedRequest &request, const Json &user)
{
    // The last path segment picks the answer, so a path ending in "/my-stats" gives "my-stats".
    // Without a slash, npos + 1 wraps to 0 and the whole path is used.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    if (name == "my-stats")
        return FixtureResponse::json(stats(user));
    if (name == "my-referrals")
        return FixtureResponse::json(referrals(user));
    if (name == "my-commission")
        return FixtureResponse::json(commission(user));
    if (name == "my-commissions")
        return FixtureResponse::json(commissions(user));
    if (name == "request-payout")
        return payout(request);
    return FixtureResponse::json({{"detail", "Not Found"}}, 404);
}

// Only the answers that are the same for every account are registered here; those that depend on
// the user go through cannedReferral, whose caller supplies the account.
void addReferralRoutes(FixtureServer &server)
{
    server.routeJson("GET", "/api/v1/affiliate/reward-rules",
                     {{"referrer_signup_pct", 10}, {"referred_signup_pct", 20}, {"referrer_paid_pct", 15},
                      {"referred_paid_pct", 5}});
    server.routeJson("POST", "/api/v1/affiliate/track-click", {{"ok", true}});
}
