/*
 * Decides whether chart results from earlier turns can serve a new user message, and turns them
 * into text for the model. Two checks compare the words of the message with the remembered tool
 * and parameters; they only read the memory, so acting on their answer is left to the caller.
 * updateCache() folds the tool steps of a turn into the memory, and buildReinjectionText() later
 * prints the steps kept there. Word matching runs on lowercased text, so Latin words in the tables
 * must be lower case.
 */
#include "assistant/calculation_cache.h"

#include "assistant/tool_result_text.h"
#include "core/log.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The system name must also be a part of its tool names, as "bazi" is of
// "calculate_bazi_candidates", because namesOtherSystem() searches the cached tool name for it.
struct SystemWords
{
    const char *system;
    std::initializer_list<const char *> words;
};

// Row order decides when a message names two systems: "八字和六爻" gives liuyao, whose row comes first.
const SystemWords systemWords[] = {
    {"tieban", {"铁板", "神数", "tieban"}},
    {"liuren", {"大六壬", "六壬", "liuren"}},
    {"qizheng", {"七政", "四余", "星盘", "qizheng"}},
    {"qimen", {"奇门", "qimen"}},
    {"liuyao", {"六爻", "liuyao"}},
    {"bazi", {"八字", "四柱", "子平", "bazi"}},
};

const char *const calculationRequestPatterns[] = {
    "排.*八字", "起局", "排盘", "算.*命", "calculate", "奇门", "八字", "六爻", "铁板", "六壬", "七政",
};

const char *const knowledgeQuestionPatterns[] = {
    "是什么", "是什么意思", "解释.*是什么", "什么是", "怎么算", "怎么起", "如何排",
};

// One hit is enough to refuse the cache, even when the message names the cached system: "奇门" alone
// rules out reusing a qimen chart.
const char *const newCalculationPatterns[] = {
    "算.*八字",
    "起局",
    "排盘",
    "重新.*算",
    "新.*八字",
    "再.*算.*个",
    "铁板",
    "神数",
    "六壬",
    "奇门",
    "六爻",
    "七政",
    "\\d{4}年\\d{1,2}月\\d{1,2}日",
    "出生.*年.*月.*日",
    "另一个",
    "其他人",
    "朋友.*八字",
    "我.*儿子",
    "我.*女儿",
    "我.*孩子",
    "我.*老婆",
    "我.*老公",
};

const char *const newCalculationPhrases[] = {"再算一个", "重新排盘", "帮我算", "起个局"};

bool matches(const char *pattern, const QString &text)
{
    // The dot matches line breaks too, so "排.*八字" is found even when its two parts stand on
    // different lines.
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

// The array size is deduced, so a table can grow without a count to keep in step. The pattern
// itself is returned so that the caller can log it; null means no match.
template <size_t N>
const char *firstMatch(const char *const (&patterns)[N], const QString &text)
{
    for (const char *pattern : patterns) {
        if (matches(pattern, text))
            return pattern;
    }
    return nullptr;
}

// A named system that the cache does not hold.
bool namesOtherSystem(const QString &lower, const CalculationMemory &memory)
{
    const std::optional<QString> system = namedSystem(lower);
    if (!system || !memory.cache)
        return false;
    const QString &tool = memory.cache->calculationTool;
    // A cache without a tool name cannot be compared and counts as no difference.
    if (tool.isEmpty() || tool.contains(*system))
        return false;
    logline::info(QStringLiteral("🔄 本轮点名「") + *system + QStringLiteral("」，与缓存「") + tool +
                  QStringLiteral("」不同体系 → 不复用缓存"));
    return true;
}

Json stepsToJson(const QList<ToolExecutionStep> &steps)
{
    Json list = Json::array();
    for (const ToolExecutionStep &step : steps)
        list.push_back(step.toJson());
    return list;
}

// Candidates without the yearly details of each luck period, with a note of
// how many entries went.
Json slimmedCandidates(Json data)
{
    // Works on its own copy, so the cached step keeps the full details. The caller must have
    // checked that "candidates" exists, since this access would otherwise add it.
    Json &candidates = data["candidates"];
    for (Json &candidate : candidates) {
        if (!candidate.is_object())
            continue;
        int removed = 0;
        const auto analysis = candidate.find("rule_engine_analysis");
        if (analysis != candidate.end() && analysis->is_object()) {
            const auto periods = analysis->find("大运分析");
            if (periods != analysis->end() && periods->is_array()) {
                for (Json &period : *periods) {
                    // A period that is not an object gives its own end iterator, which the next
                    // test skips.
                    const auto years = period.is_object() ? period.find("流年分析") : period.end();
                    if (years == period.end())
                        continue;
                    // Counted before the erase, which invalidates the iterator. A value that is
                    // not an array is removed too but adds nothing to the count.
                    removed += years->is_array() ? static_cast<int>(years->size()) : 0;
                    period.erase(years);
                }
            }
        }
        // Written to each candidate object, with a count of 0 if nothing was removed.
        candidate["复轮注入瘦身说明"] = json::toStd(
            QStringLiteral(
                "为缩短响应时间，本轮的候选盘已省去各步大运的逐年流年明细（共 %1 条）。原局、盲派盘面、每步大运的"
                "干支关系/岁运角色/断语均完整保留。若须逐年比对应期（如某年的吉凶细节），请重新调用 "
                "calculate_bazi_candidates。")
                .arg(removed));
    }
    return data;
}

QString cachedDataText(const ToolExecutionStep &step)
{
    // Needs a step that has data; buildReinjectionText() tests for it before calling.
    const Json &data = *step.data;
    // Text results are returned as they are, without JSON quotes and escapes.
    if (data.is_string())
        return json::toQString(data.get<std::string>());
    const auto candidates = data.is_object() ? data.find("candidates") : data.end();
    if (step.tool == QLatin1String("calculate_bazi_candidates") && candidates != data.end() && candidates->is_array() &&
        !candidates->empty())
        return compactText(withoutChartKeys(slimmedCandidates(data)));
    return compactText(withoutChartKeys(data));
}

void mergeInto(Json &target, const Json &source)
{
    // On a shared key the source wins and replaces the whole value; nested objects are not merged.
    for (const auto &[key, value] : source.items())
        target[key] = value;
}

}  // namespace

