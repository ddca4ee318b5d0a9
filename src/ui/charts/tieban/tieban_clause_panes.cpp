#include "ui/charts/tieban/tieban_panes.h"

#include "ui/charts/tieban/tieban_parts.h"

QWidget *tiebanNatalPane(const ChartValue &, QWidget *parent)
{
    return tieban::paneMessage({}, parent);
}

QWidget *tiebanYearlyPane(const ChartValue &, QWidget *parent)
{
    return tieban::paneMessage({}, parent);
}
