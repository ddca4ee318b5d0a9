#include "ui/charts/tieban/tieban_panes.h"

#include "ui/charts/tieban/tieban_parts.h"

QWidget *tiebanCandidatePoolPane(const ChartValue &, QWidget *parent)
{
    return tieban::paneMessage({}, parent);
}