Json CalculationCache::toJson() const
{
    return {
        {"calculationTool", json::toStd(calculationTool)},
        {"steps", stepsToJson(steps)},
        {"collectedParams", collectedParams},
        {"calculationData", calculationData},
        {"timestamp", json::toStd(timestamp.toString(Qt::ISODateWithMs))},
    };
}

std::optional<QString> namedSystem(const QString &lowerText)
{
    for (const SystemWords &entry : systemWords) {
        for (const char *word : entry.words) {
            if (lowerText.contains(QString::fromUtf8(word)))
                return QString::fromLatin1(entry.system);
        }
    }
    return std::nullopt;
}

bool detectTopicChange(const QString &text, const CalculationMemory &memory)
{
    const QString lower = text.toLower();
    if (!memory.cache && memory.collectedParams.empty())
        return false;
    // Comes first because naming another system settles the matter without any question or request
    // words.
    if (namesOtherSystem(lower, memory))
        return true;
    const Json &params = memory.collectedParams;
    // Parameters with "query" but without "paipan_result" are taken as left from a knowledge
    // search. A message such as "排盘" then counts as a change even when no chart is cached.
    if (params.contains("query") && !params.contains("paipan_result") &&
        firstMatch(calculationRequestPatterns, lower)) {
        logline::info(QStringLiteral("🔄 检测到话题变化：从知识查询转向计算请求，清空搜索缓存"));
        return true;
    }
    if (!memory.cache)
        return false;
    if (!firstMatch(knowledgeQuestionPatterns, lower))
        return false;
    // A question about 八字 while a bazi chart is cached, such as "八字里的食神是什么", stays on topic. Other
    // systems have no such exception: "六爻是什么" over a liuyao chart passes on to the change below.
    if (memory.cache->calculationTool.contains(QLatin1String("bazi")) && lower.contains(QStringLiteral("八字")))
        return false;
    logline::info(QStringLiteral("🔄 检测到话题变化：新的知识查询，清空计算工具缓存"));
    return true;
}

bool shouldReuseCache(const QString &text, const CalculationMemory &memory)
{
    const QString lower = text.toLower();
    if (!memory.cache)
        return false;
    if (namesOtherSystem(lower, memory))
        return false;
    const auto isJyotish = [](const ToolExecutionStep &step) {
        return step.tool == QLatin1String("calculate_jyotish");
    };
    // The steps are searched as well because calculationTool holds only the latest calculation,
    // and a jyotish step may lie further back.
    if (memory.cache->calculationTool == QLatin1String("calculate_jyotish") ||
        std::any_of(memory.cache->steps.begin(), memory.cache->steps.end(), isJyotish)) {
        logline::info(QStringLiteral("💾 印度占星分册：不复用缓存（volume 每册不同，需重新调工具以注入对应规则）"));
        return false;
    }
    if (const char *pattern = firstMatch(newCalculationPatterns, lower)) {
        logline::info(QStringLiteral("🔄 检测到新计算请求: ") + QString::fromUtf8(pattern));
        return false;
    }
    // Plain substrings, tried after the patterns; "帮我算" for instance is caught only here.
    for (const char *phrase : newCalculationPhrases) {
        if (lower.contains(QString::fromUtf8(phrase))) {
            logline::info(QStringLiteral("🔄 检测到新计算请求: ") + QString::fromUtf8(phrase));
            return false;
        }
    }
    return true;
}

