#pragma once

#include "ui/charts/qizheng/qizheng_detail.h"
#include "ui/charts/qizheng/qizheng_wheel_data.h"

#include <QWidget>

#include <functional>
#include <memory>

class ChartCard;
class QScrollArea;
class QToolButton;
class QiZhengChartTab;
class ToggleChip;

// The full view of a Qi Zheng Si Yu chart: a modal layer over the window,
// black at 86 %, holding a rounded surface with the two wheel-layer toggles
// and the close button, the five tabs (only for a result with details) and
// the selected tab. It reads the card's shared records and reports every
// toggle through `onDisplayChanged`; Escape, the close button or a click
// beside the surface closes it.
class QiZhengDetailDialog : public QWidget
{
    Q_OBJECT
public:
    enum class Tab { chartTab, starsTab, housesTab, patternsTab, shenshaTab };
    using DisplayChanged = std::function<void(bool showShensha, bool showMansions)>;

    QiZhengDetailDialog(std::shared_ptr<const QiZhengWheelData> wheel, std::shared_ptr<const QiZhengDetail> detail,
                        bool showShensha, bool showMansions, DisplayChanged onDisplayChanged, QWidget *window);

    // Covers the window and takes the keyboard.
    void open();
    void closeDialog();

    Tab selectedTab() const { return tab_; }
    void selectTab(Tab tab);
    void toggleShensha();
    void toggleMansions();
    bool showShensha() const { return showShensha_; }
    bool showMansions() const { return showMansions_; }

    ToggleChip *shenshaChip() const { return shenshaChip_; }
    ToggleChip *mansionChip() const { return mansionChip_; }
    QToolButton *closeButton() const { return close_; }
    // Null for a result without details.
    QWidget *tabBar() const { return tabBar_; }
    // Null on every tab but the chart tab.
    QiZhengChartTab *chartTab() const { return chartTab_; }
    // The selected tab's view (the chart tab included); null when it has none.
    QWidget *tabView() const { return tabView_; }
    // The rounded surface.
    QWidget *surface() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab keeps the keyboard inside the dialog.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildTabBar();
    void buildContent();
    void layLayers();
    void place();

    std::shared_ptr<const QiZhengWheelData> wheel_;
    std::shared_ptr<const QiZhengDetail> detail_;
    bool showShensha_;
    bool showMansions_;
    DisplayChanged onDisplayChanged_;
    Tab tab_ = Tab::chartTab;
    ChartCard *surface_;
    ToggleChip *shenshaChip_ = nullptr;
    ToggleChip *mansionChip_ = nullptr;
    QToolButton *close_ = nullptr;
    QWidget *tabBar_ = nullptr;
    QScrollArea *scroll_;
    QWidget *tabView_ = nullptr;
    QiZhengChartTab *chartTab_ = nullptr;
};
