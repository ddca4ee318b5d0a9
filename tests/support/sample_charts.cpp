/*
 * Loads a chart from the Qt resources; a missing or malformed one ends the program, so callers
 * need no error check.
 */
#include "sample_charts.h"

#include <QFile>

Json sampleChart(const char *name)
{
    QFile file(QStringLiteral(":/charts/%1.json").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample chart %s is not bundled", name);
    const std::optional<Json> chart = json::parse(file.readAll());
    if (!chart)
        qFatal("sample chart %s is no JSON", name);
    return *chart;
}
