#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_label.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// Looks into a chart view built by a test; header only, as the views live in
// the user-interface library.

// The texts of the chart labels below `parent`, in creation order; none for null.
inline QStringList chartLabelTexts(const QWidget *parent)
{
    QStringList texts;
    if (parent)
        for (const ChartLabel *label : parent->findChildren<ChartLabel *>())
            texts << label->text();
    return texts;
}

// The view of `data`, or null when building it threw.
template <class View>
std::unique_ptr<QWidget> chartViewOrNull(const Json &data)
{
    try {
        return std::make_unique<View>(data);
    } catch (...) {
        return nullptr;
    }
}

// Whether `view` shows the notice of a chart it cannot draw, and nothing else.
inline bool showsOnlyNotice(const QWidget &view, const QString &system)
{
    return view.findChild<QWidget *>(QStringLiteral("ChartNotice")) &&
           chartLabelTexts(&view) == QStringList{system + QStringLiteral("：排盘数据格式有误，无法显示")};
}
