#pragma once

#include "tools/tool.h"

class Clock;

// time_convert: the current time, relative expressions, lunar dates, four
// pillars and era-name years to Gregorian dates, on the device's local clock.
class TimeConvertTool final : public Tool
{
public:
    explicit TimeConvertTool(Clock &clock) : clock_(clock) {}

    QString name() const override;
    void execute(Json arguments, QObject *context, ToolDone done) override;

private:
    Clock &clock_;
};
