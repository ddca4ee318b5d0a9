#include "ui/charts/tieban/tieban_panes.h"

#include "ui/charts/tieban/tieban_parts.h"

QWidget *tiebanTrigramRollPane(const ChartValue &, QWidget *parent)
{
    return tieban::paneMessage({}, parent);
}

QWidget *tiebanRelativesPane(const ChartValue &, QWidget *parent)
{
    return tieban::paneMessage({}, parent);
}
