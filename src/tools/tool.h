#pragma once

#include "tools/tool_result.h"

#include <QObject>
#include <QString>

#include <functional>

using ToolDone = std::function<void(ToolResult)>;

// An executor of one model-callable tool. `execute` never raises: every
// failure arrives as a ToolResult. `done` runs only while `context` lives.
class Tool
{
public:
    virtual ~Tool() = default;

    virtual QString name() const = 0;
    virtual void execute(Json arguments, QObject *context, ToolDone done) = 0;
};
