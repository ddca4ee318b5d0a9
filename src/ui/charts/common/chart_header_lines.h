#pragma once

#include "ui/charts/common/chart_value.h"

#include <QString>
#include <QStringList>

// Builds the header lines of a Chinese-system chart view: each a fixed label
// followed by a value of the header map in its text form (containers
// included), added in the order the calls come.
class ChartHeaderLines
{
public:
    explicit ChartHeaderLines(ChartValue header) : header_(header) {}

    // label + value, when the key is present (null counts as absent).
    void whenPresent(const char *key, const char *label);
    // label + value, when the value is present and its text form not empty.
    void whenNotEmpty(const char *key, const char *label);
    // label + value + secondLabel + the second key's value (empty when
    // absent), when the first key is present.
    void pairWhenPresent(const char *key, const char *label, const char *second, const char *secondLabel);
    void add(const QString &line) { lines_ << line; }

    // The value's text form; empty when absent.
    QString value(const char *key) const { return header_[key].textForm(); }
    const QStringList &lines() const { return lines_; }

private:
    ChartValue header_;
    QStringList lines_;
};
