#pragma once

#include "tools/chart_executor.h"

// calculate_jyotish: the natal data block the model writes from, with the chart.
class JyotishTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_jyotish"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// calculate_jyotish_candidates: a summary of candidate charts around a reported birth time.
class JyotishCandidatesTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_jyotish_candidates"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// calculate_jyotish_periods: the ruling periods of one day or a range of days.
class JyotishPeriodsTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_jyotish_periods"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
