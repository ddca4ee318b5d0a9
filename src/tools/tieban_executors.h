#pragma once

#include "tools/chart_executor.h"

// calculate_tieban: the Tie Ban Shen Shu chart.
class TiebanTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_tieban"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// tieban_kaoke: verifies a double-hour the user declared by questions and
// answers, lists its eight "ke" clauses, or presents candidates side by side.
// It never works back from clauses to an undeclared birth hour.
class TiebanKaokeTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("tieban_kaoke"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;

private:
    void present(const Json &arguments, const Json &zone, QObject *context, const ToolDone &done);
    void eightKe(const QString &branch, QObject *context, const ToolDone &done);
    void verify(const Json &arguments, const QString &branch, const Json &zone, QObject *context,
                const ToolDone &done);
};
