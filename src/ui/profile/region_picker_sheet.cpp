/*
 * Shows three scrolling columns in a bottom sheet and hands the chosen region to a callback. Each
 * wheel keeps a pixel offset that dragging, the mouse wheel and the arrow keys change, and
 * settle() turns that offset into an index and emits turned when the index differs. The sheet
 * answers a turn by refilling the wheels to the right with setItems, which does not itself emit,
 * so one turn causes one refill. cities_ and counties_ mirror the second and third wheels, and
 * confirm() relies on that to index them.
 */
#include "ui/profile/region_picker_sheet.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"
#include "ui/profile/region_lists.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollEvent>
#include <QScroller>
#include <QVBoxLayout>

namespace {

constexpr int kItemHeight = 40;
// At 40 px an item this shows 6.5 rows: the centre one and 110 px, or 2.75 rows, on either side.
constexpr int kBandHeight = 260;
constexpr int kCornerRadius = 16;
constexpr int kBottomGap = 8;

QPushButton *headerButton(const QString &text, bool strong, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(15);
    if (strong) {
        font.setWeight(QFont::DemiBold);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, themeOf(palette).primary);
        button->setPalette(palette);
    }
    button->setFont(font);
    return button;
}

}  // namespace

RegionWheel::RegionWheel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    scroller_ = QScroller::scroller(this);
    QScrollerProperties properties = scroller_->scrollerProperties();
    // Without overshoot the scroller keeps its positions between the first and the last item.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QScrollerProperties::OvershootAlwaysOff);
    scroller_->setScrollerProperties(properties);
    // Rest positions are 0, 40, 80 and so on, one for each item index.
    scroller_->setSnapPositionsY(0, kItemHeight);
    // A drag reports its result here, once the scroller has come to rest; while it moves only
    // offset_ changes.
    connect(scroller_, &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Inactive)
            settle();
    });
}

// Index and offset are set together, so the wheel is already at rest and needs no settle(). The
// index is clamped: 5 in a list of three becomes 2, with an offset of 80; an empty list gives 0
// for both.
void RegionWheel::setItems(const QStringList &items, int index)
{
    // A scroll still running would go on overwriting offset_ with positions meant for the old
    // list.
    scroller_->stop();
    items_ = items;
    index_ = items_.isEmpty() ? 0 : qBound(0, index, int(items_.size()) - 1);
    offset_ = index_ * kItemHeight;
    update();
}

void RegionWheel::turnTo(int index)
{
    if (items_.isEmpty())
        return;
    scroller_->stop();
    // Only the offset moves here. index_ is left for settle() to compare, since setting it now
    // would hide the change and suppress turned. A turn past either end is clamped to the end
    // item.
    offset_ = qBound(0, index, int(items_.size()) - 1) * kItemHeight;
    settle();
}

// Rounds to the nearest item: an offset of 95 is 2.375 rows, so index 2 and an offset of 80.
// index_ is updated before the signal because slots such as cityTurned may read index() from a
// wheel.
void RegionWheel::settle()
{
    const int index = items_.isEmpty() ? 0 : qBound(0, qRound(offset_ / kItemHeight), int(items_.size()) - 1);
    offset_ = index * kItemHeight;
    update();
    if (index != index_) {
        index_ = index;
        emit turned(index);
    }
}

bool RegionWheel::event(QEvent *event)
{
    if (event->type() == QEvent::ScrollPrepare) {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(size());
        // The range covers item positions, not the full column height, because offset 0 already
        // has the first item in the centre. Ten items give 0 to 360.
        prepare->setContentPosRange(QRectF(0, 0, 0, qMax(0, int(items_.size()) - 1) * kItemHeight));
        prepare->setContentPos(QPointF(0, offset_));
        // The scroller starts only if this event is accepted.
        prepare->accept();
        return true;
    }
    if (event->type() == QEvent::Scroll) {
        offset_ = static_cast<QScrollEvent *>(event)->contentPos().y();
        update();
        return true;
    }
    return QWidget::event(event);
}

