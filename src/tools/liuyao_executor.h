#pragma once

#include "tools/chart_executor.h"

#include <vector>

// calculate_liuyao: a six-line chart cast from the moment, from line codes,
// or from hexagram names.
class LiuyaoTool : public ChartTool
{
public:
    using ChartTool::ChartTool;
    QString name() const override { return QStringLiteral("calculate_liuyao"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;
};

// The six lines of a hexagram, top line first, "1" yang and "0" yin; none for
// a name outside the 64 (matched exactly).
std::optional<QString> hexagramPattern(const QString &name);
