#pragma once

#include "tools/chart_executor.h"

// calculate_qizheng: the Seven Governors and Four Remainders natal chart.
class QizhengTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_qizheng"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// calculate_qizheng_candidates: the charts of the neighbouring double-hours,
// requested together and collected in offset order.
class QizhengCandidatesTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_qizheng_candidates"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// calculate_qizheng_transit: the planets' movement over a span of dates.
class QiZhengTransitTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_qizheng_transit"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
