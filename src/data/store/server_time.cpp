#include "data/store/server_time.h"

std::optional<QDateTime> parseServerTime(const Json &value, bool naiveIsLocal)
{
    if (value.is_null())
        return std::nullopt;
    QString text = json::textForm(value).trimmed();
    // ISO-8601 allows a blank between date and time; Qt reads only "T".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    if (time.timeSpec() == Qt::LocalTime && !naiveIsLocal)
        time.setTimeSpec(Qt::UTC);
    return time.toLocalTime();
}
