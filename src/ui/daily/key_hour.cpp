/*
 * Reads a marked hour's four texts from a JSON object by key.
 */
#include "ui/daily/key_hour.h"

#include "ui/daily/record_fields.h"

KeyHour readKeyHour(const Json &object)
{
    using record::asText;
    return KeyHour{asText(object, "time"), asText(object, "type"), asText(object, "event"), asText(object, "advice")};
}
