#pragma once

#include "tools/chart_executor.h"

// calculate_qimen: a Qi Men Dun Jia board for a moment, with the method options.
class QimenTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_qimen"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};
