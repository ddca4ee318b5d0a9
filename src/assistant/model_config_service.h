#pragma once

#include "assistant/llm_config.h"
#include "services/auth/model_config_loader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BackendClient;

// One set of model endpoint values as the server hands them out.
struct ModelEndpoint
{
    std::optional<QString> apiKey;
    std::optional<QString> baseUrl;
    std::optional<QString> model;

    // All three present and non-empty.
    bool isComplete() const;
    // A request configuration to this endpoint; absent values are empty.
    LLMConfig requestConfig(int maxTokens, double temperature, bool stream) const;
};

// The model settings of the signed-in session, fetched from the server's
// configuration after every sign-in: the main model for conversation turns
// and the light model for titles, which falls back value by value to the
// main one. The values belong to the session whose token loaded them: once
// that session has signed out (the client holds another token or none) they
// read as absent, so a signed-out application cannot run model requests with
// them. The access keys live in memory only.
class ModelConfigService : public QObject, public ModelConfigLoader
{
    Q_OBJECT
public:
    explicit ModelConfigService(BackendClient &backend, QObject *parent = nullptr);

    // Fetches the six values one after another. A call during a running load
    // starts nothing and calls `done` at once.
    void loadModelConfig(QObject *context, std::function<void()> done) override;

    bool isModelConfigComplete() const;
    bool isLightModelConfigComplete() const;
    ModelEndpoint mainValues() const;
    ModelEndpoint lightValues() const;
    // The main values as a request configuration, built anew on every call so
    // that a load finished later is seen by the next request.
    LLMConfig mainConfig() const;

private:
    void fetch(int step, std::optional<QString> sessionToken, QPointer<QObject> context, std::function<void()> done);
    void endLoad(const QPointer<QObject> &context, const std::function<void()> &done);
    bool holdsSession() const;

    BackendClient &backend_;
    ModelEndpoint main_;
    ModelEndpoint light_;
    std::optional<QString> sessionToken_;  // the token under which the values were loaded
    bool loading_ = false;
    std::optional<QString> loadingToken_;
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void()> done;
    };
    std::optional<Waiter> reloadFor_;
};
