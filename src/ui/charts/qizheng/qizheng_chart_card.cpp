/*
 * Shows a chart as a compact card and leads from it to the full-screen dialog. The constructor
 * parses both JSON maps into shared const records, then stacks header, wheel, pillars and legend
 * from the local row builders, leaving out pillars and some legend marks when their data is
 * missing. The button and the wheel's tap both end in openFullScreen, which hands the records and
 * current layers to the dialog. Layer changes come back through setLayers, which writes them to
 * the ChartViewState as well as to the wheel, and a later card starts from that state.
 */
#include "ui/charts/qizheng/qizheng_chart_card.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "platform/text_scale.h"
#include "ui/charts/common/chart_card.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/qizheng/qizheng_detail_dialog.h"
#include "ui/charts/qizheng/qizheng_palette.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCardRadius = 10;
constexpr int kMaxWheelSide = 420;
constexpr double kCardMaxZoom = 6;
constexpr const char *kShenshaKey = "showShensha";
constexpr const char *kMansionsKey = "showMansions";

// Falls back to true when the key holds no boolean, so a chart whose layers were not chosen yet
// starts with both shown.
bool storedFlag(const ChartViewState &state, const char *key)
{
    const Json value = state.value(key);
    return value.is_boolean() ? value.get<bool>() : true;
}

void storeLayers(ChartViewState &state, bool showShensha, bool showMansions)
{
    state.setValue(kShenshaKey, showShensha);
    state.setValue(kMansionsKey, showMansions);
}

QColor muted(const AppTheme &theme)
{
    return theme.mutedText();
}

QColor lifeAccent(const AppTheme &theme)
{
    return QiZhengPalette::forBrightness(theme.dark).lifeAccent;
}

// A mark of the legend, in a colour of the theme in force when it paints:
// the touch-hint glyph, the life-degree bar or the retrograde dot.
class LegendMark : public QWidget
{
public:
    enum class Shape { hint, bar, dot };

    LegendMark(Shape shape, qreal scale, ColourRole colour, QWidget *parent)
        : QWidget(parent), shape_(shape), scale_(scale), colour_(std::move(colour))
    {
        // Sizes at scale 1. The widget is rounded up so that the mark is not cut, and is at least
        // 7 high: the bar of 10 × 2.5 gets a widget of 10 × 7 at scale 1 and of 15 × 7 at scale
        // 1.5.
        const QSizeF size = shape == Shape::hint ? QSizeF(13, 13) : shape == Shape::bar ? QSizeF(10, 2.5) : QSizeF(7, 7);
        setFixedSize(int(std::ceil(size.width() * scale)), std::max(int(std::ceil(size.height() * scale)), 7));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up from the palette at each paint, so a mark follows a theme switch without being
        // built again.
        const QColor colour = colour_(themeOf(palette()));
        const QPointF centre = QRectF(rect()).center();
        switch (shape_) {
        case Shape::hint:
            material::paint(painter, rect(), material::touchHint, colour);
            break;
        case Shape::bar: {
            // Drawn at the unrounded size around the centre, so the extra height of the widget
            // becomes equal space above and below.
            const QSizeF bar(10 * scale_, 2.5 * scale_);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(centre - QPointF(bar.width() / 2, bar.height() / 2), bar), 1, 1);
            break;
        }
        case Shape::dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(centre, 3.5 * scale_, 3.5 * scale_);
            break;
        }
    }

private:
    Shape shape_;
    qreal scale_;
    ColourRole colour_;
};

// A label that keeps its text on one line at its natural width.
ChartLabel *oneLineLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new ChartLabel(text, std::move(style), parent);
    label->setFit(ChartLabel::Fit::shrink);
    // Fixed in both directions, so the layout neither squeezes nor stretches it; in the header and
    // the legend the neighbour with stretch 1 gives way instead.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

ChartLabel *mutedLabel(const QString &text, qreal size, QWidget *parent)
{
    return oneLineLabel(text, {size, QFont::Normal, muted}, parent);
}

// A named row of the card, its items placed without margins or spacing.
std::pair<QWidget *, QHBoxLayout *> bareRow(const char *name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return {row, layout};
}

