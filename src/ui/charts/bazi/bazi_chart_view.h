#pragma once

#include "core/json.h"

#include <QWidget>

// A Four Pillars chart in a conversation: a card with the header lines, the
// ten-row pillar table and, when the chart has them, the extra pillars. It
// reads the `data` map once and keeps no state; colours come from the theme
// when it paints, so a theme switch repaints it in place. A chart without
// pillars takes no space; one whose containers have the wrong kind shows a
// one-line notice instead.
class BaziChartView : public QWidget
{
    Q_OBJECT
public:
    explicit BaziChartView(const Json &data, QWidget *parent = nullptr);
};
