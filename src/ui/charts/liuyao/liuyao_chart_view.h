#pragma once

#include "core/json.h"

#include <QWidget>

// A Liu Yao chart in a conversation: a card with the header texts flowing
// side by side and the hexagram table, which a narrow window scrolls
// sideways. It reads the `data` map once and keeps no state; colours come
// from the theme when it paints, so a theme switch repaints it in place. A
// chart without lines takes no space; one with a value of the wrong type
// shows a one-line notice instead.
class LiuyaoChartView : public QWidget
{
    Q_OBJECT
public:
    explicit LiuyaoChartView(const Json &data, QWidget *parent = nullptr);
};
