/*
 * Writes each line under one logging category; noquote() keeps Qt from adding quotes and escaping
 * characters.
 */
#include "core/log.h"

Q_LOGGING_CATEGORY(lcOrvessa, "orvessa")

namespace logline {

void info(const QString &line)
{
    qCInfo(lcOrvessa).noquote() << line;
}

void warn(const QString &line)
{
    qCWarning(lcOrvessa).noquote() << line;
}

void error(const QString &line)
{
    qCCritical(lcOrvessa).noquote() << line;
}

}  // namespace logline
