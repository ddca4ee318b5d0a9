/*
 * Builds a closable page from a chart it holds by value: a title bar and a scroll area whose
 * single column stacks the tile grid and up to four cards. The constructor calls content(), which
 * runs each card builder once; a builder returns null when its part of the chart has nothing to
 * show, and the column then leaves the card out. The builders get their frame and heading from
 * tableCard and append rows to the column it hands back. Chart and language are set at
 * construction and the code here does not change them afterwards.
 */
#include "ui/charts/jyotish/jyotish_all_vargas_page.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/charts/jyotish/sav_table.h"
#include "ui/charts/jyotish/varga_tile_grid.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kKarakaSlot = 96;

qreal textScale()
{
    return TextScale::factorUpTo(1.3);
}

TextStyle pageText(qreal size, ColourRole colour = {}, int weight = QFont::Normal, qreal lineHeight = 0)
{
    // Callers pass unscaled sizes; the factor is applied once, when the style is built. With a
    // factor of 1.3 a size of 10 becomes 13.
    return {size * textScale(), weight, std::move(colour), lineHeight};
}

ColourRole muted()
{
    // A role is a function of the theme rather than a colour, so building a label fixes no colour
    // yet.
    return [](const AppTheme &t) { return t.mutedText(); };
}

ColourRole accent()
{
    return [](const AppTheme &t) { return t.primary; };
}

// One line that scales down rather than wraps.
ChartLabel *line(const QString &text, TextStyle textStyle, QWidget *parent)
{
    auto *label = new ChartLabel(text, std::move(textStyle), parent);
    label->setFit(ChartLabel::Fit::shrink);
    return label;
}

// The frame the page's four tables share, with its title on top.
QWidget *tableCard(const QString &objectName, const QString &title, QWidget *parent, QVBoxLayout *&column)
{
    auto *card = new ChartCard([](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                               [](const AppTheme &t) { return withAlpha(t.outline, 0.5); }, 10, 0.5, parent);
    card->setObjectName(objectName);
    column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    auto *heading = new ChartLabel(title, pageText(12, {}, QFont::Medium, 1.2), card);
    heading->setObjectName(QStringLiteral("cardTitle"));
    column->addWidget(heading);
    return card;
}

}  // namespace

