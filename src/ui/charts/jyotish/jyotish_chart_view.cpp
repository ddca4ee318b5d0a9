/*
 * Shows one chart as a card with a varga selector, the South Indian chart, a row of nakshatra and
 * period lords, the timeline and a button that opens the page of all vargas. A choice made in the
 * selector or in the sheet goes through selectVarga, which stores the key and then updates both
 * widgets, so that what is shown and what is stored agree. An empty chart builds none of these
 * children, and the methods that could meet it test for that. AllVargasCard, the button, paints
 * itself entirely and mirrors its layout for right-to-left.
 */
#include "ui/charts/jyotish/jyotish_chart_view.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/jyotish/jyotish_all_vargas_page.h"
#include "ui/charts/jyotish/jyotish_texts.h"
#include "ui/charts/jyotish/south_indian_chart.h"
#include "ui/charts/jyotish/varga_selector.h"
#include "ui/charts/jyotish/varga_sheet.h"
#include "ui/charts/jyotish/vimshottari_timeline.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kCardRadius = 12;
constexpr qreal kMaxChartSide = 420;
constexpr int kBarHeight = 48;
constexpr qreal kBarRadius = 10;
constexpr qreal kTileSide = 32;
constexpr qreal kIconSize = 18;
constexpr qreal kArrowSize = 20;
// The constructor reads the chosen varga under this name and selectVarga writes it, so both must
// use the same key.
constexpr char kStateKey[] = "varga";
// The number of vargas on the all-vargas page when the chart lists none.
constexpr qsizetype kDefaultVargaCount = 19;

ColourRole muted()
{
    return [](const AppTheme &t) { return t.mutedText(); };
}

qreal textScale()
{
    return TextScale::factorUpTo(1.3);
}

}  // namespace

AllVargasCard::AllVargasCard(const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent), subtitle_(subtitle)
{
    setObjectName(QStringLiteral("AllVargasCard"));
    // The title is kept as the button's own text, where paintEvent reads it back and accessibility
    // tools find it.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves, which the hover tint in
    // paintEvent needs.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Makes room for larger text: 48 at a scale of 1, and 48 + 5 = 53 at 1.3, since 14 × 0.3 is
    // 4.2 rounded up. The scale is read once here, so a later change does not alter the height.
    setFixedHeight(kBarHeight + int(std::ceil(14 * (textScale() - 1))));
}

QSize AllVargasCard::sizeHint() const
{
    // The height is the one fixed in the constructor; 320 is only a preferred width, as the
    // horizontal policy lets the button expand.
    return {320, height()};
}

