/*
 * Reads the chart's JSON map into plain display strings and tells which grid entry belongs at a
 * board position. readQimenChart takes the badge texts, header lines and palaces through
 * ChartValue views tied to one ChartReading, and judges that record once at the end instead of
 * after every read. The palaces stay in grid order here; qimenEntryAt supplies the Lo Shu order
 * for drawing.
 */
#include "ui/charts/qimen/qimen_chart.h"

#include "ui/charts/common/chart_header_lines.h"
#include "ui/charts/common/chart_value.h"

#include <array>
#include <utility>

namespace {

constexpr int kPalaces = 9;
// Zero-based grid entries, one less than the palace number: position 0 gives 3, which is palace 4,
// and position 7 gives 0, palace 1.
constexpr std::array<int, kPalaces> kLoShu{3, 8, 1, 2, 4, 6, 7, 0, 5};

QimenPalace readPalace(const ChartValue &v)
{
    return {v["神盘"].text(), v["暗干盘"].text(), v["星盘"].text(),
            v["天盘"].text(), v["门盘"].text(),   v["地盘"].text()};
}

QStringList headerLines(const ChartValue &header)
{
    ChartHeaderLines lines(header);
    lines.whenPresent("公历", "公历：");
    lines.whenPresent("农历", "农历：");
    lines.whenPresent("节气", "所属节气：");
    lines.whenPresent("干支", "干支：");
    lines.whenNotEmpty("年命", "研习者年命：");
    lines.whenNotEmpty("求测事项", "求测事项：");
    lines.pairWhenPresent("起局方式", "起局方式：", "排盘方式", "  排盘方式：");
    lines.whenPresent("定局", "定局：");
    lines.add(QStringLiteral("时旬：") + lines.value("时旬") + QStringLiteral(" 值符：") + lines.value("值符") +
              QStringLiteral(" 值使：") + lines.value("值使") + QStringLiteral(" 空亡宫：") + lines.value("空亡宫"));
    return lines.lines();
}

}  // namespace

std::optional<QimenChart> readQimenChart(const Json &data)
{
    ChartReading reading;
    const ChartValue chart(data, &reading);
    const ChartValue header = chart.map("header");

    QimenChart out;
    out.school = header["家别"].text();
    // The anchor stands beside the badge only, never alone.
    const QString anchor = header["排盘锚点"].text();
    if (!out.school.isEmpty())
        out.anchor = anchor;
    out.headerLines = headerLines(header);
    const std::vector<ChartValue> grid = chart.list("grid").maps();
    if (grid.size() == kPalaces) {
        for (const ChartValue &palace : grid)
            out.palaces << readPalace(palace);
    }
    // Has to follow the last read, or a wrong kind in a later palace would go unnoticed.
    if (reading.wrongKind)
        return std::nullopt;
    return out;
}

int qimenEntryAt(int position)
{
    return position >= 0 && position < kPalaces ? kLoShu[position] : -1;
}