QWidget *headerRow(const QiZhengWheelMeta &meta, const AppLocalizations &texts, qreal scale, QiZhengChartCard *card,
                   QWidget *parent)
{
    const auto [row, layout] = bareRow("QiZhengHeader", parent);
    auto *title = oneLineLabel(qiZhengCardTitle(texts, meta.mansionMode),
                               {11 * scale, QFont::DemiBold, [](const AppTheme &t) { return t.primary; }}, row);
    title->setObjectName(QStringLiteral("QiZhengTitle"));
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addSpacing(10);
    auto *place = new ChartLabel(qiZhengPlaceLine(meta), {11 * scale, QFont::Normal, muted}, row);
    place->setObjectName(QStringLiteral("QiZhengPlace"));
    place->setMaxLines(2);
    layout->addWidget(place, 1, Qt::AlignVCenter);
    auto *fullScreen = new QToolButton(row);
    fullScreen->setObjectName(QStringLiteral("QiZhengFullScreen"));
    fullScreen->setAutoRaise(true);
    fullScreen->setIconSize(QSize(16, 16));
    fullScreen->setMinimumSize(32, 32);
    fullScreen->setIcon(material::icon(material::fullScreen, &AppTheme::onSurfaceVariant));
    fullScreen->setToolTip(texts.viewFullScreen());
    fullScreen->setCursor(Qt::PointingHandCursor);
    // The card is the receiver, so Qt drops the connection when the card is destroyed.
    QObject::connect(fullScreen, &QToolButton::clicked, card, &QiZhengChartCard::openFullScreen);
    layout->addWidget(fullScreen, 0, Qt::AlignVCenter);
    return row;
}

