// Server-supplied configuration operations of BackendClient.
#include "services/backend/backend_client.h"

#include "core/log.h"
#include "core/url_path.h"
#include "services/backend/prompt_list.h"

// Looks up one value and hands over its text or nullopt. An absent value and a failed request look
// the same to the caller; only the failure leaves a log line.
void BackendClient::getConfigValue(const QString &key, QObject *context,
                                   std::function<void(std::optional<QString>)> done)
{
    apiClient_.get(QStringLiteral("/config/") + pathSegment(key), context,
                   [key, done = std::move(done)](const ApiResponse &response) {
                       // Starts as the client's reason and is overwritten below when the request
                       // worked but its content is unusable, so the single warning at the end fits
                       // each failure.
                       QString error = response.error();
                       if (response.ok()) {
                           const Json &body = response.json;
                           if (!body.is_object()) {
                               error = QStringLiteral("response is not a JSON object");
                           } else {
                               const auto it = body.find("value");
                               // An unset value is a normal answer, so it returns without a
                               // warning. {"value":5} instead falls through and is logged as not a
                               // text.
                               if (it == body.end() || it->is_null())
                                   return done(std::nullopt);
                               if (it->is_string())
                                   return done(json::toQString(it->get<std::string>()));
                               error = QStringLiteral("value is not a text");
                           }
                       }
                       logline::warn(QStringLiteral("获取配置失败 (") + key + QStringLiteral("): ") + error);
                       done(std::nullopt);
                   });
}

void BackendClient::getPublicConfig(const QStringList &keys, QObject *context,
                                    std::function<void(QMap<QString, QString>)> done)
{
    QUrlQuery query;
    // The names travel as one query item, so help_examples and contact_info become
    // keys=help_examples,contact_info.
    query.addQueryItem(QStringLiteral("keys"), keys.join(QLatin1Char(',')));
    // Uses rootClient_, whose paths spell out /api/v1, where the apiClient_ paths start below
    // that.
    rootClient_.get(
        QStringLiteral("/api/v1/public/config"), context,
        [done = std::move(done)](const ApiResponse &response) {
            QString error = response.error();
            if (response.ok()) {
                if (response.json.is_object()) {
                    QMap<QString, QString> values;
                    for (const auto &[key, value] : response.json.items()) {
                        // Null values are left out, so contains() on the map means that a value
                        // was really supplied; applyHelpConfig relies on this.
                        if (!value.is_null())
                            values.insert(json::toQString(key), json::textForm(value));
                    }
                    return done(values);
                }
                error = QStringLiteral("response is not a JSON object");
            }
            logline::warn(QStringLiteral("获取公开配置失败: ") + error);
            // An empty map also stands for failure, so callers keep their present values for any
            // key they do not find.
            done({});
        },
        query);
}

void BackendClient::getHomeQuestionPrompts(QObject *context, std::function<void(QStringList)> done)
{
    // The parser also runs on nullopt, so done receives a list after a failed lookup too, with
    // parseExamplePrompts deciding what that list holds.
    getConfigValue(QStringLiteral("home_question_prompts"), context,
                   [done = std::move(done)](std::optional<QString> value) { done(parseExamplePrompts(value)); });
}
