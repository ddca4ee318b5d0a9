#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_view_state.h"

#include <QWidget>

// The view of one chart entry ({"type", "data", for "qizheng" an optional
// "detail"}), chosen by its type; an empty box of zero size when the data is
// not a map or no chart system has that type. Never fails. Views that let the
// user choose something keep the choice in `state`; a conversation hands the
// state of this message's entry so that it outlives the view.
QWidget *chartViewFor(const Json &entry, QWidget *parent = nullptr, ChartViewState state = {});
