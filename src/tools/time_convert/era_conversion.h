#pragma once

#include "tools/time_convert/time_conversion.h"

#include <QDate>
#include <QString>

// An era-name year such as "康熙15年", "天宝三年" or "建武中元二年", optionally
// followed by a lunar month and day, to its Gregorian year and date.
ToolResult convertEraToSolar(const QString &query, const QDate &today);
