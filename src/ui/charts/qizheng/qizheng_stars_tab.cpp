/*
 * Builds the stars tab: a table with one ruled row per star, then the attribute chips and the
 * notes on the columns. One column table supplies the header labels and the cell widths, and each
 * row lists its cells in the same order. The finished table goes into a scroll area that fixes its
 * own height from the table and adds room for a scroll bar when the width is short. Without stars
 * a notice replaces everything, the notes included.
 */
#include "ui/charts/qizheng/qizheng_stars_tab.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_section_card.h"
#include "ui/charts/qizheng/qizheng_detail_blocks.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace qizheng;

namespace {

const QString kDash = QStringLiteral("—");

struct Column
{
    // A plain UTF-8 literal keeps the table constexpr; starTable converts it to a QString for the
    // header.
    const char *label;
    int width;
};
// The widths add up to 312 pixels. The order must match the cell list in starTable, which also
// styles the first and the last column by index.
constexpr Column kColumns[] = {{"星曜", 34}, {"黄经", 42}, {"宫位", 64}, {"星座", 30},
                               {"星座度", 42}, {"所躔", 36}, {"宿度", 34}, {"速度", 30}};
// Taken from inside the column width on both sides, so a 64-pixel column leaves 56 for its text.
constexpr int kCellPadding = 4;

// Marks a missing value in the table. The star name and the house label go into their cells
// without it.
QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

// A table row that rules a 1-pixel line under itself.
class RuledRow : public QWidget
{
public:
    // The rule is a function of the theme rather than a fixed colour. It is evaluated at each
    // paint, so the line follows a change of theme.
    RuledRow(ColourRole rule, QWidget *parent) : QWidget(parent), rule_(std::move(rule)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), rule_(themeOf(palette())));
    }

private:
    ColourRole rule_;
};

// Lays out the header and the star rows alike, so their columns line up. Both styles and kColumns
// need at least as many entries as cells, because the loop indexes them without a check.
RuledRow *tableLine(const QStringList &cells, int above, int below, const std::vector<TextStyle> &styles,
                    ColourRole rule, QWidget *parent)
{
    auto *row = new RuledRow(std::move(rule), parent);
    // The extra pixel below keeps the cells clear of the line that RuledRow paints in its last
    // pixel row.
    QBoxLayout *layout = tableRow(above, below + 1);
    row->setLayout(layout);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        auto *cell = new QWidget(row);
        cell->setFixedWidth(kColumns[i].width);
        auto *pad = new QHBoxLayout(cell);
        pad->setContentsMargins(kCellPadding, 0, kCellPadding, 0);
        // Scaled down rather than cut: a clipped degree would read as another number.
        ChartLabel *text = detailText(cells[i], styles[std::size_t(i)], cell);
        text->setFit(ChartLabel::Fit::shrink);
        // With the Ignored policy the label takes the width of its cell whatever its text would
        // ask for, which gives the shrinking a fixed width to fit.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        pad->addWidget(text);
        layout->addWidget(cell, 0, Qt::AlignVCenter);
    }
    return row;
}

// The table in an area that scrolls sideways when it is wider than the tab,
// as tall as the table (and its scroll bar when one shows).
class SidewaysScroll : public QScrollArea
{
public:
    SidewaysScroll(QWidget *table, QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("StarTableScroll"));
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The table keeps its own size instead of being squeezed to the area, which is what makes
        // it scroll sideways.
        setWidgetResizable(false);
        // Gives the table its real size before the height is read from it below.
        table->adjustSize();
        setWidget(table);
        // The card shows through: setWidget turns the table's own fill on.
        viewport()->setAutoFillBackground(false);
        table->setAutoFillBackground(false);
        setFixedHeight(table->height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // The table is 312 pixels wide, so an area of 300 gets the height of the scroll bar added
        // and one of 320 does not. The height set here depends on the width alone, so the resize
        // it causes comes to the same result and ends there.
        const bool sideways = width() < widget()->width();
        setFixedHeight(widget()->height() + (sideways ? horizontalScrollBar()->sizeHint().height() : 0));
    }
};

