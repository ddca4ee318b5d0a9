#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>

class AppLocalizations;

// The texts and colours of the tool-call details, kept apart from the
// widgets so that every rule can be checked on its own.

// The display name of a known tool in the text set's language; any other name
// unchanged.
QString toolDisplayName(const QString &tool, const AppLocalizations &texts);

struct CategoryStyle
{
    QString label;
    QColor color;
};

// "study" and "astrology" share a label and colour; an unknown category shows
// its own text in grey.
CategoryStyle categoryStyle(const QString &category, const AppLocalizations &texts);

// One parameter value: texts up to 50 units, JSON of maps and lists up to 100.
QString parameterPreview(const Json &value);

// The text of the result box for a step's data.
QString resultPreview(const Json &data, const AppLocalizations &texts);
