/*
 * Shows the wheel in a zoomable canvas and decides when it must be painted again. Each paint
 * builds a painter from the current data, theme and layer toggles and keeps it in painted_. The
 * setters and a palette change then go through refresh, which builds another painter and compares
 * the two.
 */
#include "ui/charts/qizheng/qizheng_wheel_view.h"

#include "app/theme/app_theme.h"

#include <QEvent>

namespace {
constexpr int kPreferredSide = 420;
}  // namespace

QiZhengWheelView::QiZhengWheelView(std::shared_ptr<const QiZhengWheelData> data, double maxZoom,
                                   std::function<void(QPointF)> onTap, QWidget *parent)
    : ZoomableChartCanvas(
          [this](QPainter &painter, const QSizeF &size) {
              // Runs at paint time, not during construction, so it reads the members as they are
              // then.
              painted_ = wheelPainter();
              painted_->paint(painter, size);
          },
          maxZoom, std::move(onTap), parent),
      data_(std::move(data))
{
    setObjectName(QStringLiteral("QiZhengWheel"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts consult heightForWidth only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QiZhengWheelPainter QiZhengWheelView::wheelPainter() const
{
    const AppTheme theme = themeOf(palette());
    return QiZhengWheelPainter(data_, QiZhengPalette::forBrightness(theme.dark), theme.font.families(), showShensha_,
                               showMansions_);
}

void QiZhengWheelView::setData(std::shared_ptr<const QiZhengWheelData> data)
{
    data_ = std::move(data);
    refresh();
}

void QiZhengWheelView::setLayers(bool showShensha, bool showMansions)
{
    showShensha_ = showShensha;
    showMansions_ = showMansions;
    refresh();
}

void QiZhengWheelView::refresh()
{
    // Before the first paint there is nothing to compare with, so an update is always requested.
    if (!painted_ || wheelPainter().shouldRepaint(*painted_))
        update();
}

QSize QiZhengWheelView::sizeHint() const
{
    return {kPreferredSide, kPreferredSide};
}

void QiZhengWheelView::changeEvent(QEvent *event)
{
    ZoomableChartCanvas::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