void AllVargasCard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    const qreal scale = textScale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.8 outline lies outside its path, so the inset of 0.4 keeps the whole stroke
    // within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    QPainterPath outline;
    outline.addRoundedRect(box, kBarRadius, kBarRadius);
    painter.fillPath(outline, theme.primaryContainer);
    // One tint covers hover and focus, and a press doubles it.
    if (isDown() || underMouse() || hasFocus())
        painter.fillPath(outline, withAlpha(theme.onPrimaryContainer, isDown() ? 0.12 : 0.06));
    painter.setPen(QPen(withAlpha(theme.primary, 0.35), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF content = box.adjusted(10, 0, -10, 0);
    const auto mirrored = [&](QRectF r) {
        // Reflects a box about the middle of the content and keeps its size. With content from 10
        // to 310, a tile from 10 to 42 moves to 278 to 310.
        return rtl ? QRectF(content.left() + content.right() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    const QRectF tile = mirrored(QRectF(content.left(), content.center().y() - kTileSide / 2, kTileSide, kTileSide));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(theme.primary, 0.16));
    painter.drawRoundedRect(tile, 8, 8);
    material::paint(painter,
                    QRectF(tile.center().x() - kIconSize / 2, tile.center().y() - kIconSize / 2, kIconSize, kIconSize),
                    material::allCharts, theme.primary);

    const QRectF arrow = mirrored(
        QRectF(content.right() - kArrowSize, content.center().y() - kArrowSize / 2, kArrowSize, kArrowSize));
    painter.save();
    // Flips the arrow about its own centre so that it points left without leaving its place. The
    // save and restore around it keep the texts drawn later from being mirrored as well.
    if (rtl) {
        painter.translate(arrow.center());
        painter.scale(-1, 1);
        painter.translate(-arrow.center());
    }
    material::paint(painter, arrow, material::forwardArrow, withAlpha(theme.primary, 0.8));
    painter.restore();

    const qreal textLeft = content.left() + kTileSide + 10;
    // What remains beside the tile with its gap of 10 and the arrow with its gap of 4: a button
    // 320 wide has 299.2 of content and 233.2 for text.
    const qreal textWidth = content.width() - kTileSide - 10 - 4 - kArrowSize;
    const ChartFont titleFont = chartFont(theme, 12.5 * scale, QFont::Medium);
    const ChartFont subtitleFont = chartFont(theme, 9.5 * scale, QFont::Normal);
    const WrappedText title = wrapText(text(), titleFont, textWidth, 12.5 * scale * 1.2, 1);
    const WrappedText subtitle = wrapText(subtitle_, subtitleFont, textWidth, 9.5 * scale * 1.2, 2);
    // Title, gap of 2 and subtitle are centred as one block, so the title moves up when the
    // subtitle takes its second line.
    const qreal top = content.center().y() - (title.height() + 2 + subtitle.height()) / 2;
    const QRectF column = mirrored(QRectF(textLeft, top, textWidth, content.height()));
    const Qt::Alignment align = rtl ? Qt::AlignRight : Qt::AlignLeft;
    drawWrappedText(painter, column, title, titleFont, theme.onPrimaryContainer, align);
    drawWrappedText(painter, column.translated(0, title.height() + 2), subtitle, subtitleFont,
                    withAlpha(theme.onPrimaryContainer, 0.75), align);
}

JyotishChartView::JyotishChartView(const Json &data, ChartViewState state, QWidget *parent)
    : QWidget(parent), chart_(readJyotishChart(data)), state_(std::move(state))
{
    setObjectName(QStringLiteral("JyotishChartView"));
    // Returns before any child exists, leaving a widget that takes no room; selectVarga, openSheet
    // and openAllVargas allow for this state.
    if (chart_.empty) {
        setFixedSize(0, 0);
        return;
    }
    language_ = jyotishLanguageOf(this);
    const Json stored = state_.value(kStateKey);
    // Anything other than a stored string starts the view on D1.
    selected_ = stored.is_string() ? json::toQString(stored.get<std::string>()) : QStringLiteral("D1");
    const JyotishChatTexts texts = jyotishChatTexts(isChinese(language_));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new ChartCard([](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                               [](const AppTheme &t) { return withAlpha(t.outline, 0.5); }, kCardRadius, 0.5, this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);

    const VargaChips chips = vargaChips(jyotishDKeys(chart_));
    QStringList labels;
    // One label for each chip key in the same order, so the two lists correspond by position.
    for (const QString &key : chips.keys)
        labels << key + QLatin1Char(' ') + jyotishName(chart_.dict.vargas, key, language_);
    selector_ = new VargaSelector(chips, labels, texts.more, card);
    // Set before the signals are connected, so restoring the stored key cannot run selectVarga and
    // write the state again.
    selector_->setSelected(selected_);
    connect(selector_, &VargaSelector::chosen, this, &JyotishChartView::selectVarga);
    connect(selector_, &VargaSelector::moreRequested, this, &JyotishChartView::openSheet);
    column->addWidget(selector_);
    column->addSpacing(8);

    chartWidget_ = new SouthIndianChartWidget(chatSouthIndianChart(chart_, selected_, language_), kMaxChartSide, card);
    column->addWidget(chartWidget_);
    column->addSpacing(8);
    column->addWidget(nakshatraRow(card));
    column->addSpacing(8);
    // Today's date is taken once, when the view is built; a view left open past midnight keeps the
    // period it marked.
    column->addWidget(vimshottariTimeline(chart_, language_, QDate::currentDate(), card));
    // Without periods no gap is added, so the space above the button does not double.
    if (!chart_.dasha.timeline.isEmpty())
        column->addSpacing(6);

    // An empty list given by the chart counts as 0; the default stands in only when there is no
    // list.
    const qsizetype count = chart_.dict.vargaKeys ? chart_.dict.vargaKeys->size() : kDefaultVargaCount;
    auto *allVargas = new AllVargasCard(texts.allVargasTitle, QString::number(count) + texts.allVargasSubtitle, card);
    connect(allVargas, &QAbstractButton::clicked, this, &JyotishChartView::openAllVargas);
    column->addWidget(allVargas);
    layout->addWidget(card);
}

JyotishChartView::~JyotishChartView()
{
    // The sheet works on behalf of this view, so it must not stay open once there is nobody left
    // to take its choice.
    if (sheet_)
        sheet_->close();
}

void JyotishChartView::selectVarga(const QString &key)
{
    selected_ = key;
    // Stored under the key the constructor looks up, so a view built again from this state starts
    // on the same varga.
    state_.setValue(kStateKey, json::toStd(key));
    // Both widgets are missing when the chart was empty, hence the tests.
    if (selector_)
        selector_->setSelected(key);
    if (chartWidget_)
        chartWidget_->setChart(chatSouthIndianChart(chart_, key, language_));
}

void JyotishChartView::openSheet()
{
    // One sheet at a time: a further request while one is open does nothing.
    if (sheet_ || chart_.empty)
        return;
    // The callback holds a guarded pointer instead of `this`, because the sheet may report a
    // choice after the view is gone; the pointer is null by then and the choice is dropped.
    sheet_ = openVargaSheet(this, chart_, selected_, language_, [view = QPointer<JyotishChartView>(this)](
                                                                     const QString &key) {
        if (view)
            view->selectVarga(key);
    });
}

BottomSheet *JyotishChartView::sheet() const
{
    return sheet_;
}

void JyotishChartView::openAllVargas()
{
    if (chart_.empty)
        return;
    // The page gets its own copy of the chart and so does not depend on this view staying alive.
    // The language is asked for afresh instead of using the one kept since construction.
    openPage(this, new JyotishAllVargasPage(chart_, isChinese(jyotishLanguageOf(this))));
}

QWidget *JyotishChartView::nakshatraRow(QWidget *parent) const
{
    const JyotishChatTexts texts = jyotishChatTexts(isChinese(language_));
    const qreal scale = textScale();
    const auto lord = [&](const QString &key) {
        return key.isEmpty() ? QStringLiteral("—") : jyotishName(chart_.dict.planets, key, language_);
    };
    const QList<QPair<QString, QString>> columns{
        {texts.nakshatra, (chart_.nakshatra.value_or(QStringLiteral("—")) + QLatin1Char(' ') + chart_.pada).trimmed()},
        {texts.mahadasha, lord(chart_.dasha.mahaLord)},
        {texts.antardasha, lord(chart_.dasha.antarLord)},
    };
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("NakshatraRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const auto &[label, value] : columns) {
        // Ignored widths share the row equally, whatever each text's length.
        auto *cell = new QWidget(row);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(1);
        auto *caption = new ChartLabel(label, {10 * scale, QFont::Normal, muted(), 1.1}, cell);
        caption->setMaxLines(1);
        auto *text = new ChartLabel(value, {12 * scale, QFont::Normal, {}, 1.2}, cell);
        text->setMaxLines(2);
        stack->addWidget(caption);
        stack->addWidget(text);
        // Keeps caption and value at the top of the cell when a neighbour is taller because its
        // value takes two lines.
        stack->addStretch(1);
        layout->addWidget(cell, 1);
    }
    return row;
}
