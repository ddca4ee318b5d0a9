#pragma once

#include "core/json.h"
#include "tools/tool.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class BackendClient;
class Clock;

// The tools the model may call, in registration order.
class ToolRegistry
{
public:
    // Throws std::logic_error "工具 <name> 已存在" for a second tool of the
    // same name, and for a tool the catalogue does not describe.
    void registerTool(std::unique_ptr<Tool> tool);

    Tool *toolByName(const QString &name) const;
    QStringList names() const;
    // One function definition per tool, in registration order.
    Json buildToolList() const;

private:
    std::vector<std::unique_ptr<Tool>> tools_;
};

// The category a tool's calls are recorded under, one of those the tool-call
// details know: "astrology" for the chart tools, "utility" for the tools that
// are always offered.
QString toolCategory(const QString &toolName);

// The chart systems this build offers, in the order the help page lists
// them: bazi, liuren, qimen, liuyao, qizheng, jyotish (not tieban).
QStringList enabledChartSystems();
bool isChartSystemEnabled(const QString &system);

// The tools of the enabled chart systems, then time_convert and
// location_lookup.
void registerEnabledTools(ToolRegistry &registry, BackendClient &backend, Clock &clock);
