#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QWidget>

#include <memory>
#include <vector>

class QiZhengWheelView;

// The wheel's side in a dialog body of the given largest width and height:
// min(W − 20, H × 0.62), kept within 180 … 720.
int qiZhengWheelSide(int width, int height);

// The summary cards under the wheel, in order: the four pillars, life and
// body, the star summary, the current period, the house states, the
// patterns, or a hint card when none applies. None without details.
std::vector<QWidget *> qiZhengChartSummary(const QiZhengDetail *detail, QWidget *parent);

// The "星盘" tab: the zoomable wheel as large as the dialog allows, the
// summary cards and the hint line.
class QiZhengChartTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 8;

    QiZhengChartTab(std::shared_ptr<const QiZhengWheelData> wheel, const QiZhengDetail *detail, bool showShensha,
                    bool showMansions, QWidget *parent = nullptr);

    QiZhengWheelView *wheelView() const { return wheel_; }
    // Sizes the wheel for a dialog body of this largest width and height.
    void fitBody(int width, int height);

private:
    QiZhengWheelView *wheel_;
};
