/*
 * Owns the tools the model may call and decides which of them are offered. A static table pairs
 * each factory with its chart system; registration walks that table, builds the entries whose
 * system is enabled and checks each tool before storing it. Lookup, the name list and the function
 * definitions read the same vector, which is why they share one order.
 */
#include "assistant/tool_registry.h"

#include "tools/bazi_executors.h"
#include "tools/jyotish_executors.h"
#include "tools/liuren_executor.h"
#include "tools/liuyao_executor.h"
#include "tools/location_lookup.h"
#include "tools/qimen_executor.h"
#include "tools/qizheng_executors.h"
#include "tools/tieban_executors.h"
#include "tools/time_convert/time_convert_tool.h"
#include "tools/tool_catalogue.h"

#include <functional>
#include <stdexcept>

namespace {

// Gives the chart tools, built from the backend alone, the same signature as the factories that
// need a clock, so one function pointer type fits the whole table.
template <typename T>
std::unique_ptr<Tool> chartTool(BackendClient &backend, Clock &)
{
    return std::make_unique<T>(backend);
}

struct Registration
{
    const char *system;  // nullptr: always offered
    std::unique_ptr<Tool> (*make)(BackendClient &, Clock &);
};

// Registration order.
const Registration registrations[] = {
    {"bazi", chartTool<BaziTool>},
    {"bazi", chartTool<BaziCandidatesTool>},
    {"liuren", chartTool<LiurenTool>},
    {"qimen", chartTool<QimenTool>},
    {"qizheng", chartTool<QizhengTool>},
    {"qizheng", chartTool<QizhengCandidatesTool>},
    {"qizheng", chartTool<QiZhengTransitTool>},
    {"liuyao", chartTool<LiuyaoTool>},
    {"tieban", chartTool<TiebanTool>},
    {"tieban", chartTool<TiebanKaokeTool>},
    {"jyotish", chartTool<JyotishTool>},
    {"jyotish", chartTool<JyotishCandidatesTool>},
    {"jyotish", chartTool<JyotishPeriodsTool>},
    {nullptr, [](BackendClient &, Clock &clock) -> std::unique_ptr<Tool> {
         return std::make_unique<TimeConvertTool>(clock);
     }},
    {nullptr, [](BackendClient &, Clock &) -> std::unique_ptr<Tool> {
         return std::make_unique<LocationLookupTool>();
     }},
};

}  // namespace

// Both checks come before the push, so a throw leaves the registered tools as they were.
void ToolRegistry::registerTool(std::unique_ptr<Tool> tool)
{
    const QString name = tool->name();
    if (toolByName(name))
        throw std::logic_error(json::toStd(QStringLiteral("工具 ") + name + QStringLiteral(" 已存在")));
    (void)toolSpec(name);  // throws for a tool the catalogue does not describe
    tools_.push_back(std::move(tool));
}

// Returns null for an unknown name. The registry keeps ownership; since the vector holds pointers,
// its growth does not move a tool whose address was handed out.
Tool *ToolRegistry::toolByName(const QString &name) const
{
    for (const auto &tool : tools_) {
        if (tool->name() == name)
            return tool.get();
    }
    return nullptr;
}

QStringList ToolRegistry::names() const
{
    QStringList list;
    for (const auto &tool : tools_)
        list << tool->name();
    return list;
}

Json ToolRegistry::buildToolList() const
{
    Json list = Json::array();
    for (const auto &tool : tools_)
        list.push_back(functionDefinition(toolSpec(tool->name())));
    return list;
}

// Decides by whether toolSystem gives a system for the name, not by what is registered. The
// dispatcher asks only after its lookup succeeds, so an unknown tool keeps an empty category.
QString toolCategory(const QString &toolName)
{
    return toolSystem(toolName) ? QStringLiteral("astrology") : QStringLiteral("utility");
}

QStringList enabledChartSystems()
{
    return {QStringLiteral("bazi"),   QStringLiteral("liuren"),  QStringLiteral("qimen"),
            QStringLiteral("liuyao"), QStringLiteral("qizheng"), QStringLiteral("jyotish")};
}

bool isChartSystemEnabled(const QString &system)
{
    return enabledChartSystems().contains(system);
}

void registerEnabledTools(ToolRegistry &registry, BackendClient &backend, Clock &clock)
{
    for (const Registration &entry : registrations) {
        // A null system passes without a lookup. The two tieban entries are left out because their
        // system is not in the enabled list, so 13 of the 15 entries are registered.
        if (!entry.system || isChartSystemEnabled(QLatin1String(entry.system)))
            registry.registerTool(entry.make(backend, clock));
    }
}
