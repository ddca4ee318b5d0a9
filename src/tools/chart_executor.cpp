/*
 * Holds the steps the chart tools have in common: checking arguments against the tool's spec,
 * reading the error out of a server answer, wrapping failures, and filling the result data. An
 * executor runs its body inside guarded, returns early on a failure text, and copies answer fields
 * once chartError has given none.
 */
#include "tools/chart_executor.h"

#include "tools/birth_time.h"

std::optional<QString> specCheckFailure(const QString &toolName, const Json &arguments, const QString &missingTail,
                                        const QString &invalidText)
{
    const ParameterSpec &spec = toolSpec(toolName).parameters;
    if (checkArguments(spec, arguments))
        return std::nullopt;
    // Absent arguments are reported first, so a call that lacks one argument and mistypes another
    // hears only about the absent one.
    const QStringList missing = missingRequired(spec, arguments);
    if (!missing.isEmpty())
        return QStringLiteral("Missing required parameters: ") + missing.join(QStringLiteral(", ")) + missingTail;
    return invalidText;
}

std::optional<QString> standardSpecCheckFailure(const QString &toolName, const Json &arguments)
{
    return specCheckFailure(toolName, arguments, QStringLiteral(". Please provide all required parameters and retry."),
                            QStringLiteral("Parameter validation failed. Please check parameter types and values."));
}

std::optional<QString> chartError(const Json &answer)
{
    if (!answer.is_object() || !answer.contains("error") || answer.at("error").is_null())
        return std::nullopt;
    return json::textForm(answer.at("error"));
}

ToolResult chartFailure(const QString &toolName, const QString &prefix, const QString &error, const QString &fallback)
{
    return ToolResult::failure(prefix + (error.isEmpty() ? fallback : error), toolName);
}

void guarded(const QString &toolName, const QString &exceptionPrefix, const ToolDone &done,
             const std::function<void()> &step)
{
    // Covers only what step throws while it runs; a reply handler that runs after this has
    // returned needs a guarded call of its own.
    try {
        step();
    } catch (const ToolArgumentError &error) {
        done(ToolResult::failure(exceptionPrefix + error.text(), toolName));
    } catch (const std::exception &error) {
        done(ToolResult::failure(exceptionPrefix + QString::fromUtf8(error.what()), toolName));
    }
}

void addBoundaryWarning(Json &data, int hour, int minute, const QString &consequence, const QString &candidatesTool)
{
    const BoundaryDistance boundary = boundaryWarningMinute(hour, minute);
    // The limit is inclusive: 22:45 and 23:15 both warn about 23:00, while 23:16 does not.
    if (boundary.minutes > 15)
        return;
    data["time_boundary_warning"] = json::toStd(
        QStringLiteral("⚠️ 出生时间接近时辰交界（") + boundaryText(boundary.boundaryHour) + QStringLiteral(" 前后约15分钟内），") +
        consequence + QStringLiteral("建议先做生时校正（调用 ") + candidatesTool +
        QStringLiteral(" 排前后时辰候选盘，结合命主真实经历比对）确定正时后再解读。"));
}

void copyField(Json &target, const Json &source, const char *key)
{
    // A source that is not an object also yields null, so the target holds the key either way.
    target[key] = source.is_object() && source.contains(key) ? source.at(key) : Json();
}

