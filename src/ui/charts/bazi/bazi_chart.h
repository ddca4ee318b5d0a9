#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One pillar as the BaZi view draws it; absent fields are empty.
struct BaziPillar
{
    QString label;
    QString gan;
    QString ganWuXing;
    QString ganShiShen;
    QString zhi;
    QString zhiWuXing;
    QStringList hideGan;
    QStringList hideShiShen;
    QString diShi;
    QString naYin;
    QString xunKong;
    QStringList shenSha;
};

// A BaZi chart object read for drawing.
struct BaziChart
{
    QStringList headerLines;   // "公历：…", "农历：…", "起运：…", "男命", "真太阳时：…"
    QString headCell;          // "乾\n造", "坤\n造" or "命\n造"
    QList<BaziPillar> pillars; // at most four; none means nothing is drawn
    QStringList extraLines;    // "命宫：…" … for the strip below the table
};

// Reads a chart's `data` map: `pillars` in list form or in the older map form
// keyed "年柱" … "时柱". Scalars where text is expected show their text form.
// None when a container has the wrong kind (a `header` that is no map, a
// pillar or a `hideGan` of another kind): the view then shows its notice.
std::optional<BaziChart> readBaziChart(const Json &data);

