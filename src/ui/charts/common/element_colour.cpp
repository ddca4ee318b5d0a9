/*
 * Finds the colour by comparing the text with a short fixed table, row by row.
 */
#include "ui/charts/common/element_colour.h"

#include <array>
#include <utility>

QColor elementColour(const QString &element, const QColor &otherwise)
{
    // Each value spells out its alpha byte, since fromRgba keeps it and 00 would be invisible.
    static const std::array<std::pair<const char16_t *, QRgb>, 5> colours{{
        {u"木", 0xFF2E7D32},
        {u"火", 0xFFC62828},
        {u"土", 0xFF795548},
        {u"金", 0xFF9C6F1A},
        {u"水", 0xFF1565C0},
    }};
    for (const auto &[name, rgb] : colours) {
        if (element == QStringView(name))
            return QColor::fromRgba(rgb);
    }
    return otherwise;
}