// The four pillars centred, each but the year after a gap of 8, then the
// zodiac animal; null when there are no pillars to show.
QWidget *pillarsRow(const QiZhengPillarTexts &pillars, qreal scale, QWidget *parent)
{
    if (pillars.joinedText().isEmpty())
        return nullptr;
    const auto [row, layout] = bareRow("QiZhengPillars", parent);
    layout->addStretch(1);
    const QString *texts[] = {&pillars.year, &pillars.month, &pillars.day, &pillars.hour};
    for (int k = 0; k < 4; ++k) {
        if (texts[k]->isEmpty())
            continue;
        if (k > 0)
            layout->addSpacing(8);
        const TextStyle style{12 * scale, QFont::Medium, [](const AppTheme &t) { return t.onSurface; }, 0, 0.5};
        layout->addWidget(oneLineLabel(*texts[k], style, row), 0, Qt::AlignVCenter);
    }
    if (!pillars.animal.isEmpty()) {
        layout->addSpacing(8);
        layout->addWidget(mutedLabel(pillars.animal, 11 * scale, row), 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    return row;
}

QWidget *legendRow(const QiZhengWheelData &data, const AppLocalizations &texts, qreal scale, QWidget *parent)
{
    const auto [row, layout] = bareRow("QiZhengLegend", parent);
    layout->addWidget(new LegendMark(LegendMark::Shape::hint, scale, muted, row), 0, Qt::AlignVCenter);
    layout->addSpacing(4);
    auto *hint = new ChartLabel(texts.zoomHint(), {11 * scale, QFont::Normal, muted}, row);
    hint->setMaxLines(2);
    layout->addWidget(hint, 1, Qt::AlignVCenter);
    // Adds one mark with its text, a gap of 8 before the pair and 4 inside it. The row's own
    // spacing is 0, so the gaps have to be added by hand.
    const auto item = [&](LegendMark::Shape shape, ColourRole colour, const QString &text, const char *name) {
        layout->addSpacing(8);
        auto *mark = new LegendMark(shape, scale, std::move(colour), row);
        mark->setObjectName(QLatin1String(name));
        layout->addWidget(mark, 0, Qt::AlignVCenter);
        layout->addSpacing(4);
        layout->addWidget(mutedLabel(text, 11 * scale, row), 0, Qt::AlignVCenter);
    };
    if (data.lifeSign)
        item(LegendMark::Shape::bar, lifeAccent, texts.tickLifeDegree(), "QiZhengLifeDegreeMark");
    if (std::any_of(data.planets.begin(), data.planets.end(), [](const auto &p) { return p.retrograde; }))
        item(LegendMark::Shape::dot, muted, texts.dotRetrograde(), "QiZhengRetrogradeMark");
    return row;
}

// "116.40°E", "74.00°W": the magnitude with the side of the sign.
QString coordinate(double value, char positive, char negative)
{
    return QString::number(std::abs(value), 'f', 2) + QStringLiteral("°") +
           QLatin1Char(value < 0 ? negative : positive);
}

}  // namespace

QString qiZhengCardTitle(const AppLocalizations &texts, int mansionMode)
{
    QString mode;
    switch (mansionMode) {
    case 1:
        mode = texts.ancientKaiyuan();
        break;
    case 2:
        mode = texts.sidereal();
        break;
    case 3:
        mode = texts.xinghaiCilinOriginal();
        break;
    case 4:
        mode = texts.xinghaiCilinRevised();
        break;
    default:
        mode = texts.modernTropical();
    }
    return texts.qiZhengSiYu() + QStringLiteral(" · ") + mode;
}

QString qiZhengPlaceLine(const QiZhengWheelMeta &meta)
{
    QStringList parts;
    if (!meta.birth.isEmpty()) {
        QString birth = meta.birth;
        // A full stamp such as "2024-03-05T08:30:00" keeps 16 characters and becomes "2024-03-05
        // 08:30"; a shorter text is shown unchanged, a "T" in it included.
        if (birth.size() >= 16) {
            // Never cut a surrogate pair in two.
            birth.truncate(birth.at(15).isHighSurrogate() ? 15 : 16);
            birth.replace(QLatin1Char('T'), QLatin1Char(' '));
        }
        parts << birth;
    }
    // A coordinate of exactly 0 adds no part: longitude 0 with latitude 51.5 and no birth text
    // gives "51.50°N" alone.
    if (meta.longitude != 0)
        parts << coordinate(meta.longitude, 'E', 'W');
    if (meta.latitude != 0)
        parts << coordinate(meta.latitude, 'N', 'S');
    return parts.join(QStringLiteral("   "));
}

// state_ is declared ahead of the two flags and so is initialised first, which storedFlag relies
// on: it reads the member, as the parameter has been moved from by then. Keep that order in the
// class.
QiZhengChartCard::QiZhengChartCard(const Json &data, const std::optional<Json> &detail, QWidget *parent,
                                   ChartViewState state)
    : QWidget(parent), wheel_(std::make_shared<const QiZhengWheelData>(parseQiZhengWheelData(data))),
      state_(std::move(state)), showShensha_(storedFlag(state_, kShenshaKey)),
      showMansions_(storedFlag(state_, kMansionsKey))
{
    setObjectName(QStringLiteral("QiZhengChartCard"));
    // Otherwise detail_ stays null, which leaves out the pillars here and reaches the dialog as
    // null.
    if (detail && detail->is_object() && !detail->empty())
        detail_ = std::make_shared<const QiZhengDetail>(parseQiZhengDetail(*detail));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No content is built for an empty chart, so wheelView_ stays null and setLayers has to test
    // it. The parsed records are kept and can still be asked for.
    if (wheel_->isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const AppLocalizations &texts = textsOf(this);
    const qreal scale = TextScale::factor();
    auto *card = new ChartCard([](const AppTheme &t) { return t.surfaceLevel(t.raisedSurface); },
                               [](const AppTheme &t) { return t.lineVariant(); }, kCardRadius, 1, this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(0);
    column->addWidget(headerRow(wheel_->meta, texts, scale, this, card));
    column->addSpacing(8);
    // The callback holds a bare this, which is enough because the wheel view is a descendant of
    // this card and is destroyed with it. The tapped point is not used.
    wheelView_ = new QiZhengWheelView(wheel_, kCardMaxZoom, [this](QPointF) { openFullScreen(); }, card);
    wheelView_->setLayers(showShensha_, showMansions_);
    wheelView_->setMaximumWidth(kMaxWheelSide);
    wheelView_->setWheelZoom(ZoomableChartCanvas::WheelZoom::ctrlWheel);
    column->addWidget(wheelView_, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    // pillarsRow returns null when it has no text, and the gap of 6 then goes too, so wheel and
    // legend are not pushed apart.
    if (QWidget *pillars = detail_ ? pillarsRow(detail_->basic.fourPillars, scale, card) : nullptr) {
        column->addWidget(pillars);
        column->addSpacing(6);
    }
    column->addWidget(legendRow(*wheel_, texts, scale, card));
    layout->addWidget(card);
}

// Stores the choice before touching the wheel, so it is kept for a later card even when this one
// has no wheel. The flags are what openFullScreen passes to the next dialog.
void QiZhengChartCard::setLayers(bool showShensha, bool showMansions)
{
    storeLayers(state_, showShensha, showMansions);
    showShensha_ = showShensha;
    showMansions_ = showMansions;
    if (wheelView_)
        wheelView_->setLayers(showShensha, showMansions);
}

void QiZhengChartCard::openFullScreen()
{
    // The end of a turn may rebuild the list and delete this card while the
    // dialog is open: the layers then still reach the view state, which the
    // card built in its place reads.
    const QPointer<QiZhengChartCard> card(this);
    // Captures its own copy of state_, since the member dies with the card, and is mutable because
    // storeLayers writes through that copy. While the card lives, setLayers does the storing and
    // updates the wheel too; the QPointer turns null once the card is destroyed.
    auto report = [card, state = state_](bool showShensha, bool showMansions) mutable {
        if (card)
            card->setLayers(showShensha, showMansions);
        else
            storeLayers(state, showShensha, showMansions);
    };
    // Parented to the window and not to the card, so it survives the card's deletion; the shared
    // pointers keep both records alive for it. open() returns at once, so this method ends while
    // the dialog is still showing.
    auto *dialog = new QiZhengDetailDialog(wheel_, detail_, showShensha_, showMansions_, std::move(report), window());
    dialog->open();
}
