#pragma once

#include "ui/charts/qizheng/qizheng_wheel_painter.h"
#include "ui/widgets/zoomable_chart_canvas.h"

#include <algorithm>
#include <memory>
#include <optional>

// The zoomable Qi Zheng Si Yu wheel: a square canvas that paints
// QiZhengWheelPainter with the wheel data, the palette of the theme's
// brightness, the theme's font families and the two layer toggles, and
// repaints when one of them changes (a theme switch included).
class QiZhengWheelView : public ZoomableChartCanvas
{
    Q_OBJECT
public:
    QiZhengWheelView(std::shared_ptr<const QiZhengWheelData> data, double maxZoom,
                     std::function<void(QPointF)> onTap = {}, QWidget *parent = nullptr);

    void setData(std::shared_ptr<const QiZhengWheelData> data);
    void setLayers(bool showShensha, bool showMansions);

    // The painter for the inputs in force now.
    QiZhengWheelPainter wheelPainter() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // A square no wider than the maximum width.
    int heightForWidth(int width) const override { return std::min(width, maximumWidth()); }

protected:
    void changeEvent(QEvent *event) override;

private:
    // Repaints when the inputs now paint something else than the last paint.
    void refresh();

    std::shared_ptr<const QiZhengWheelData> data_;
    bool showShensha_ = true;
    bool showMansions_ = true;
    std::optional<QiZhengWheelPainter> painted_;
};
