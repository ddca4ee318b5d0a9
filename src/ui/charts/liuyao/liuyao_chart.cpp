/*
 * Reads a chart's JSON into rows of texts and line types, and maps line types and elements to the
 * glyphs, marks and colours the table paints. Two flags gather errors during the reading:
 * reading.wrongKind, and wrongType for the checks made here. Both are tested once at the end, so a
 * single bad value rejects the whole chart.
 */
#include "ui/charts/liuyao/liuyao_chart.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_header_lines.h"
#include "ui/charts/common/chart_value.h"
#include "ui/charts/common/element_colour.h"

#include <string>

namespace {

const QColor kWater(0x15, 0x65, 0xC0);

// The line type: absent is 0, anything but an integer a wrong type.
qint64 lineType(const ChartValue &value, bool &wrongType)
{
    if (!value.present())
        return 0;
    // Text is ruled out before integer() is asked, so a quoted "3" is a wrong type and not 3.
    const std::optional<qint64> type = value.isText() ? std::nullopt : value.integer();
    if (!type)
        wrongType = true;
    return type.value_or(0);
}

LiuyaoLine readLine(const ChartValue &v, const std::string &prefix, bool &wrongType)
{
    // The prefix picks the hexagram: "bian_" with "liuqin" reads "bian_liuqin", an empty prefix
    // reads "liuqin".
    const auto at = [&](const char *key) { return v[prefix + key]; };
    LiuyaoLine line;
    line.relation = at("liuqin").text();
    line.stem = at("tiangan").text();
    line.branch = at("dizhi").text();
    line.element = at("wuxing").text();
    line.type = lineType(at("yao_type"), wrongType);
    line.shiYing = at("shi_ying").text();
    return line;
}

}  // namespace

std::optional<LiuyaoChart> readLiuyaoChart(const Json &data)
{
    ChartReading reading;
    bool wrongType = false;
    const ChartValue chart(data, &reading);

    LiuyaoChart out;
    ChartHeaderLines header(chart.map("header"));
    header.whenPresent("公历", "公历：");
    header.whenPresent("农历", "农历：");
    header.whenPresent("四柱", "四柱：");
    header.whenPresent("日空", "日空：");
    out.headerTexts = header.lines();
    const ChartValue changed = chart["exist_biangua"];
    // An absent key is no error and means no changed hexagram; a present one must be a real
    // boolean, so 1 or "true" rejects the chart.
    if (changed.present() && !changed.json()->is_boolean())
        wrongType = true;
    out.hasChanged = changed.flag();
    out.mainTitle = chart["zhugua_gong"].text() + QStringLiteral("：") + chart["zhugua_name"].text();
    if (out.hasChanged)
        out.changedTitle = chart["biangua_gong"].text() + QStringLiteral("：") + chart["biangua_name"].text();
    for (const ChartValue &line : chart.list("yao_list").maps()) {
        LiuyaoRow row;
        row.name = line["yao_name"].text();
        row.hiddenSpirit = line["fu_shen"].text();
        row.hiddenElement = line["fu_wuxing"].text();
        row.main = readLine(line, "", wrongType);
        // When skipped, row.changed keeps its empty defaults, and a wrong type under a "bian_" key
        // goes unnoticed because it is not read.
        if (out.hasChanged)
            row.changed = readLine(line, "bian_", wrongType);
        row.sixSpirit = line["liu_shen"].text();
        out.rows << row;
    }
    if (reading.wrongKind || wrongType)
        return std::nullopt;
    return out;
}

bool liuyaoLineBroken(qint64 type)
{
    return type == 0 || type == 2;
}

QString liuyaoLineGlyph(qint64 type)
{
    // The table also measures this text to find how wide the painted bars must be, so its
    // characters affect the layout.
    return liuyaoLineBroken(type) ? QStringLiteral("▅▅\u3000▅▅") : QStringLiteral("▅▅▅▅▅");
}

QString liuyaoMovingMark(qint64 type)
{
    if (type == 3)
        return QStringLiteral("◯");
    if (type == 2)
        return QStringLiteral("✖");
    return {};
}

QColor liuyaoMarkColour(qint64 type)
{
    // Types without a mark get the blue too, which does not show because liuyaoMovingMark gives
    // them no text.
    return type == 3 ? QColor(0xC6, 0x28, 0x28) : kWater;
}

QColor liuyaoStemColour(const AppTheme &theme)
{
    return theme.dark ? theme.onSurface : QColor(0x33, 0x33, 0x33);
}

QColor liuyaoGlyphColour(const AppTheme &theme)
{
    return theme.dark ? theme.mutedText() : QColor(0x55, 0x55, 0x55);
}

QColor liuyaoElementColour(const QString &element, const AppTheme &theme)
{
    return elementColour(element, liuyaoStemColour(theme));
}

QColor liuyaoHiddenSpiritColour(const QString &element, const AppTheme &theme)
{
    // Emptiness is tested first, because liuyaoElementColour would give an empty text the stem
    // colour; so would any text that names no element.
    return element.isEmpty() ? kWater : liuyaoElementColour(element, theme);
}
