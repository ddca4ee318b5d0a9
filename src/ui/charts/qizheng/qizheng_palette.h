#pragma once

#include <QColor>

#include <array>

// The fixed colours of the Qi Zheng Si Yu wheel, one opaque set per theme
// brightness. The card's legend takes its life-degree mark from here too.
struct QiZhengPalette
{
    QColor background;    // the full disc behind everything
    QColor ringBase;      // base disc of the shensha and sign rings
    QColor innerFill;     // inner discs, mansion ring base, planet glyph fill
    QColor signFillEven;  // sign sectors 0, 2, …
    QColor signFillOdd;   // sign sectors 1, 3, …
    QColor shenshaFill;
    QColor majorLine;     // 30° ticks, sign ring, centre outline
    QColor minorLine;     // 5° ticks, shensha and mansion rings, centre separator
    QColor houseLine;
    QColor branchText;
    QColor mansionText;
    QColor houseText;
    QColor shenshaText;
    QColor titleText;
    QColor mutedText;     // also the colour of a planet without its own
    QColor lifeAccent;
    QColor bodyAccent;
    // By planet index: 0 … 6 the seven governors, 10 … 13 the four
    // remainders; invalid where the table has no entry.
    std::array<QColor, 14> planetColours;

    // The planet's colour, mutedText for an index without an entry.
    QColor planetColour(int index) const;

    static const QiZhengPalette &light();
    static const QiZhengPalette &dark();
    static const QiZhengPalette &forBrightness(bool dark);
};
