/*
 * Turns the chart's JSON into plain texts to draw and holds the geometry that the painted blocks
 * ask for. readLiurenChart gives one ChartReading to the root value, reads the header and the
 * three arrays, and looks at its wrongKind flag only at the end. The functions after it are pure
 * lookups on an entry index, a column or a window width.
 */
#include "ui/charts/liuren/liuren_chart.h"

#include "ui/charts/common/chart_header_lines.h"
#include "ui/charts/common/chart_value.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kCells = 12;
constexpr std::size_t kLessons = 4;
constexpr std::size_t kTransmissions = 3;

// Corner cells count as top or bottom, so the left side holds just entries 3 and 4 and the right
// side 9 and 10.
struct Place
{
    int column;
    int row;
    GongOrient side;
};

// By entry: 子 丑 寅 along the bottom from the right, 卯 辰 up the left, 巳 午
// 未 申 along the top, 酉 戌 down the right, 亥 in the bottom right corner.
constexpr std::array<Place, kCells> kPlaces{{
    {2, 3, GongOrient::bottom},
    {1, 3, GongOrient::bottom},
    {0, 3, GongOrient::bottom},
    {0, 2, GongOrient::left},
    {0, 1, GongOrient::left},
    {0, 0, GongOrient::top},
    {1, 0, GongOrient::top},
    {2, 0, GongOrient::top},
    {3, 0, GongOrient::top},
    {3, 1, GongOrient::right},
    {3, 2, GongOrient::right},
    {3, 3, GongOrient::bottom},
}};

QStringList headerLines(const ChartValue &header)
{
    ChartHeaderLines lines(header);
    lines.whenPresent("公历", "公历：");
    lines.whenPresent("农历", "农历：");
    lines.pairWhenPresent("中气", "中气：", "月将", "，月将：");
    lines.pairWhenPresent("干支", "四柱：", "日空", "，日空：");
    lines.whenNotEmpty("年命", "研习者年命：");
    lines.whenNotEmpty("行年", "研习者行年：");
    lines.whenNotEmpty("求测事项", "求测事项：");
    lines.whenPresent("课体", "课体：");
    return lines.lines();
}

// The entries of an array that has exactly `count` of them, else none.
std::vector<ChartValue> entries(const ChartValue &chart, const char *key, std::size_t count)
{
    // An array of another length is dropped whole, so a block is either complete or absent; the
    // length alone does not fail the reading.
    std::vector<ChartValue> all = chart.list(key).maps();
    return all.size() == count ? all : std::vector<ChartValue>();
}

}  // namespace

QString gongOrientText(GongOrient side)
{
    // Indexed by the enum's value, so the names must keep the order of GongOrient.
    static const std::array<const char *, 4> names{"top", "bottom", "left", "right"};
    return QStringLiteral("_GongOrient.") + QLatin1String(names[std::size_t(side)]);
}

std::optional<LiurenChart> readLiurenChart(const Json &data)
{
    ChartReading reading;
    const ChartValue chart(data, &reading);
    LiurenChart out;
    out.headerLines = headerLines(chart.map("header"));
    for (const ChartValue &cell : entries(chart, "tiandipan", kCells))
        out.board << LiurenCell{cell["神盘"].text(), cell["天盘"].text()};
    for (const ChartValue &lesson : entries(chart, "sike", kLessons))
        out.lessons << LiurenLesson{lesson["神盘"].text(), lesson["天盘"].text(), lesson["地盘"].text()};
    for (const ChartValue &t : entries(chart, "sanchuang", kTransmissions))
        out.transmissions << LiurenTransmission{t["六亲"].text(), t["遁干"].text(), t["传"].text(), t["空亡"].text(),
                                                t["神盘"].text()};
    // Tested after the last text is read, since a later entry can still turn out to be of the
    // wrong kind.
    if (reading.wrongKind)
        return std::nullopt;
    return out;
}

qreal boardCellSize(qreal windowWidth)
{
    // A width of 272 gives (231.2 − 24) / 4 = 51.8. Widths below about 264 give 50, zero included,
    // and those above about 292 give 56.
    return std::clamp((windowWidth * 0.85 - 24) / 4, 50.0, 56.0);
}

QPoint liurenCellPlace(int index)
{
    // The index must be 0 to 11; at() throws for anything else, a negative one included, as the
    // cast makes it huge.
    const Place &place = kPlaces.at(std::size_t(index));
    return {place.column, place.row};
}

GongOrient liurenCellSide(int index)
{
    return kPlaces.at(std::size_t(index)).side;
}

int liurenLessonAt(int column)
{
    // Column 0 gives lesson 3 and column 3 gives lesson 0.
    return int(kLessons) - 1 - column;
}