void RegionWheel::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 units, and a positive delta means turning up, towards lower indexes; hence
    // the subtraction in the call below.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        turnTo(index_ - steps);
    // Accepted even without a step, so that the event does not travel on to the parent widgets.
    event->accept();
}

void RegionWheel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        return turnTo(index_ + (event->key() == Qt::Key_Down ? 1 : -1));
    QWidget::keyPressEvent(event);
}

void RegionWheel::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal centreTop = (height() - kItemHeight) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(theme.primary, hasFocus() ? 0.16 : 0.10));
    painter.drawRoundedRect(QRectF(4, centreTop, width() - 8, kItemHeight), 8, 8);

    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < items_.size(); ++i) {
        // At an offset of 80 in a 260 px wheel, item 2 gets 110 + 80 - 80 = 110, exactly the
        // centre band.
        const qreal top = centreTop + i * kItemHeight - offset_;
        if (top + kItemHeight < 0 || top > height())
            continue;
        // Distance from the centre in rows. Below half a row the item gets the stronger colour,
        // and it is the one settle() would choose; opacity falls by 0.22 a row, so 0.56 at two
        // rows, and stops at 0.25.
        const qreal distance = qAbs(top - centreTop) / kItemHeight;
        QColor color = distance < 0.5 ? theme.onSurface : theme.onSurfaceVariant;
        color.setAlphaF(float(qMax(0.25, 1.0 - distance * 0.22)));
        painter.setPen(color);
        const QRectF line(8, top, width() - 16, kItemHeight);
        painter.drawText(line, Qt::AlignCenter,
                         metrics.elidedText(shortRegionName(items_[i]), Qt::ElideRight, int(line.width())));
    }
}

RegionPickerSheet *RegionPickerSheet::open(QWidget *anchor, const AppLocalizations &texts, const Json &provinces,
                                           const RegionNames &initial,
                                           std::function<void(const RegionPick &)> onConfirm)
{
    // The window owns the sheet as its parent, and the sheet deletes itself once closed, so the
    // returned pointer must not be used after that.
    auto *sheet = new RegionPickerSheet(anchor->window(), texts, provinces, initial, std::move(onConfirm));
    sheet->show();
    sheet->raise();
    sheet->wheels_[0]->setFocus();
    return sheet;
}

RegionPickerSheet::RegionPickerSheet(QWidget *window, const AppLocalizations &texts, const Json &provinces,
                                     const RegionNames &initial, std::function<void(const RegionPick &)> onConfirm)
    : QWidget(window), provinces_(provinces), onConfirm_(std::move(onConfirm)), panel_(new QWidget(this))
{
    setObjectName(QStringLiteral("RegionPickerSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A press on an empty part of the panel would otherwise reach the sheet's mousePressEvent and
    // close it.
    panel_->setAttribute(Qt::WA_NoMousePropagation);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    QPushButton *cancel = headerButton(texts.cancel(), false, panel_);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    header->addWidget(cancel);
    auto *title = new QLabel(texts.selectRegion(), panel_);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title, 1);
    QPushButton *confirmButton = headerButton(texts.confirm(), true, panel_);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    connect(confirmButton, &QPushButton::clicked, this, &RegionPickerSheet::confirm);
    header->addWidget(confirmButton);

    auto *divider = new QFrame(panel_);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setForegroundRole(QPalette::Mid);

    auto *band = new QHBoxLayout;
    band->setContentsMargins(8, 0, 8, 0);
    band->setSpacing(0);
    for (RegionWheel *&wheel : wheels_) {
        wheel = new RegionWheel(panel_);
        wheel->setFixedHeight(kBandHeight);
        band->addWidget(wheel, 1);
    }

    auto *layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 8, 0, kBottomGap);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(divider);
    layout->addLayout(band);

    const QStringList provinceList = provinceNames(provinces_);
    // indexOf gives -1 for a name that is absent or unknown, and qMax turns that into the first
    // entry. The order matters: the city is searched in the province just found, the county in
    // that city.
    const int p = qMax(0, int(provinceList.indexOf(initial.province.value_or(QString()))));
    cities_ = citiesOf(provinces_, p);
    const int c = qMax(0, int(cities_.indexOf(initial.city.value_or(QString()))));
    counties_ = countiesOf(provinces_, p, c);
    const int k = qMax(0, int(counties_.indexOf(initial.county.value_or(QString()))));
    wheels_[0]->setItems(provinceList, p);
    wheels_[1]->setItems(cities_, c);
    wheels_[2]->setItems(counties_, k);
    connect(wheels_[0], &RegionWheel::turned, this, &RegionPickerSheet::provinceTurned);
    connect(wheels_[1], &RegionWheel::turned, this, &RegionPickerSheet::cityTurned);

    // The sheet is no part of a window layout, so it watches the window's resize events to keep
    // covering it.
    window->installEventFilter(this);
    place();
}