QWidget *starTable(const QiZhengDetail &detail, QWidget *parent)
{
    // Created without a parent, because QScrollArea::setWidget takes ownership when the table is
    // wrapped at the end.
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("StarTable"));
    QVBoxLayout *rows = bareColumn(table);
    // Holds the table at the size its rows ask for.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    QStringList labels;
    for (const Column &column : kColumns)
        labels << QString::fromUtf8(column.label);
    const TextStyle header{10.5, QFont::DemiBold, mutedColour};
    rows->addWidget(tableLine(labels, 0, 6, std::vector<TextStyle>(labels.size(), header),
                              [](const AppTheme &t) { return t.outline; }, table));
    for (const QiZhengStar &star : detail.planets) {
        const TextStyle cell{11.5, QFont::Normal, bodyColour};
        // A fresh copy for each star, so the red of one row does not carry over to the next.
        std::vector<TextStyle> styles(labels.size(), cell);
        styles[0].weight = QFont::DemiBold;
        // Any speed text that contains this character counts, not only an exact match; column 7 is
        // the speed.
        if (star.speedState.contains(QStringLiteral("逆")))
            styles[7].colour = errorColour;
        const QStringList cells{star.name,
                                orDash(formatFixed(star.longitude, 2)),
                                houseLabelFor(star, detail.houses),
                                orDash(star.sign),
                                orDash(formatFixed(star.signDegree, 2)),
                                orDash(star.mansion),
                                orDash(formatFixed(star.mansionDegree, 2)),
                                orDash(star.speedState)};
        auto *row = tableLine(cells, 6, 6, styles,
                              [](const AppTheme &t) {
                                  QColor rule = t.outline;
                                  // The lines between stars are the outline colour at 60 percent,
                                  // fainter than the one under the header.
                                  rule.setAlphaF(0.6f);
                                  return rule;
                              },
                              table);
        row->setObjectName(QStringLiteral("StarRow"));
        rows->addWidget(row);
    }
    return new SidewaysScroll(table, parent);
}

QWidget *attributeSection(const QiZhengDetail &detail, QWidget *parent)
{
    auto *column = new QWidget(parent);
    QVBoxLayout *rows = bareColumn(column);
    bool any = false;
    for (const QiZhengStar &star : detail.planets) {
        QWidget *chips = labelValueWrap(starAttributePairs(star), column);
        // A star without chips gets no row at all, not even its name.
        if (!chips)
            continue;
        any = true;
        chips->setObjectName(QStringLiteral("StarAttributes"));
        QBoxLayout *row = tableRow(3, 3);
        row->addWidget(tableCell(star.name, 44, {11.5, QFont::DemiBold, bodyColour}, column), 0, Qt::AlignTop);
        row->addWidget(chips, 1, Qt::AlignTop);
        rows->addLayout(row);
    }
    if (!any) {
        // The column already belongs to the parent at this point, so it is deleted here; otherwise
        // an empty child would remain in the tab.
        delete column;
        return nullptr;
    }
    return new ChartSectionCard(QStringLiteral("坐标与属性"), {}, column, parent);
}

}  // namespace

QWidget *buildQiZhengStarsTab(const QiZhengDetail &detail, QWidget *parent)
{
    if (detail.planets.empty())
        return emptyNotice(QStringLiteral("无星曜数据"), parent);
    auto *column = new QWidget(parent);
    QVBoxLayout *layout = bareColumn(column);
    layout->addWidget(starTable(detail, column));
    layout->addSpacing(10);
    if (QWidget *attributes = attributeSection(detail, column))
        layout->addWidget(attributes);
    // One star without its own house is enough for this note. For such a star houseLabelFor has
    // derived the label in the table from the sign.
    if (hasMissingHouse(detail.planets)) {
        layout->addWidget(missingHouseNote(
            QStringLiteral("※ 本次结果未含后端「宫位」字段（后端版本较旧），上表宫位按整宫制「宫＝地支整支」由星座反推。"), column));
        layout->addSpacing(4);
    }
    ChartLabel *legend = detailText(
        QStringLiteral("※ 「星座」＝十二地支（子丑寅卯…）。度数记在星座上；后天十二宫（命/财帛/田宅…）本身没有度数，故不称「宫内度」。"
                       "整宫制下宫＝地支整支（每宫 30°），两者恰好同宽但概念不同。速度列标红＝逆行；宫主、五行与地平/赤道坐标见下方「坐标与属性」。"),
        {10.5, QFont::Normal, mutedColour}, column);
    legend->setObjectName(QStringLiteral("LegendNote"));
    layout->addWidget(legend);
    return column;
}
