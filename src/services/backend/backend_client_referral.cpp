// Referral programme operations of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/url_path.h"

namespace {

// The answer object, or none after logging "<failurePrefix><error>".
std::optional<Json> objectAnswer(const ApiResponse &response, const QString &failurePrefix)
{
    // Both tests are needed: a failed request can carry an object as well, such as one with
    // "detail", and that must not pass for data.
    if (response.ok() && response.json.is_object())
        return response.json;
    // A successful request has no client error to report, so the wrong JSON kind gets its own
    // text.
    logline::warn(failurePrefix +
                  (response.ok() ? QStringLiteral("response is not a JSON object") : response.error()));
    return std::nullopt;
}

// Builds a response callback that owns the prefix and done, so it stays valid after the calling
// operation has returned. It calls done once per response, with nullopt standing for a failure
// that objectAnswer has already logged.
std::function<void(const ApiResponse &)> objectTo(QString failurePrefix,
                                                  std::function<void(std::optional<Json>)> done)
{
    return [failurePrefix = std::move(failurePrefix), done = std::move(done)](const ApiResponse &response) {
        done(objectAnswer(response, failurePrefix));
    };
}

// The answer's "items" list; an empty list after logging the failure.
std::function<void(const ApiResponse &)> itemsTo(QString failurePrefix, std::function<void(Json)> done)
{
    return [failurePrefix = std::move(failurePrefix), done = std::move(done)](const ApiResponse &response) {
        const std::optional<Json> answer = objectAnswer(response, failurePrefix);
        // objectAnswer has written its warning by now, so a second one here would report the same
        // failure twice.
        if (!answer)
            return done(Json::array());
        const auto items = answer->find("items");
        // {"items":[]} passes quietly as an empty list. A missing, null or non-array "items" also
        // gives an empty list, but with a warning. The caller cannot tell the two apart from the
        // result.
        if (items == answer->end() || !items->is_array()) {
            logline::warn(failurePrefix + QStringLiteral("items is not a list"));
            return done(Json::array());
        }
        done(*items);
    };
}

}  // namespace

void BackendClient::getMyReferralStats(QObject *context, std::function<void(std::optional<Json>)> done)
{
    apiClient_.get(QStringLiteral("/affiliate/my-stats"), context,
                   objectTo(QStringLiteral("获取邀请统计失败: "), std::move(done)));
}

void BackendClient::getMyReferrals(QObject *context, std::function<void(Json)> done)
{
    // listRequest raises the question of size to the request itself: it sets listAnswerBytes in
    // place of the client's general answer limit.
    apiClient_.send(listRequest(QStringLiteral("/affiliate/my-referrals")), context,
                    itemsTo(QStringLiteral("获取邀请列表失败: "), std::move(done)));
}

void BackendClient::getRewardRules(QObject *context, std::function<void(std::optional<Json>)> done)
{
    // This path carries its own /api/v1 and so belongs to rootClient_; the personal statistics
    // around it go through apiClient_.
    rootClient_.get(QStringLiteral("/api/v1/affiliate/reward-rules"), context,
                    objectTo(QStringLiteral("获取奖励规则失败: "), std::move(done)));
}

void BackendClient::getMyCommission(QObject *context, std::function<void(std::optional<Json>)> done)
{
    apiClient_.get(QStringLiteral("/affiliate/my-commission"), context,
                   objectTo(QStringLiteral("获取返佣统计失败: "), std::move(done)));
}

void BackendClient::getMyCommissions(QObject *context, std::function<void(Json)> done)
{
    apiClient_.send(listRequest(QStringLiteral("/affiliate/my-commissions")), context,
                    itemsTo(QStringLiteral("获取返佣明细失败: "), std::move(done)));
}

void BackendClient::requestPayout(const QString &method, const QString &account, QObject *context,
                                  std::function<void(bool)> done)
{
    // Outer spaces are cut from the account only, so " 123 " is sent as "123" while the method
    // goes out as given. An empty account is not rejected here.
    const Json body = {{"method", json::toStd(method)}, {"account", json::toStd(account.trimmed())}};
    // The account (a card number) stays out of the log; the method names the request.
    apiClient_.post(QStringLiteral("/affiliate/request-payout"), body, context,
                    [prefix = QStringLiteral("申请提现失败 (%1): ").arg(method),
                     done = std::move(done)](const ApiResponse &response) {
                        // True needs a successful status and an object as the body. A success with
                        // any other body gives false, so false alone does not prove that the
                        // server refused the payout; keep this in mind before sending it again.
                        done(objectAnswer(response, prefix).has_value());
                    });
}

