/*
 * Fetches the identifier on the first request and keeps even an empty result, so a failed read is
 * not repeated.
 */
#include "platform/machine_id.h"

QString SystemMachineId::machineId()
{
    if (!value_)
        value_ = read();
    return *value_;
}
