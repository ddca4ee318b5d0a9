#pragma once

#include "core/json.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// The side of the board a ring cell stands on; the general is drawn on the
// outer side.
enum class GongOrient { top, bottom, left, right };

// "_GongOrient." followed by the side's name.
QString gongOrientText(GongOrient side);

// One earth-plate position of the board: the general and the heaven-plate
// branch standing over it.
struct LiurenCell
{
    QString general;  // 神盘
    QString branch;   // 天盘
};

struct LiurenLesson
{
    QString general;  // 神盘, top
    QString upper;    // 天盘
    QString lower;    // 地盘
};

struct LiurenTransmission
{
    QString relation;    // 六亲
    QString hiddenStem;  // 遁干
    QString branch;      // 传
    QString voidMark;    // 空亡
    QString general;     // 神盘
};

// A Da Liu Ren chart object read for drawing. An array of the wrong length
// reads as empty and is not drawn.
struct LiurenChart
{
    QStringList headerLines;
    QList<LiurenCell> board;                  // twelve, 子 … 亥, or none
    QList<LiurenLesson> lessons;              // four, the first lesson first, or none
    QList<LiurenTransmission> transmissions;  // three, the first first, or none
};

// Reads a chart's `data` map. Header values show their text form. None when a
// container has the wrong kind (a `header` that is no map, an array that is
// no list of maps, an entry text that is a container): the view then shows
// its notice.
std::optional<LiurenChart> readLiurenChart(const Json &data);

// The side of one board cell, from the logical width of the window the view
// stands in: (width × 0.85 − 24) / 4, kept within 50 … 56.
qreal boardCellSize(qreal windowWidth);

// Where the board entry `index` (0 for 子 … 11 for 亥) stands in the 4 × 4
// grid (x the column, y the row, from the top left) and on which side.
QPoint liurenCellPlace(int index);
GongOrient liurenCellSide(int index);

// The lesson drawn in column 0 … 3 from the left: the first lesson stands at
// the right end.
int liurenLessonAt(int column);
