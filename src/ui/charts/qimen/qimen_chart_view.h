#pragma once

#include "core/json.h"

#include <QWidget>

// A Qi Men Dun Jia chart in a conversation: a card with the school badge and
// anchor, the header lines and, when the grid has nine palaces, the board in
// Lo Shu order. It reads the `data` map once and keeps no state; colours come
// from the theme when it paints, so a theme switch repaints it in place. One
// whose containers have the wrong kind shows a one-line notice instead.
class QimenChartView : public QWidget
{
    Q_OBJECT
public:
    explicit QimenChartView(const Json &data, QWidget *parent = nullptr);
};
