#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AnalysisRules;
class BackendClient;

// The system prompt of every function-calling run: the base prompt from the
// server's configuration "system_prompt_zh" (or a short fallback while it is
// missing), the custom analysis rules, the study principle and the platform
// positioning.
class SystemPrompt : public QObject
{
    Q_OBJECT
public:
    SystemPrompt(BackendClient &backend, const AnalysisRules &rules, QObject *parent = nullptr);

    // Completes at once once the base prompt is there; otherwise starts its
    // load or joins the one under way. A load that brings nothing is tried
    // again by the next call. `done` runs only while `context` lives.
    void ensureLoaded(QObject *context, std::function<void()> done);

    const std::optional<QString> &basePrompt() const { return base_; }
    QString build() const;

private:
    void finishLoad(const std::optional<QString> &value);

    BackendClient &backend_;
    const AnalysisRules &rules_;
    std::optional<QString> base_;
    bool loading_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiters_;
};

// The block of general analysis rules; empty when there are no rules.
QString customRulesBlock(const AnalysisRules &rules);
