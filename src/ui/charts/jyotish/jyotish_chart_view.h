#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_view_state.h"
#include "ui/charts/jyotish/jyotish_chart.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class BottomSheet;
class SouthIndianChartWidget;
class VargaSelector;

// The bar at the foot of the Jyotish card that opens the all-vargas page:
// an icon tile, the title, the count of vargas with what the page holds,
// and a forward arrow.
class AllVargasCard : public QAbstractButton
{
    Q_OBJECT
public:
    AllVargasCard(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    const QString &subtitle() const { return subtitle_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString subtitle_;
};

// A Jyotish chart in a conversation: one card with the varga selector, the
// chosen divisional chart in the South-Indian layout, the Moon's nakshatra
// with the running periods, the Vimshottari timeline and the bar to the
// all-vargas page. It reads the `data` map once; the chosen varga ("D1" at
// first) lives in `state`, so a view built again for the same chart keeps
// it. Names follow the language of the view's text set. An object without
// keys takes no space.
class JyotishChartView : public QWidget
{
    Q_OBJECT
public:
    JyotishChartView(const Json &data, ChartViewState state = {}, QWidget *parent = nullptr);
    // Closes its sheet: a row could no longer reach the view.
    ~JyotishChartView() override;

    const QString &selectedVarga() const { return selected_; }
    void selectVarga(const QString &key);
    // Opens the sheet of every D-key over the window.
    void openSheet();
    BottomSheet *sheet() const;
    // Opens the all-vargas page over the window.
    void openAllVargas();

    VargaSelector *selector() const { return selector_; }
    SouthIndianChartWidget *chartWidget() const { return chartWidget_; }

private:
    QWidget *nakshatraRow(QWidget *parent) const;

    JyotishChart chart_;
    ChartViewState state_;
    JyotishLanguage language_ = JyotishLanguage::chinese;
    QString selected_;
    VargaSelector *selector_ = nullptr;
    SouthIndianChartWidget *chartWidget_ = nullptr;
    QPointer<BottomSheet> sheet_;
};
