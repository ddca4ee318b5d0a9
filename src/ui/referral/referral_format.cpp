/*
 * Formats cents and counts as short text using integer arithmetic, so no floating-point rounding
 * can creep in.
 */
#include "ui/referral/referral_format.h"

namespace {

// value / divisor rounded to the nearest whole number, halves away from zero.
qint64 roundedQuotient(qint64 value, qint64 divisor)
{
    // The negative branch rounds the magnitude and restores the sign, since integer division cuts
    // toward zero: -1500 / 1000 gives -2, like 1500 gives 2.
    const qint64 half = divisor / 2;
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

}  // namespace

QString formatCents(qint64 cents)
{
    // Split without the sign, which is put back after the dollar: -205 gives "$-2.05", the 5
    // padded to two digits.
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("$%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString formatCompactCount(qint64 n)
{
    if (n >= 1'000'000) {
        // Rounds to tenths of a million first: 1,450,000 gives 15, shown as "1.5M".
        const qint64 tenths = roundedQuotient(n, 100'000);
        return QStringLiteral("%1.%2M").arg(tenths / 10).arg(tenths % 10);
    }
    if (n >= 1'000)
        return QString::number(roundedQuotient(n, 1'000)) + QLatin1Char('K');
    return QString::number(n);
}