JyotishAllVargasPage::JyotishAllVargasPage(JyotishChart chart, bool chinese, QWidget *parent)
    : QWidget(parent), chart_(std::move(chart)), chinese_(chinese)
{
    setObjectName(QStringLiteral("JyotishAllVargasPage"));
    // Closing also deletes the page, so nothing may use it once the close has been handled.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    // Lets the page itself hold the keyboard focus, so that Escape reaches keyPressEvent without a
    // focused child.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout *bar = pageTitleBar(this, jyotishPageTexts(chinese_).title, material::close, 15);
    // Depends on pageTitleBar having just created a child called backButton; the result is used
    // directly, so this line has to follow that call and keep to that name.
    findChild<QWidget *>(QStringLiteral("backButton"))->setObjectName(QStringLiteral("closeButton"));
    layout->addLayout(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("AllVargasScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is why the horizontal bar can be off and the
    // page scrolls only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership here, so content() creates its widget without a parent.
    scroll->setWidget(content());
    layout->addWidget(scroll, 1);
}

void JyotishAllVargasPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

QWidget *JyotishAllVargasPage::content()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(new VargaTileGrid(chart_, chinese_, content));
    column->addSpacing(6);
    // The braces evaluate the builders from left to right, so the cards are created and stacked in
    // this order.
    for (QWidget *card : {savCard(content), planetsCard(content), karakasCard(content), yogasCard(content)}) {
        if (card)
            column->addWidget(card);
        // Added for a missing card too: a chart with none of the four still has 6 + 4 × 10 below
        // the grid.
        column->addSpacing(10);
    }
    // With the 10 already added by the last round this makes 24 at the bottom.
    column->addSpacing(24 - 10);
    // Takes the surplus height when the content is shorter than the viewport, so the cards keep
    // their own heights at the top.
    column->addStretch(1);
    return content;
}

QWidget *JyotishAllVargasPage::savCard(QWidget *parent) const
{
    // The table is built first and without a parent, because only its lowest() tells whether there
    // is anything to show. Until it gets the card as parent it belongs to this method, hence the
    // delete on the early return.
    auto *table = new SavTable(chart_.sav, chinese_);
    if (!table->lowest()) {
        delete table;
        return nullptr;
    }
    const JyotishPageTexts texts = jyotishPageTexts(chinese_);
    QVBoxLayout *column = nullptr;
    QWidget *card = tableCard(QStringLiteral("SavCard"), texts.savTitle, parent, column);
    column->addSpacing(2);
    column->addWidget(new ChartLabel(texts.savSubtitle, pageText(9.5, muted(), QFont::Normal, 1.2), card));
    column->addSpacing(8);
    table->setParent(card);
    column->addWidget(table);
    column->addSpacing(6);
    // lowest() was tested above; this line also relies on highest() being set whenever lowest()
    // is.
    auto *footer = new ChartLabel(savFooter(*table->lowest(), *table->highest(), chinese_), pageText(9, muted()), card);
    footer->setObjectName(QStringLiteral("SavFooter"));
    column->addWidget(footer);
    return card;
}

QWidget *JyotishAllVargasPage::planetsCard(QWidget *parent) const
{
    if (chart_.planets.isEmpty())
        return nullptr;
    const JyotishPageTexts texts = jyotishPageTexts(chinese_);
    // The Chinese page reads the Simplified lists only. Without a sign list every name below comes
    // out empty and the rows show bare degrees.
    const QStringList signs = (chinese_ ? chart_.dict.signs.zh : chart_.dict.signs.en).value_or(QStringList());
    const QHash<QString, QString> &names = chinese_ ? chart_.dict.planets.zh : chart_.dict.planets.en;
    QVBoxLayout *column = nullptr;
    QWidget *card = tableCard(QStringLiteral("PlanetsCard"), texts.planetsTitle, parent, column);
    column->addSpacing(7);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // The slots are at least 42, 46 and 34 wide and grow to the longest entry.
    grid->setColumnMinimumWidth(0, 42);
    grid->setColumnMinimumWidth(1, 46);
    grid->setColumnMinimumWidth(2, 34);
    // No cell is placed in column 5; it takes the spare width so that columns 0 to 4 stay packed
    // at the leading edge.
    grid->setColumnStretch(5, 1);
    // A cell keeps its text's width; the table's own columns never squeeze it.
    const auto cell = [card](const QString &text, TextStyle textStyle) {
        ChartLabel *label = line(text, std::move(textStyle), card);
        label->setMinimumWidth(label->sizeHint().width());
        return label;
    };
    for (qsizetype row = 0; row < chart_.planets.size(); ++row) {
        const JyotishPlanet &planet = chart_.planets.at(row);
        // The index comes from the data and may lie outside the list. With 12 names, 11 gives the
        // last one, while 12 or -1 gives an empty name and the row shows the degree alone.
        const QString sign = planet.sign && *planet.sign >= 0 && *planet.sign < signs.size() ? signs.at(*planet.sign)
                                                                                              : QString();
        const int r = int(row);
        // A planet the dictionary does not know is written with its key.
        grid->addWidget(cell(names.value(planet.key, planet.key), pageText(10.5)), r, 0);
        const QString degree = QString::number(planet.degree, 'f', 2);
        grid->addWidget(cell(sign.isEmpty() ? degree : sign + QLatin1Char(' ') + degree, pageText(10, muted())), r, 1);
        // Without a house the cell is still made, with an empty text, whereas the R cell below is
        // made only for a retrograde planet.
        grid->addWidget(cell(planet.house ? texts.housePrefix + *planet.house : QString(), pageText(10, muted())), r,
                        2);
        if (planet.retrograde)
            grid->addWidget(cell(QStringLiteral("R"), pageText(9, [](const AppTheme &t) { return t.error; })), r, 3);
        grid->addWidget(cell(dignityLabel(planet.dignity, chinese_), pageText(10, accent())), r, 4);
    }
    column->addLayout(grid);
    column->addSpacing(1);
    return card;
}

QWidget *JyotishAllVargasPage::karakasCard(QWidget *parent) const
{
    if (chart_.karakas.isEmpty())
        return nullptr;
    const QHash<QString, QString> &names = chinese_ ? chart_.dict.planets.zh : chart_.dict.planets.en;
    QVBoxLayout *column = nullptr;
    QWidget *card = tableCard(QStringLiteral("KarakasCard"), jyotishPageTexts(chinese_).karakasTitle, parent, column);
    column->addSpacing(8);
    auto *flowBox = new QWidget(card);
    auto *flow = new FlowLayout(flowBox, 10, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const JyotishKaraka &karaka : chart_.karakas) {
        auto *slot = new QWidget(flowBox);
        slot->setObjectName(QStringLiteral("KarakaSlot"));
        // Equal widths keep the slots of wrapped rows in line. The width does not grow with the
        // text scale; the labels inside shrink instead.
        slot->setFixedWidth(kKarakaSlot);
        auto *row = new QHBoxLayout(slot);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);  // the blank after the code
        row->addWidget(line(karaka.code, pageText(10, accent()), slot));
        // The stretch gives this label all that the code and the gap leave of the slot.
        row->addWidget(line(karakaLabel(karaka.code, chinese_) + QLatin1Char(' ') +
                                names.value(karaka.planet, karaka.planet),
                            pageText(10), slot),
                       1);
        flow->addWidget(slot);
    }
    column->addWidget(flowBox);
    return card;
}

QWidget *JyotishAllVargasPage::yogasCard(QWidget *parent) const
{
    if (chart_.yogas.isEmpty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *card = tableCard(QStringLiteral("YogasCard"), jyotishPageTexts(chinese_).yogasTitle, parent, column);
    column->addSpacing(8);
    for (const JyotishYoga &yoga : chart_.yogas) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 1, 0, 2);
        row->setSpacing(8);
        // The condition groups as (chinese_ || no English name), so an English page falls back to
        // the plain name instead of an empty line.
        const QString name = chinese_ || yoga.english.isEmpty() ? yoga.name : yoga.english;
        auto *nameLabel = new ChartLabel(name, pageText(10.5), card);
        row->addWidget(nameLabel, 1);
        // Aligned to the top so that the level stays beside the first line when the name takes
        // more than one.
        row->addWidget(line(yogaLevelLabel(yoga.level, chinese_), pageText(10, muted()), card), 0, Qt::AlignTop);
        column->addLayout(row);
    }
    return card;
}
