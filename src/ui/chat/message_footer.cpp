/*
 * Builds the small line under a message from its time and token count. formatMessageFooter() takes
 * the count from tokenTotalOf(), which treats missing or wrongly typed metadata as 0, and passes
 * positive counts through formatThousands().
 */
#include "ui/chat/message_footer.h"

#include <QStringList>

#include <cmath>

QString formatThousands(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas go before index 1 and index 4, where 6 and 3 digits remain. The i
        // > 0 test keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

qint64 tokenTotalOf(const std::optional<Json> &metadata)
{
    if (!metadata || !metadata->is_object())
        return 0;
    const auto usage = metadata->find("token_usage");
    if (usage == metadata->end() || !usage->is_object())
        return 0;
    const auto total = usage->find("total");
    if (total == usage->end() || !total->is_number())
        return 0;
    if (total->is_number_float()) {
        // Fractions are cut, so 12.9 counts as 12; a value that is not finite counts as 0.
        const double value = std::trunc(total->get<double>());
        return std::isfinite(value) ? qint64(value) : 0;
    }
    return total->is_number_unsigned() ? qint64(total->get<quint64>()) : total->get<qint64>();
}

QString formatMessageFooter(const std::optional<QDateTime> &time,
                            const std::function<QString(const QDateTime &)> &formatter,
                            const std::optional<Json> &metadata)
{
    QStringList parts;
    if (time)
        parts << formatter(*time);
    // Zero also stands for "no count", so it is left out.
    if (const qint64 total = tokenTotalOf(metadata); total > 0)
        parts << formatThousands(total) + QStringLiteral(" tokens");
    return parts.join(QStringLiteral("  ·  "));
}

QString formatMessageTime(const QDateTime &time, const QDate &today)
{
    return time.toString(time.date() == today ? QStringLiteral("HH:mm") : QStringLiteral("MM-dd HH:mm"));
}
