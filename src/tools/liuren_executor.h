#pragma once

#include "tools/chart_executor.h"

// calculate_liuren: a Da Liu Ren lesson for a moment, optionally cast at the
// hour of a branch the model names (living hour).
class LiurenTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_liuren"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
