#pragma once

#include "tools/tool.h"

class Clock;

// time_convert: the current time, relative expressions, lunar dates, four
// pillars and era-name years as Gregorian dates, from the local clock.
class TimeConvertTool : public Tool
{
public:
    explicit TimeConvertTool(const Clock &clock) : clock_(clock) {}

    QString name() const override { return QStringLiteral("time_convert"); }
    void execute(Json arguments, QObject *context, ToolDone done) override;

private:
    const Clock &clock_;
};
