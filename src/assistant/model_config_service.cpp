/*
 * Loads the model settings from the backend one key at a time and gives them out only to the
 * session they were loaded for. loadModelConfig() starts the chain, fetch() requests one key and
 * calls itself for the next, and endLoad() closes the load and starts one that was waiting. The
 * loaded values belong to the token kept in sessionToken_; once the backend holds another token or
 * none, the getters return empty endpoints.
 */
#include "assistant/model_config_service.h"

#include "core/log.h"
#include "services/backend/backend_client.h"

#include <iterator>

namespace {

// One setting to load. The member pointer lets a single callback write whichever field the step
// names, in the main or the light endpoint.
struct Step
{
    const char *key;
    std::optional<QString> ModelEndpoint::*field;
    bool light;
};

// Main values first: a light value falls back to the main value loaded before it.
const Step steps[] = {
    {"llm_api_key", &ModelEndpoint::apiKey, false},        {"llm_base_url", &ModelEndpoint::baseUrl, false},
    {"llm_model", &ModelEndpoint::model, false},           {"llm_light_api_key", &ModelEndpoint::apiKey, true},
    {"llm_light_base_url", &ModelEndpoint::baseUrl, true}, {"llm_light_model", &ModelEndpoint::model, true},
};

bool filled(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

}  // namespace

bool ModelEndpoint::isComplete() const
{
    return filled(apiKey) && filled(baseUrl) && filled(model);
}

LLMConfig ModelEndpoint::requestConfig(int maxTokens, double temperature, bool stream) const
{
    LLMConfig config;
    config.apiKey = apiKey.value_or(QString());
    config.baseUrl = baseUrl.value_or(QString());
    config.model = model.value_or(QString());
    config.maxTokens = maxTokens;
    config.temperature = temperature;
    config.stream = stream;
    return config;
}

ModelConfigService::ModelConfigService(BackendClient &backend, QObject *parent) : QObject(parent), backend_(backend) { }

bool ModelConfigService::holdsSession() const
{
    // The first test matters when nobody is signed in: two absent tokens compare equal and would
    // otherwise count as a session.
    return backend_.token() && backend_.token() == sessionToken_;
}

ModelEndpoint ModelConfigService::mainValues() const
{
    return holdsSession() ? main_ : ModelEndpoint();
}

ModelEndpoint ModelConfigService::lightValues() const
{
    return holdsSession() ? light_ : ModelEndpoint();
}

bool ModelConfigService::isModelConfigComplete() const
{
    return mainValues().isComplete();
}

bool ModelConfigService::isLightModelConfigComplete() const
{
    return lightValues().isComplete();
}

LLMConfig ModelConfigService::mainConfig() const
{
    return mainValues().requestConfig(32768, 0.2, true);
}

void ModelConfigService::loadModelConfig(QObject *context, std::function<void()> done)
{
    if (loading_) {
        // A load for another session (a sign-in while the previous one's
        // load runs) starts once the running one has ended.
        if (backend_.token() != loadingToken_) {
            reloadFor_ = Waiter{context, std::move(done)};
            return;
        }
        // A load for this same session is already running, so the caller is answered at once,
        // before that load has ended.
        if (context && done)
            done();
        return;
    }
    loading_ = true;
    loadingToken_ = backend_.token();
    // A repeated load in the same session skips this and keeps the earlier values, which then
    // stand in for main settings the server returns empty.
    if (!holdsSession()) {
        // Another session's values are never a fallback for this one.
        main_ = {};
        light_ = {};
        sessionToken_ = backend_.token();
    }
    fetch(0, backend_.token(), context, std::move(done));
}

void ModelConfigService::fetch(int step, std::optional<QString> sessionToken, QPointer<QObject> context,
                               std::function<void()> done)
{
    // Past the last step the load is over. The values are dereferenced for the log only after
    // isComplete() has shown that they are present.
    if (step == int(std::size(steps))) {
        if (main_.isComplete())
            logline::info(QStringLiteral("✅ LLM 配置已从服务器加载: model=") + *main_.model +
                          QStringLiteral(", baseUrl=") + *main_.baseUrl);
        else
            logline::warn(QStringLiteral("⚠️ LLM 配置不完整，请检查服务器配置"));
        return endLoad(context, done);
    }
    const Step &current = steps[step];
    backend_.getConfigValue(
        QString::fromLatin1(current.key), this,
        [this, step, current, sessionToken, context, done = std::move(done)](std::optional<QString> value) mutable {
            // The token can change while a request is under way. The value then belongs to the
            // former session, so it is dropped together with all values loaded so far, and the
            // chain stops.
            if (backend_.token() != sessionToken) {
                main_ = {};
                light_ = {};
                logline::warn(
                    QStringLiteral("⚠️ 从服务器加载 LLM 配置失败: the session ended during the load"));
                return endLoad(context, done);
            }
            if (!current.light) {
                // An empty answer leaves the field as it was: the value of an earlier load in this
                // session, or nothing after a fresh sign-in.
                if (filled(value))
                    main_.*current.field = value;
            } else {
                // With "m1" as the main model, an empty "llm_light_model" gives "m1" here as well.
                light_.*current.field = filled(value) ? value : main_.*current.field;
            }
            fetch(step + 1, std::move(sessionToken), std::move(context), std::move(done));
        });
}

void ModelConfigService::endLoad(const QPointer<QObject> &context, const std::function<void()> &done)
{
    // Cleared before done() runs, so that done() can itself start a new load.
    loading_ = false;
    if (context && done)
        done();
    if (reloadFor_) {
        Waiter next = std::move(*reloadFor_);
        // Emptied before the next load starts, because that call may put a new waiter here, which
        // a later reset would wipe out.
        reloadFor_.reset();
        loadModelConfig(next.context, std::move(next.done));
    }
}
