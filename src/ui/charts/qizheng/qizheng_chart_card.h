#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_view_state.h"
#include "ui/charts/qizheng/qizheng_detail.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QWidget>

#include <memory>
#include <optional>

class AppLocalizations;
class QiZhengWheelView;

// A Qi Zheng Si Yu chart in a conversation: a card with the system and
// mansion mode, the birth moment and place, the zoomable wheel, the four
// pillars and a legend. It reads its maps once into shared read-only
// records, which it hands on as they are. A chart without planets and houses
// takes no space. The full-screen button and a tap on the wheel open the
// detail dialog; the wheel layers chosen there are kept in the view state, so
// that a card built again for the same chart shows them too.
class QiZhengChartCard : public QWidget
{
    Q_OBJECT
public:
    // `detail` counts only when it is a map with at least one key.
    QiZhengChartCard(const Json &data, const std::optional<Json> &detail, QWidget *parent = nullptr,
                     ChartViewState state = {});

    const std::shared_ptr<const QiZhengWheelData> &wheelData() const { return wheel_; }
    // Null when the entry has no detail.
    const std::shared_ptr<const QiZhengDetail> &detail() const { return detail_; }
    // Null for an empty chart.
    QiZhengWheelView *wheelView() const { return wheelView_; }

    bool showShensha() const { return showShensha_; }
    bool showMansions() const { return showMansions_; }
    // The wheel layers, as the detail view reports them back.
    void setLayers(bool showShensha, bool showMansions);
    // Opens the detail dialog over the window, with the layers shown now.
    void openFullScreen();

private:
    std::shared_ptr<const QiZhengWheelData> wheel_;
    std::shared_ptr<const QiZhengDetail> detail_;
    QiZhengWheelView *wheelView_ = nullptr;
    ChartViewState state_;
    bool showShensha_ = true;
    bool showMansions_ = true;
};

// "<system> · <mansion mode>"; any mode but 1 to 4 is named as mode 0.
QString qiZhengCardTitle(const AppLocalizations &texts, int mansionMode);
// The birth moment (the first 16 characters of a long one, "T" as a blank),
// the longitude and the latitude, those that apply, joined by three blanks.
QString qiZhengPlaceLine(const QiZhengWheelMeta &meta);
