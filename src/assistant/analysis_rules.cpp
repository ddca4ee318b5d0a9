/*
 * Fetches named rule texts from the backend and keeps them in memory as ordered key and text
 * pairs. load() fills the list in its reply callback, so keys() and text() answer from whatever
 * the last finished load left there. A separate function builds the heading for a guide from its
 * key alone and does not touch the list.
 */
#include "assistant/analysis_rules.h"

#include "core/json.h"
#include "core/log.h"
#include "services/backend/backend_client.h"

#include <QRegularExpression>

void AnalysisRules::load(BackendClient &backend, QObject *context, std::function<void()> done)
{
    backend.apiClient().get(
        QStringLiteral("/analysis_rules"), context, [this, done = std::move(done)](const ApiResponse &response) {
            if (!response.ok()) {
                logline::warn(QStringLiteral("获取分析规则失败: ") + response.error());
                rules_.clear();
            } else if (const Json &body = response.json; !body.is_object() || !body.contains("rules") ||
                                                          !body.at("rules").is_object()) {
                logline::warn(QStringLiteral("⚠️ [Rules] 加载失败: reply has no \"rules\" object"));
            } else {
                // Built aside and then moved in, so a second load replaces the list instead of
                // adding to it.
                QList<QPair<QString, QString>> rules;
                for (const auto &[key, value] : body.at("rules").items())
                    rules.append({json::toQString(key), json::textForm(value)});
                rules_ = std::move(rules);
                logline::info(QStringLiteral("✅ [Rules] 已加载 %1 条规则: ").arg(rules_.size()) +
                              keys().join(QStringLiteral(", ")));
            }
            // Runs after a failure as well as a success and carries no result; an empty callback
            // is skipped.
            if (done)
                done();
        });
}

QStringList AnalysisRules::keys() const
{
    QStringList names;
    for (const auto &[key, value] : rules_)
        names << key;
    return names;
}

QString AnalysisRules::text(const QString &key) const
{
    for (const auto &[name, value] : rules_) {
        if (name == key)
            return value;
    }
    // A key whose stored text is empty gives the same answer as a missing key.
    return QString();
}

QString interpretationSpecHeader(const QString &key)
{
    // Takes exactly one digit from 0 to 4: "jyotish3" becomes "印度占星 第3册", while "jyotish5" falls
    // through and keeps the raw key as its label.
    static const QRegularExpression volumeKey(QStringLiteral("^jyotish([0-4])$"));
    QString label = key;
    if (key == QLatin1String("jyotish"))
        label = QStringLiteral("印度占星");
    else if (key == QLatin1String("jyotish_qa"))
        label = QStringLiteral("印度占星 问答");
    else if (const QRegularExpressionMatch volume = volumeKey.match(key); volume.hasMatch())
        label = QStringLiteral("印度占星 第") + volume.captured(1) + QStringLiteral("册");
    return QStringLiteral("\n\n【") + label + QStringLiteral(" 解读规范 — 必须遵循】排盘解读必须严格参照以下规范执行：\n");
}
