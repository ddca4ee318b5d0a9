/*
 * Turns the static UTF-8 texts of the tools into specifications, finds them by name and renders
 * them as function definitions for the model. The catalogue is built on first use and then shared,
 * so the references handed out stay valid while the program runs normally. Tools and parameters
 * keep the order of the data. The mapping from tools to chart systems is a separate table that
 * must be kept in step with the tool names by hand.
 */
#include "tools/tool_catalogue.h"

#include "tools/tool_catalogue_data.h"

#include <QHash>

#include <stdexcept>

namespace {

// A null pointer means that the text is absent, while an empty string still counts as present.
std::optional<QString> optionalText(const char *utf8)
{
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

std::vector<ToolSpec> buildCatalogue()
{
    std::vector<ToolSpec> tools;
    for (const ToolText &text : toolCatalogueTexts()) {
        ToolSpec tool{QString::fromUtf8(text.name), QString::fromUtf8(text.description), {}};
        for (const ParameterText &p : text.parameters) {
            ToolParameter parameter{QString::fromUtf8(p.type), QString::fromUtf8(p.zh), optionalText(p.en),
                                    p.required, optionalText(p.defaultValue), std::nullopt};
            // Left unset when there are no values, so that the schema leaves out `enum` instead of
            // listing an empty one.
            if (!p.enumValues.empty()) {
                QStringList values;
                for (const char *value : p.enumValues)
                    values << QString::fromUtf8(value);
                parameter.enumValues = values;
            }
            tool.parameters.emplace_back(QString::fromUtf8(p.name), parameter);
        }
        tools.push_back(std::move(tool));
    }
    return tools;
}

}  // namespace

const std::vector<ToolSpec> &toolCatalogue()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::vector<ToolSpec> tools = buildCatalogue();
    return tools;
}

// A linear search by exact name. The result refers into the shared catalogue, so callers need not
// copy it.
const ToolSpec &toolSpec(const QString &name)
{
    for (const ToolSpec &tool : toolCatalogue()) {
        if (tool.name == name)
            return tool;
    }
    throw std::logic_error("no tool named " + json::toStd(name));
}

// Each parameter becomes a property, and the names of the mandatory ones are collected in a
// separate array, as JSON Schema expects.
Json functionDefinition(const ToolSpec &tool)
{
    Json properties = Json::object();
    Json required = Json::array();
    for (const auto &[name, parameter] : tool.parameters) {
        properties[json::toStd(name)] = toSchemaProperty(parameter);
        if (parameter.required)
            required.push_back(json::toStd(name));
    }
    Json parameters = {{"type", "object"}, {"properties", properties}};
    // Left out when no parameter is mandatory, so a tool with only optional parameters has no
    // `required` key.
    if (!required.empty())
        parameters["required"] = required;
    return {{"type", "function"},
            {"function",
             {{"name", json::toStd(tool.name)}, {"description", json::toStd(tool.description)},
              {"parameters", parameters}}}};
}

std::optional<QString> toolSystem(const QString &toolName)
{
    // Several tools may share a system: calculate_qizheng and calculate_qizheng_transit both give
    // "qizheng". A chart tool missing from this table yields none and so looks like one that is
    // always offered.
    static const QHash<QString, QString> systems = {
        {QStringLiteral("calculate_bazi_candidates"), QStringLiteral("bazi")},
        {QStringLiteral("calculate_bazi"), QStringLiteral("bazi")},
        {QStringLiteral("calculate_liuren"), QStringLiteral("liuren")},
        {QStringLiteral("calculate_qimen"), QStringLiteral("qimen")},
        {QStringLiteral("calculate_liuyao"), QStringLiteral("liuyao")},
        {QStringLiteral("calculate_qizheng_candidates"), QStringLiteral("qizheng")},
        {QStringLiteral("calculate_qizheng"), QStringLiteral("qizheng")},
        {QStringLiteral("calculate_qizheng_transit"), QStringLiteral("qizheng")},
        {QStringLiteral("calculate_jyotish_candidates"), QStringLiteral("jyotish")},
        {QStringLiteral("calculate_jyotish_periods"), QStringLiteral("jyotish")},
        {QStringLiteral("calculate_jyotish"), QStringLiteral("jyotish")},
        {QStringLiteral("tieban_kaoke"), QStringLiteral("tieban")},
        {QStringLiteral("calculate_tieban"), QStringLiteral("tieban")},
    };
    const auto it = systems.constFind(toolName);
    if (it == systems.constEnd())
        return std::nullopt;
    return *it;
}
