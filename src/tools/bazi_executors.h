#pragma once

#include "tools/chart_executor.h"

// calculate_bazi: one Four Pillars chart for a birth date and time.
class BaziTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_bazi"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// calculate_bazi_candidates: the charts of the neighbouring double-hours,
// requested one after another, for rectifying the birth hour.
class BaziCandidatesTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_bazi_candidates"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
