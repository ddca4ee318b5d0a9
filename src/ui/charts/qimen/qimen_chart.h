#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The six plates of one palace; absent plates are empty.
struct QimenPalace
{
    QString deity;       // 神盘
    QString hiddenStem;  // 暗干盘
    QString star;        // 星盘
    QString heavenStem;  // 天盘
    QString door;        // 门盘
    QString earthStem;   // 地盘
};

// A Qi Men Dun Jia chart object read for drawing.
struct QimenChart
{
    QString school;           // the badge; empty for no badge row
    QString anchor;           // "锚点：…" beside the badge; empty when not shown
    QStringList headerLines;  // ending with the always-present "时旬：… 值符：… 值使：… 空亡宫：…"
    QList<QimenPalace> palaces;  // by palace number, exactly nine, or none when the grid has another size
};

// Reads a chart's `data` map. Header values show their text form. None when a
// container has the wrong kind (a `header` that is no map, a `grid` that is
// no list, a palace that is no map, a plate, school or anchor that is a
// container): the view then shows its notice.
std::optional<QimenChart> readQimenChart(const Json &data);

// The grid entry drawn at board position 0 … 8, row by row from the top left:
// the Lo Shu square, palace 4 9 2 / 3 5 7 / 8 1 6.
int qimenEntryAt(int position);
