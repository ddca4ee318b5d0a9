#pragma once

#include "core/json.h"

#include <QString>

// The outcome of one time conversion: the data map of a success or the text
// of a failure, both meant for the model.
struct TimeConversion
{
    bool success = false;
    Json data;
    QString error;

    static TimeConversion ok(Json data) { return {true, std::move(data), {}}; }
    static TimeConversion failure(QString error) { return {false, Json(), std::move(error)}; }
};
