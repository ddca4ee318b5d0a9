#pragma once

#include "core/json.h"

#include <QString>

// The lunar mansion on duty for a day; its name also names its picture.
struct LunarMansionDay
{
    QString name;
};

LunarMansionDay readLunarMansionDay(const Json &object);
