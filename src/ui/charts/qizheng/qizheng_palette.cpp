/*
 * Holds the light and dark colour tables of the wheel and the lookup of a planet's colour. Each
 * table is built once, on first use, and handed out by reference.
 */
#include "ui/charts/qizheng/qizheng_palette.h"

namespace {

// QColor::fromRgb ignores the alpha byte, so a six-digit value with no alpha gives an opaque
// colour.
QColor hex(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

}  // namespace

QColor QiZhengPalette::planetColour(int index) const
{
    // Two cases share the fallback: an index outside the array, such as -1 or 14, and the gap at 7
    // to 9, whose entries are invalid colours.
    if (index < 0 || index >= int(planetColours.size()) || !planetColours[size_t(index)].isValid())
        return mutedText;
    return planetColours[size_t(index)];
}

const QiZhengPalette &QiZhengPalette::light()
{
    // The values are matched to the fields by position. All of them are colours, so a field added
    // or moved in the struct shifts the rest without a compile error unless both tables change
    // with it.
    static const QiZhengPalette palette{
        hex(0xF7F8FC), hex(0xFFFFFF), hex(0xEFF1F8), hex(0xF1F4FB), hex(0xE7ECF7), hex(0xFBF4E6),
        hex(0x5A5A72), hex(0x9A9AB2), hex(0x7B7BA8), hex(0xB8860B), hex(0x5A6B80), hex(0x2F5FBF),
        hex(0x8A6A2F), hex(0x1A1A2E), hex(0x6A6A85), hex(0xD32F2F), hex(0x2E7D32),
        {hex(0xE07B00), hex(0x607D8B), hex(0xC2185B), hex(0x3949AB), hex(0x00838F), hex(0xC62828), hex(0x795548),
         QColor(), QColor(), QColor(), hex(0x33691E), hex(0x5D4037), hex(0x7B1FA2), hex(0x455A64)},
    };
    return palette;
}

const QiZhengPalette &QiZhengPalette::dark()
{
    // Follows the same field order as the light table, with the same three invalid entries at 7 to
    // 9.
    static const QiZhengPalette palette{
        hex(0x14142B), hex(0x1C1C3A), hex(0x0E0E24), hex(0x202046), hex(0x181838), hex(0x262142),
        hex(0xE0E0E0), hex(0x8A8AB0), hex(0x6A6AA0), hex(0xFFD54F), hex(0xB8C5D6), hex(0x8AB4F8),
        hex(0xE8C88A), hex(0xFFFFFF), hex(0xB0B0C8), hex(0xFF5252), hex(0x69F0AE),
        {hex(0xFFB300), hex(0xECEFF1), hex(0xEC407A), hex(0x7986CB), hex(0x26C6DA), hex(0xEF5350), hex(0xBFA98A),
         QColor(), QColor(), QColor(), hex(0x7CB342), hex(0x8D6E63), hex(0xAB47BC), hex(0x90A4AE)},
    };
    return palette;
}

const QiZhengPalette &QiZhengPalette::forBrightness(bool dark)
{
    return dark ? QiZhengPalette::dark() : QiZhengPalette::light();
}
