/*
 * Reads the mansion's name leniently: a missing or null one becomes empty.
 */
#include "ui/daily/lunar_mansion_day.h"

#include "ui/daily/record_fields.h"

LunarMansionDay readLunarMansionDay(const Json &object)
{
    return LunarMansionDay{record::asText(object, "name")};
}