void updateCache(CalculationMemory &memory, const QList<ToolExecutionStep> &steps, bool reused, const QDateTime &now)
{
    Json collected = Json::object();
    QString candidateTool;
    std::optional<Json> candidateData;
    for (const ToolExecutionStep &step : steps) {
        // Parameters go in before the step's data, so a result overrides a parameter with the same
        // key, and later steps override earlier ones.
        if (step.parameters.is_object())
            mergeInto(collected, step.parameters);
        bool merged = false;
        bool unreadableText = false;
        if (step.data && step.data->is_object()) {
            mergeInto(collected, *step.data);
            merged = true;
        } else if (step.data && step.data->is_string()) {
            const QString raw = json::toQString(step.data->get<std::string>()).trimmed();
            // Text that holds a JSON object is merged like an object result; any other text, a
            // JSON array included, counts as unreadable.
            if (raw.startsWith(QLatin1Char('{'))) {
                if (const std::optional<Json> parsed = json::parse(raw.toUtf8()); parsed && parsed->is_object()) {
                    mergeInto(collected, *parsed);
                    merged = true;
                } else {
                    unreadableText = true;
                }
            } else {
                unreadableText = true;
            }
        }
        // Placed after the merge, so other tools still add to the collected parameters but cannot
        // become the cached calculation.
        if (!step.tool.startsWith(QLatin1String("calculate_")))
            continue;
        if (merged) {
            candidateTool = step.tool;
            // Keeps the data in the form it came in, so JSON text stays a string. With several
            // calculations in one turn the last one wins.
            candidateData = *step.data;
        } else if (unreadableText) {
            // Sets the name without data, which is enough to rename a reused cache but not to
            // start a new one.
            candidateTool = step.tool;
        }
    }
    // The new set replaces the remembered parameters as a whole; a turn that collected nothing
    // leaves them alone.
    if (!collected.empty()) {
        memory.collectedParams = collected;
        QStringList keys;
        for (const auto &[key, value] : collected.items())
            keys << json::toQString(key);
        logline::info(QStringLiteral("💾 已保存收集的参数: ") + keys.join(QStringLiteral(", ")));
    }
    if (reused && memory.cache) {
        CalculationCache &cache = *memory.cache;
        // Steps are appended, so the reinjected text covers the earlier charts as well as the new
        // ones.
        cache.steps += steps;
        if (!candidateTool.isEmpty())
            cache.calculationTool = candidateTool;
        if (candidateData)
            cache.calculationData = *candidateData;
        mergeInto(cache.collectedParams, collected);
        cache.timestamp = now;
    } else if (!candidateTool.isEmpty() && candidateData) {
        // Discards the steps of any earlier cache. This branch is also taken when `reused` is set
        // but no cache exists.
        memory.cache = CalculationCache{candidateTool, steps, collected, *candidateData, now};
    } else {
        // A turn without a usable calculation leaves an existing cache and its timestamp
        // untouched.
        return;
    }
    logline::info(QStringLiteral("💾 [AgentService] 工具结果已缓存: ") + memory.cache->calculationTool);
}

QString buildReinjectionText(const CalculationCache &cache)
{
    QStringList parts = {
        QStringLiteral("【以下是之前为本对话计算的数据结果，请直接基于这些数据回答，不要重复调用工具。若下方某处数据标"
                       "注「已省去/瘦身」，"
                       "而用户恰问到该部分，可重新调用对应工具取全量】")};
    for (const ToolExecutionStep &step : cache.steps) {
        // Failed steps and null results stay in the cache but are not printed; if nothing
        // qualifies, only the introduction remains.
        if (step.success && step.data && !step.data->is_null())
            parts << QStringLiteral("--- ") + step.tool + QStringLiteral(" ---\n") + cachedDataText(step);
    }
    return parts.join(QStringLiteral("\n\n"));
}
