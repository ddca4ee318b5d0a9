#pragma once

#include "core/json.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// Digits with "," before every group of three from the right (1,234,567).
QString formatThousands(qint64 value);

// The whole-number "total" of the metadata's "token_usage"; 0 otherwise.
qint64 tokenTotalOf(const std::optional<Json> &metadata);

// The time and the token count of a message joined by "  ·  "; either part
// may be missing, and with neither the text is empty.
QString formatMessageFooter(const std::optional<QDateTime> &time,
                            const std::function<QString(const QDateTime &)> &formatter,
                            const std::optional<Json> &metadata);

// "HH:mm" for a time on `today`, "MM-dd HH:mm" otherwise; the fields as
// held, without a zone conversion.
QString formatMessageTime(const QDateTime &time, const QDate &today);
