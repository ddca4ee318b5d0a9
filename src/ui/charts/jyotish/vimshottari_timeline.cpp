/*
 * Builds the section that shows the dasha periods as a heading, a proportional bar and a line of
 * dates. The bar takes over a list of periods and the index of the current one, and derives a
 * weight for each period once, at construction. At each paint segments() turns these weights into
 * rectangles for the present width, and paintEvent fills and labels them. The current period is
 * worked out once from `today`, so another day needs a new section.
 */
#include "ui/charts/jyotish/vimshottari_timeline.h"

#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/common/chart_text.h"
#include "ui/charts/jyotish/jyotish_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <numeric>

namespace {

constexpr int kBarHeight = 22;
constexpr qreal kRadius = 4;
constexpr qreal kSegmentGap = 0.5;

ColourRole muted()
{
    return [](const AppTheme &t) { return t.mutedText(); };
}

}  // namespace

// The weights are computed from the member timeline_, not from the parameter, which has been moved
// from by then. This relies on timeline_ being declared before flex_.
VimshottariBar::VimshottariBar(QList<JyotishPeriod> timeline, qsizetype current, QWidget *parent)
    : QWidget(parent), timeline_(std::move(timeline)), flex_(timelineFlex(timeline_)), current_(current)
{
    setObjectName(QStringLiteral("VimshottariBar"));
    setFixedHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QList<QRectF> VimshottariBar::segments() const
{
    const int total = std::accumulate(flex_.begin(), flex_.end(), 0);
    QList<QRectF> out;
    qreal x = 0;
    for (int flex : flex_) {
        // Converted to qreal before the division so that fractions survive. In a bar 240 wide, a
        // weight of 20 out of 120 gets a share of 40 and is drawn 39 wide. A total of 0 gives
        // empty segments instead of a division by zero.
        const qreal share = total > 0 ? qreal(width()) * flex / total : 0;
        out << QRectF(x + kSegmentGap, 0, std::max<qreal>(share - 2 * kSegmentGap, 0), kBarHeight);
        // Advances by the full share, not by the drawn width, so the gaps do not add up and the
        // shares together fill the bar.
        x += share;
    }
    return out;
}

QSize VimshottariBar::sizeHint() const
{
    return {320, kBarHeight};
}

QSize VimshottariBar::minimumSizeHint() const
{
    return {0, kBarHeight};
}

void VimshottariBar::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The segments are plain rectangles; this clip rounds the outer corners of the bar as a whole.
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setClipPath(clip);
    const qreal size = 9 * TextScale::factorUpTo(1.3);
    const QList<QRectF> boxes = segments();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // An index that fits no segment simply leaves none marked.
        const bool marked = i == current_;
        painter.setPen(Qt::NoPen);
        painter.setBrush(marked ? theme.primary : theme.surfaceLevel(theme.raisedSurface));
        painter.drawRect(boxes.at(i));
        // An unlabelled period still has its rectangle painted; only the text is skipped.
        if (!timelineLabelled(timeline_.at(i)))
            continue;
        drawFittedText(painter, boxes.at(i).adjusted(1, 0, -1, 0), timeline_.at(i).lord,
                       chartFont(theme, size, marked ? QFont::Medium : QFont::Normal),
                       marked ? theme.onPrimary : theme.mutedText());
    }
}

QWidget *vimshottariTimeline(const JyotishChart &chart, JyotishLanguage language, const QDate &today,
                             QWidget *parent)
{
    auto *section = new QWidget(parent);
    section->setObjectName(QStringLiteral("VimshottariTimeline"));
    const QList<JyotishPeriod> &timeline = chart.dasha.timeline;
    // The caller gets a widget of no size rather than null. Returning here also protects the calls
    // to first() and last() below, which need at least one period.
    if (timeline.isEmpty()) {
        section->setFixedSize(0, 0);
        return section;
    }
    const qreal scale = TextScale::factorUpTo(1.3);
    const JyotishChatTexts texts = jyotishChatTexts(isChinese(language));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *title = new ChartLabel(texts.timeline, {10 * scale, QFont::Normal, muted(), 1.1}, section);
    title->setMaxLines(1);
    // The title takes the width left over, while the current lord beside it has no stretch.
    header->addWidget(title, 1);
    // This text comes from mahaLord, whereas the mark in the bar comes from currentPeriodIndex. An
    // empty lord leaves the title alone in the row.
    if (!chart.dasha.mahaLord.isEmpty()) {
        auto *current = new ChartLabel(texts.current + jyotishName(chart.dict.planets, chart.dasha.mahaLord, language),
                                       {9.5 * scale, QFont::Normal, [](const AppTheme &t) { return t.primary; }, 1.1},
                                       section);
        current->setObjectName(QStringLiteral("VimshottariCurrent"));
        current->setFit(ChartLabel::Fit::shrink);
        current->setAlignment(Qt::AlignRight);
        header->addWidget(current, 0);
    }
    column->addLayout(header);
    column->addSpacing(4);
    column->addWidget(new VimshottariBar(timeline, currentPeriodIndex(chart.dasha, today), section));
    column->addSpacing(2);

    auto *dates = new QHBoxLayout;
    const TextStyle dateStyle{8.5 * scale, QFont::Normal, muted()};
    // The dates are shown as stored, from the first and last entries in list order; nothing is
    // sorted here. Equal stretch gives each label half of the row.
    auto *start = new ChartLabel(timeline.first().start, dateStyle, section);
    auto *end = new ChartLabel(timeline.last().end, dateStyle, section);
    start->setFit(ChartLabel::Fit::shrink);
    end->setFit(ChartLabel::Fit::shrink);
    end->setAlignment(Qt::AlignRight);
    dates->addWidget(start, 1);
    dates->addWidget(end, 1);
    column->addLayout(dates);
    return section;
}