void RegionPickerSheet::provinceTurned(int index)
{
    cities_ = citiesOf(provinces_, index);
    // The city wheel is reset without emitting, so cityTurned does not run and the counties of the
    // first city have to be loaded here.
    counties_ = countiesOf(provinces_, index, 0);
    wheels_[1]->setItems(cities_, 0);
    wheels_[2]->setItems(counties_, 0);
}

void RegionPickerSheet::cityTurned(int index)
{
    counties_ = countiesOf(provinces_, wheels_[0]->index(), index);
    wheels_[2]->setItems(counties_, 0);
}

void RegionPickerSheet::confirm()
{
    const int p = wheels_[0]->index();
    const int c = wheels_[1]->index();
    const int k = wheels_[2]->index();
    RegionPick pick;
    pick.province = provinceNames(provinces_).value(p);
    // An empty wheel still reports index 0, so the lists must be checked before they are indexed.
    // Leaving city or county unset tells the receiver that there was none to choose.
    if (!cities_.isEmpty())
        pick.city = cities_[c];
    if (!counties_.isEmpty())
        pick.county = counties_[k];
    // One point, never a county's longitude with its city's latitude.
    std::optional<Coordinates> point = counties_.isEmpty() ? std::nullopt : regionCoordinate(provinces_, p, c, k);
    // Reached when the city has no counties or the county lacks either number; the city's own
    // point then stands for both.
    if (!point)
        point = regionCoordinate(provinces_, p, c);
    if (point) {
        pick.longitude = point->longitude;
        pick.latitude = point->latitude;
    }
    // close() sets off the sheet's deletion, so the callback is copied out first and runs from
    // locals only.
    const auto report = onConfirm_;
    close();
    report(pick);
}

void RegionPickerSheet::place()
{
    const QSize area = parentWidget()->size();
    setGeometry(QRect(QPoint(0, 0), area));
    const int height = panel_->sizeHint().height();
    // With a window 800 px high and a panel hint of 330 px, the panel starts at 470.
    panel_->setGeometry(0, area.height() - height, area.width(), height);
}

bool RegionPickerSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The resize is only observed; passing on the base result lets the window handle it as usual.
    return QWidget::eventFilter(watched, event);
}

// Escape also arrives here while a wheel has the focus, because the wheel leaves keys other than
// Up and Down to QWidget, which lets them propagate to the parents.
void RegionPickerSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return (void)close();
    QWidget::keyPressEvent(event);
}

void RegionPickerSheet::mousePressEvent(QMouseEvent *)
{
    close();
}

void RegionPickerSheet::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 100));
    const QRectF panel = panel_->geometry();
    QPainterPath path;
    // The two shapes overlap; the default odd-even rule would leave the overlap unfilled.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(panel, kCornerRadius, kCornerRadius);
    // This rectangle starts below the top corners and squares off the bottom ones, so only the
    // upper edge looks rounded.
    path.addRect(panel.adjusted(0, kCornerRadius, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawPath(path.simplified());
}