// Has no callback for the caller: a failure is only logged. The client itself is the context, so
// the answer is dropped if the client is destroyed first.
void BackendClient::trackReferralClick(const QString &code)
{
    rootClient_.post(QStringLiteral("/api/v1/affiliate/track-click"), Json{{"code", json::toStd(code)}}, this,
                     [](const ApiResponse &response) {
                         if (!response.ok())
                             logline::warn(QStringLiteral("上报推广点击失败: ") + response.error());
                     });
}

// Encodes three states per percentage: key absent means no change requested, null means clear, a
// number means set. Callers must therefore leave untouched fields unset and not fill them with
// zero, which would be sent as a real value.
Json AffiliateUserUpdate::body() const
{
    // Starting from an object makes an update with no fields serialise as {} and not as null.
    Json body = Json::object();
    if (commissionEnabled)
        body["commission_enabled"] = *commissionEnabled;
    // Clearing wins over a number: with clearCommissionPercent set and commissionPercent at 10,
    // the key is sent as null and the 10 is ignored.
    if (clearCommissionPercent)
        body["commission_percent"] = nullptr;
    else if (commissionPercent)
        body["commission_percent"] = *commissionPercent;
    // Same precedence for the reward, whose key on the wire differs from the field name.
    if (clearRewardPercent)
        body["custom_referrer_paid_pct"] = nullptr;
    else if (rewardPercent)
        body["custom_referrer_paid_pct"] = *rewardPercent;
    return body;
}

void BackendClient::getAffiliateUsers(bool onlyEnabled, const std::optional<QString> &search, QObject *context,
                                      std::function<void(Json)> done)
{
    ApiRequest request = listRequest(QStringLiteral("/affiliate/admin/affiliate-users"));
    // An empty search box means no filter, so an empty text is not sent.
    if (search && !search->isEmpty())
        request.query.addQueryItem(QStringLiteral("search"), *search);
    // The key is added only for true; showing all users is expressed by leaving it out, not by
    // sending false.
    if (onlyEnabled)
        request.query.addQueryItem(QStringLiteral("only_enabled"), QStringLiteral("true"));
    apiClient_.send(request, context, itemsTo(QStringLiteral("获取推广用户列表失败: "), std::move(done)));
}

void BackendClient::updateAffiliateUser(const QString &id, const AffiliateUserUpdate &update, QObject *context,
                                        std::function<void(std::optional<Json>)> done)
{
    ApiRequest request;
    request.method = "PUT";
    // The id passes through pathSegment because it must stay a single segment of the path.
    request.path = QStringLiteral("/affiliate/admin/affiliate-users/") + pathSegment(id);
    request.body = update.body();
    apiClient_.send(request, context, objectTo(QStringLiteral("更新推广用户配置失败: "), std::move(done)));
}

void BackendClient::getAdminPayouts(const std::optional<QString> &statusFilter, QObject *context,
                                    std::function<void(Json)> done)
{
    ApiRequest request = listRequest(QStringLiteral("/affiliate/admin/payouts"));
    // Unlike the search text above, an empty filter is still sent when the optional holds one;
    // pass nullopt to leave out the filter.
    if (statusFilter)
        request.query.addQueryItem(QStringLiteral("status_filter"), *statusFilter);
    apiClient_.send(request, context, itemsTo(QStringLiteral("获取提现申请列表失败: "), std::move(done)));
}

void BackendClient::markPayoutPaid(const QString &id, QObject *context, std::function<void(std::optional<Json>)> done)
{
    // Built by hand because the post() helper takes a body; here request.body stays unset and the
    // id in the path is the only input.
    ApiRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/affiliate/admin/payouts/") + pathSegment(id) + QStringLiteral("/mark-paid");
    apiClient_.send(request, context, objectTo(QStringLiteral("标记提现已转账失败: "), std::move(done)));
}
