#pragma once

#include "core/json.h"

#include <QString>

// A marked hour of the day, in both daily reports.
struct KeyHour
{
    QString time;
    QString type;
    QString event;
    QString advice;
};

KeyHour readKeyHour(const Json &object);
