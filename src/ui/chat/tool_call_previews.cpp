/*
 * Turns the JSON of a tool step into short display texts and maps tool and category names to
 * labels. Values pass through preview(), which picks a form by JSON type and cuts it at the
 * caller's limits. resultPreview() chooses by the keys present: "result" wins over "query", and
 * data with neither is shown as raw JSON. Nothing here keeps state.
 */
#include "ui/chat/tool_call_previews.h"

#include "app/texts/app_localizations.h"
#include "core/text_cut.h"

#include <QStringList>

namespace {

QString jsonText(const Json &value)
{
    // Writes compact JSON on one line with non-ASCII characters kept. The `replace` handler puts a
    // replacement character where a string is not valid UTF-8; the default handler would throw.
    return json::toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString cut(const QString &text, qsizetype limit)
{
    // The limit does not count the dots: at limit 30, a text of 30 units stays whole and one of 31
    // is cut and gets "..." added.
    return text.size() > limit ? leftUnits(text, limit) + QStringLiteral("...") : text;
}

// Texts cut at `textLimit`, maps and lists as JSON cut at `jsonLimit`.
QString preview(const Json &value, qsizetype textLimit, qsizetype jsonLimit)
{
    if (value.is_null())
        return QStringLiteral("null");
    // Reading the string itself avoids the quotes and escapes that a JSON dump would add. Numbers
    // and booleans fall through to the last line and are not cut.
    if (value.is_string())
        return cut(json::toQString(value.get<std::string>()), textLimit);
    if (value.is_structured())
        return cut(jsonText(value), jsonLimit);
    return json::textForm(value);
}

QString shortPreview(const Json &value)
{
    return preview(value, 30, 50);
}

QString resultLines(const Json &value)
{
    // A list or a plain value becomes one short preview. A map gives a line per key, so {"city":
    // "Rome"} reads "• city: Rome", and an empty map gives an empty text.
    if (!value.is_object())
        return shortPreview(value).trimmed();
    QStringList lines;
    for (const auto &[key, entry] : value.items())
        lines << QStringLiteral("• ") + json::toQString(key) + QStringLiteral(": ") + shortPreview(entry);
    return lines.join(QLatin1Char('\n')).trimmed();
}

QString searchSummary(const Json &map, const AppLocalizations &texts)
{
    const QString tick = QStringLiteral("✓ ");
    // contains() must come first, since operator[] on a const map requires the key to exist. Only
    // a boolean true earns the tick; the number 1 or the text "true" shows "-".
    const Json &found = map.contains("found") ? map["found"] : Json();
    QStringList lines{tick + texts.foundCount(found.is_boolean() && found.get<bool>() ? QStringLiteral("✓")
                                                                                      : QStringLiteral("-"))};
    if (map.contains("count") && !map["count"].is_null())
        lines << tick + texts.resultCount(json::textForm(map["count"]));
    if (const auto results = map.find("results"); results != map.end() && results->is_array() && !results->empty()) {
        const Json &first = results->front();
        // A first result without a numeric similarity gives no similarity line.
        if (first.is_object() && first.contains("similarity") && first["similarity"].is_number()) {
            // A similarity of 0.8734 is shown as 87.3.
            const double percent = first["similarity"].get<double>() * 100;
            lines << tick + texts.similarity(QString::number(percent, 'f', 1));
        }
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

}  // namespace

QString toolDisplayName(const QString &tool, const AppLocalizations &texts)
{
    if (tool == QLatin1String("ragflow_search"))
        return texts.knowledgeSearch();
    if (tool == QLatin1String("get_current_time"))
        return texts.getCurrentTime();
    if (tool == QLatin1String("calculate_bazi"))
        return texts.baziCalculation();
    if (tool == QLatin1String("calculate_liuren"))
        return texts.liuRenCalculation();
    if (tool == QLatin1String("calculate_qimen"))
        return texts.qiMenDunJiaCalculation();
    if (tool == QLatin1String("calculate_qizheng"))
        return texts.qiZhengSiYuCalculation();
    return tool;
}

CategoryStyle categoryStyle(const QString &category, const AppLocalizations &texts)
{
    if (category == QLatin1String("knowledge"))
        return {texts.knowledge(), QColor(0x7C4DFF)};
    if (category == QLatin1String("system"))
        return {texts.system(), QColor(0x00B0FF)};
    if (category == QLatin1String("study") || category == QLatin1String("astrology"))
        return {texts.study(), QColor(0xFF6D00)};
    if (category == QLatin1String("utility"))
        return {texts.utility(), QColor(0x00C853)};
    return {category, QColor(0x757575)};
}

QString parameterPreview(const Json &value)
{
    return preview(value, 50, 100);
}

QString resultPreview(const Json &data, const AppLocalizations &texts)
{
    if (!data.is_object())
        return json::textForm(data);
    // A "result" key decides even when its value is null: the text then says there is no result,
    // and a "query" key is not looked at.
    if (const auto result = data.find("result"); result != data.end())
        return result->is_null() ? texts.noResult() : resultLines(*result);
    if (data.contains("query"))
        return searchSummary(data, texts);
    const QString whole = jsonText(data);
    // Exactly 200 units still fit; from 201 on the text is cut and a notice follows after a blank
    // line.
    if (whole.size() <= 200)
        return whole;
    return leftUnits(whole, 200) + QStringLiteral("...\n\n") + texts.dataTruncated();
}
