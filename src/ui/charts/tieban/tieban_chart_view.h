#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_view_state.h"

#include <QStringList>
#include <QWidget>

class ChartValue;
class TiebanChip;

// The tab panes of the view, by chip index.
enum class TiebanTab { candidatePool = 0, relativeHexagrams = 1, trigramRoll = 2, yearlyClauses = 3, natalClauses = 4 };

// The five chip labels of a chart's `data` map, in index order, with the
// counts the chart holds.
QStringList tiebanChipLabels(const ChartValue &chart);

// A Tie Ban Shen Shu chart in a conversation: one card with the header, the
// base numbers, five tab chips, a pane exactly 340 high that scrolls inside
// and shows the chosen tab, and the notes. It keeps its own copy of the map
// and never changes it; the chosen tab lives in `state`, so a view built
// again for the same chart opens on it. Text grows with the system text
// scale up to 1.3; colours come from the theme when it paints.
class TiebanChartView : public QWidget
{
    Q_OBJECT
public:
    explicit TiebanChartView(Json data, ChartViewState state = {}, QWidget *parent = nullptr);
    ~TiebanChartView() override;

    TiebanTab selectedTab() const { return tab_; }
    void selectTab(TiebanTab tab);
    // The selected tab's content, inside the fixed-height pane.
    QWidget *paneContent() const { return content_; }

private:
    void buildPane();

    Json data_;
    ChartViewState state_;
    TiebanTab tab_ = TiebanTab::candidatePool;
    QList<TiebanChip *> chips_;
    QWidget *pane_ = nullptr;
    QWidget *content_ = nullptr;
};
