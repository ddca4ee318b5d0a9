/*
 * Splits a finished model reply into the text to store and a short summary, and packs charts, tool
 * steps, token counts and that summary into one JSON object. The text and the summary are cut from
 * the same marked blocks with the same limit, so a short block leaves the text while a long one
 * stays there and also gives a shortened summary. The "jyotish_summary" key written here is the
 * one read back from the history for later volumes, so both places must use the same name.
 */
#include "assistant/answer_metadata.h"

#include "core/text_cut.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Lengths count UTF-16 units. This limit decides both whether a block stays in the stored text and
// whether a summary is cut.
constexpr qsizetype shortSummaryLimit = 2000;
constexpr qsizetype summaryCut = 1200;
constexpr qsizetype earlierVolumeLimit = 4;

const QString emptyAnswer = QStringLiteral("（本次未返回内容，请重试一次。）");

const QRegularExpression &closedBlock()
{
    // The lazy group ends at the first closing marker, so two blocks in one reply match separately
    // instead of as one that swallows the text between them. The dot also matches line breaks,
    // since a block may span lines.
    static const QRegularExpression block(QStringLiteral("<!--\\s*SUMMARY\\s*-->(.*?)<!--\\s*/\\s*SUMMARY\\s*-->"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return block;
}

const QRegularExpression &anyMarker()
{
    static const QRegularExpression marker(QStringLiteral("<!--\\s*/?\\s*SUMMARY\\s*-->"));
    return marker;
}

// Links a tool name to the type written in the metadata and to the key that holds the chart in the
// tool's result.
struct ChartTool
{
    const char *tool;
    const char *type;
    const char *key;
};

const ChartTool chartTools[] = {
    {"calculate_qimen", "qimen", "qimen_chart"},       {"calculate_liuren", "liuren", "liuren_chart"},
    {"calculate_liuyao", "liuyao", "liuyao_chart"},    {"calculate_bazi", "bazi", "bazi_chart"},
    {"calculate_qizheng", "qizheng", "qizheng_chart"}, {"calculate_tieban", "tieban", "tieban_chart"},
    {"calculate_jyotish", "jyotish", "jyotish_chart"},
};

std::optional<Json> chartOf(const ToolExecutionStep &step)
{
    for (const ChartTool &entry : chartTools) {
        if (step.tool != QLatin1String(entry.tool))
            continue;
        if (!step.data || !step.data->is_object())
            return std::nullopt;
        // A result without this key yields null, which the object test below turns into no chart.
        const Json chart = step.data->value(entry.key, Json());
        if (!chart.is_object())
            return std::nullopt;
        Json item = {{"type", entry.type}, {"data", chart}};
        if (const Json detail = step.data->value("qizheng_detail", Json());
            step.tool == QLatin1String("calculate_qizheng") && detail.is_object())
            item["detail"] = detail;
        return item;
    }
    return std::nullopt;
}

}  // namespace

QString storedAnswerText(const QString &reply)
{
    QString text;
    qsizetype from = 0;
    for (auto it = closedBlock().globalMatch(reply); it.hasNext();) {
        const QRegularExpressionMatch block = it.next();
        // Copies the text between the previous block and this one; `from` then moves past the
        // closing marker.
        text += reply.mid(from, block.capturedStart() - from);
        // Measured before trimming, so spaces and line breaks inside the markers count here,
        // unlike in replySummary().
        if (block.capturedLength(1) > shortSummaryLimit)
            text += block.captured(1);
        from = block.capturedEnd();
    }
    text += reply.mid(from);
    // Catches markers without a partner, such as an opening one whose close never came; the text
    // after it stays in the answer.
    text.remove(anyMarker());
    text = text.trimmed();
    return text.isEmpty() ? emptyAnswer : text;
}

QString replySummary(const QString &reply)
{
    QString summary;
    // Only the first closed block is used, and an unclosed marker is considered only when there is
    // no closed block.
    if (const QRegularExpressionMatch block = closedBlock().match(reply); block.hasMatch()) {
        summary = block.captured(1);
    } else if (const QRegularExpressionMatch open =
                   QRegularExpression(QStringLiteral("<!--\\s*SUMMARY\\s*-->")).match(reply);
               open.hasMatch()) {
        // Without a closing marker the summary runs to the next heading or, failing that, to the
        // end of the reply.
        const QString rest = reply.mid(open.capturedEnd());
        // The multiline option lets ^ match at each line start. A line beginning "## " ends the
        // summary, one beginning "#### " does not.
        static const QRegularExpression heading(QStringLiteral("^#{1,3} "), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch end = heading.match(rest);
        summary = end.hasMatch() ? rest.left(end.capturedStart()) : rest;
    }
    summary = summary.trimmed();
    // A summary of 2000 units is kept whole, while one of 2001 is cut down to the 1200 of
    // summaryCut.
    if (summary.size() > shortSummaryLimit)
        summary = leftUnits(summary, summaryCut).trimmed();
    return summary;
}

std::optional<Json> answerMetadata(const QList<ToolExecutionStep> &steps, bool includeToolSteps,
                                   const std::optional<TokenUsage> &usage, const QString &summary)
{
    Json metadata = Json::object();
    Json charts = Json::array();
    for (const ToolExecutionStep &step : steps) {
        if (std::optional<Json> chart = chartOf(step))
            charts.push_back(std::move(*chart));
    }
    if (!charts.empty()) {
        metadata["charts"] = charts;
        // "charts" holds the full list; the single "chart" is added only when there is exactly one
        // and its type is neither tieban nor qizheng.
        const Json type = charts.front().at("type");
        if (charts.size() == 1 && type != "tieban" && type != "qizheng")
            metadata["chart"] = charts.front();
    }
    if (includeToolSteps && !steps.isEmpty()) {
        Json list = Json::array();
        for (const ToolExecutionStep &step : steps)
            list.push_back(step.toJson());
        metadata["tool_steps"] = list;
    }
    if (usage && usage->totalTokens > 0) {
        metadata["token_usage"] = {{"prompt", usage->promptTokens},
                                   {"completion", usage->completionTokens},
                                   {"total", usage->totalTokens},
                                   {"cached", usage->cachedTokens}};
    }
    if (!summary.isEmpty())
        metadata["jyotish_summary"] = json::toStd(summary);
    // An empty object becomes none, so a caller can tell that there is nothing to store.
    if (metadata.empty())
        return std::nullopt;
    return metadata;
}

QString buildEarlierVolumeSummaries(const QList<ChatMessage> &history)
{
    QStringList summaries;
    for (const ChatMessage &message : history) {
        if (message.role != MessageRole::assistant || !message.metadata)
            continue;
        const QString summary = json::stringAt(*message.metadata, "jyotish_summary").value_or(QString()).trimmed();
        if (!summary.isEmpty())
            summaries << QStringLiteral("· ") + summary;
    }
    if (summaries.isEmpty())
        return QString();
    // Keeps the last four in history order: with six summaries the slice starts at index 2, with
    // three at index 0.
    return QStringLiteral("【前册要点 — 供你保持跨册连贯，⛔ 不要向用户复述本段】\n") +
           summaries.mid(summaries.size() - std::min(summaries.size(), earlierVolumeLimit)).join(QStringLiteral("\n"));
}
