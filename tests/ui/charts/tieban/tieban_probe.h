#pragma once

#include "core/json.h"
#include "ui/charts/common/chart_label.h"
#include "ui/charts/tieban/tieban_chart_view.h"

#include <QLabel>

inline Json parsed(const QString &text)
{
    return Json::parse(text.toStdString());
}

// The texts of the labels under `parent`, selectable ones included, in the
// order they were made.
inline QStringList textsUnder(const QWidget *parent)
{
    QStringList texts;
    if (!parent)
        return texts;
    for (const QWidget *widget : parent->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const ChartLabel *>(widget))
            texts << label->text();
        else if (const auto *selectable = qobject_cast<const QLabel *>(widget))
            texts << selectable->text();
    }
    return texts;
}

// The content of one tab pane of a view of `data` made under `host`.
inline QWidget *paneOf(const QString &data, TiebanTab tab, QWidget *host)
{
    auto *view = new TiebanChartView(parsed(data), {}, host);
    view->selectTab(tab);
    return view->paneContent();
}
