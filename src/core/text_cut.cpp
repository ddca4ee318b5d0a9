/*
 * Shortens text by UTF-16 units or by code points without splitting a surrogate pair.
 */
#include "core/text_cut.h"

QString leftUnits(const QString &text, qsizetype units)
{
    if (units >= text.size())
        return text;
    if (units <= 0)
        return QString();
    // at(units) is in range, as longer cuts returned above. Cutting one emoji of two units at 1
    // gives an empty string.
    if (text.at(units - 1).isHighSurrogate() && text.at(units).isLowSurrogate())
        --units;
    return text.left(units);
}

QString leftCodePoints(const QString &text, qsizetype points)
{
    qsizetype units = 0;
    for (qsizetype point = 0; point < points && units < text.size(); ++point) {
        const bool pair =
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}
