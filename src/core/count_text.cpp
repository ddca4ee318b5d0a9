#include "core/count_text.h"

QString formatTokenCount(qint64 count)
{
    if (count < 1000)
        return QString::number(count);
    // From 999,950 on, one decimal of thousands would read "1000.0K".
    if (count < 999'950)
        return QString::number(count / 1000.0, 'f', 1) + QLatin1Char('K');
    return QString::number(count / 1'000'000.0, 'f', 1) + QLatin1Char('M');
}
