// Referral programme operations of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"

namespace {

// The answer object, or none after logging "<failurePrefix><error>".
std::optional<Json> objectAnswer(const ApiResponse &response, const QString &failurePrefix)
{
    if (response.ok() && response.json.is_object())
        return response.json;
    logline::warn(failurePrefix +
                  (response.ok() ? QStringLiteral("response is not a JSON object") : response.error()));
    return std::nullopt;
}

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
        if (!answer)
            return done(Json::array());
        const auto items = answer->find("items");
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
    apiClient_.send(listRequest(QStringLiteral("/affiliate/my-referrals")), context,
                    itemsTo(QStringLiteral("获取邀请列表失败: "), std::move(done)));
}

void BackendClient::getRewardRules(QObject *context, std::function<void(std::optional<Json>)> done)
{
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
    const Json body = {{"method", json::toStd(method)}, {"account", json::toStd(account.trimmed())}};
    // The account (a card number) stays out of the log; the method names the request.
    apiClient_.post(QStringLiteral("/affiliate/request-payout"), body, context,
                    [prefix = QStringLiteral("申请提现失败 (%1): ").arg(method),
                     done = std::move(done)](const ApiResponse &response) {
                        done(objectAnswer(response, prefix).has_value());
                    });
}

void BackendClient::trackReferralClick(const QString &code)
{
    rootClient_.post(QStringLiteral("/api/v1/affiliate/track-click"), Json{{"code", json::toStd(code)}}, this,
                     [](const ApiResponse &response) {
                         if (!response.ok())
                             logline::warn(QStringLiteral("上报推广点击失败: ") + response.error());
                     });
}
