/*
 * Pairs tool results with the guide text that AnalysisRules holds for the system behind the tool.
 * A fixed table maps a tool name to a system, the system gives a rules key, and the key gives the
 * text. During a run, guides are attached result by result, and a set owned by the caller
 * remembers the keys already used. For cached steps, the guides are gathered in one pass over the
 * tool names, keyed by system alone.
 */
#include "assistant/interpretation_spec.h"

#include "assistant/analysis_rules.h"
#include "core/log.h"

namespace {

struct SpecTool
{
    const char *tool;
    const char *system;
};

const SpecTool specTools[] = {
    {"calculate_bazi", "bazi"},
    {"calculate_bazi_candidates", "bazi"},
    {"calculate_liuren", "liuren"},
    {"calculate_qimen", "qimen"},
    {"calculate_liuyao", "liuyao"},
    {"calculate_qizheng", "qizheng"},
    {"calculate_qizheng_transit", "qizheng"},
    {"calculate_qizheng_candidates", "qizheng"},
    {"calculate_tieban", "tieban"},
    {"tieban_kaoke", "tieban"},
    {"calculate_jyotish", "jyotish"},
    {"calculate_jyotish_periods", "jyotish"},
};

// Takes a number or numeric text, so 2, 2.9 and " 2 " all give 2. A missing or unreadable volume
// counts as 0, while 7 gives 4.
int volumeOf(const Json &arguments)
{
    const Json volume = arguments.is_object() ? arguments.value("volume", Json()) : Json();
    double value = 0;
    if (volume.is_number())
        value = volume.get<double>();
    else if (volume.is_string())
        value = json::toQString(volume.get<std::string>()).trimmed().toDouble();
    return std::clamp(static_cast<int>(value), 0, 4);
}

// For jyotish the guide depends on the call: mode " Full " with volume 3 gives "jyotish3", without
// a volume "jyotish0", and a missing or different mode gives "jyotish_qa".
QString specKey(const QString &system, const Json &arguments)
{
    if (system != QLatin1String("jyotish"))
        return system;
    const QString mode = json::stringAt(arguments, "mode").value_or(QString()).trimmed().toLower();
    if (mode == QLatin1String("full"))
        return QStringLiteral("jyotish") + QString::number(volumeOf(arguments));
    return QStringLiteral("jyotish_qa");
}

QString approximateTokens(const QString &text)
{
    return QStringLiteral(" (~%1 token)").arg(text.size() / 2);
}

}  // namespace

std::optional<QString> specSystem(const QString &toolName)
{
    for (const SpecTool &entry : specTools) {
        if (toolName == QLatin1String(entry.tool))
            return QString::fromLatin1(entry.system);
    }
    return std::nullopt;
}

QString attachInterpretationSpec(const AnalysisRules &rules, QSet<QString> &injected, const QString &toolName,
                                 const QString &content, const Json &arguments)
{
    const std::optional<QString> system = specSystem(toolName);
    if (!system)
        return content;
    const QString key = specKey(*system, arguments);
    const QString spec = rules.text(key);
    if (spec.isEmpty() || injected.contains(key))
        return content;
    // Recorded only when a text is really attached. The set holds keys, not systems, so "jyotish0"
    // and "jyotish_qa" can both be attached in one run.
    injected.insert(key);
    logline::info(QStringLiteral("📚 注入 ") + key + QStringLiteral(" 解读规范") + approximateTokens(spec));
    return content + interpretationSpecHeader(key) + spec;
}

QString cachedSystemSpecs(const AnalysisRules &rules, const QStringList &toolNames)
{
    if (rules.isEmpty())
        return QString();
    QSet<QString> seen;
    QString text;
    for (const QString &tool : toolNames) {
        const std::optional<QString> system = specSystem(tool);
        if (!system || seen.contains(*system))
            continue;
        // Marked before the text is looked up, so a system without a guide is tried once even when
        // several tools share it.
        seen.insert(*system);
        const QString spec = rules.text(*system);
        if (spec.isEmpty())
            continue;
        text += interpretationSpecHeader(*system) + spec;
        logline::info(QStringLiteral("📚 缓存复用补挂 ") + *system + QStringLiteral(" 解读规范") +
                      approximateTokens(spec));
    }
    return text;
}
