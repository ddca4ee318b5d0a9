#pragma once

#include "core/json.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AppTheme;

// One line of a hexagram as a line cell draws it; absent texts are empty.
struct LiuyaoLine
{
    QString relation;  // 六亲
    QString stem;
    QString branch;
    QString element;
    qint64 type = 0;   // 0 static yin, 1 static yang, 2 moving yin, 3 moving yang
    QString shiYing;
};

// One table row: a line of the main hexagram and, when there is one, of the
// changed hexagram.
struct LiuyaoRow
{
    QString name;
    QString hiddenSpirit;
    QString hiddenElement;
    LiuyaoLine main;
    LiuyaoLine changed;
    QString sixSpirit;
};

// A Liu Yao chart object read for drawing.
struct LiuyaoChart
{
    QStringList headerTexts;  // "公历：…", "农历：…", "四柱：…", "日空：…", those present
    QString mainTitle;        // palace "：" name, the colon always there
    QString changedTitle;
    bool hasChanged = false;  // the changed hexagram's columns are drawn
    QList<LiuyaoRow> rows;    // none means nothing is drawn
};

// Reads a chart's `data` map; the changed hexagram's keys only when
// `exist_biangua` is true. None when a value has the wrong type (a `header`
// that is no map, an `exist_biangua` that is no boolean, a `yao_list` that is
// no list of maps, a text that is a container, a line type that is no
// integer; 3.0 counts as 3): the view then shows its notice.
std::optional<LiuyaoChart> readLiuyaoChart(const Json &data);

// The line drawn in block characters: broken "▅▅　▅▅" for types 0 and 2,
// solid "▅▅▅▅▅" for any other type.
QString liuyaoLineGlyph(qint64 type);
bool liuyaoLineBroken(qint64 type);
// The moving mark: "◯" for type 3, "✖" for type 2, nothing otherwise.
QString liuyaoMovingMark(qint64 type);
QColor liuyaoMarkColour(qint64 type);

// The fixed colours that suit the light card only take the theme's body and
// secondary text in the dark theme.
QColor liuyaoStemColour(const AppTheme &theme);
QColor liuyaoGlyphColour(const AppTheme &theme);
// An element's colour, the stem colour for any other text.
QColor liuyaoElementColour(const QString &element, const AppTheme &theme);
// The hidden spirit: its element's colour, #1565C0 when it has none.
QColor liuyaoHiddenSpiritColour(const QString &element, const AppTheme &theme);
