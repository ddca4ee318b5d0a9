/*
 * Appends label and value pairs to a list, each method with its own test for leaving a line out.
 */
#include "ui/charts/common/chart_header_lines.h"

void ChartHeaderLines::whenPresent(const char *key, const char *label)
{
    if (header_[key].present())
        lines_ << QString::fromUtf8(label) + value(key);
}

// Skips a key whose text is empty, where whenPresent would add the bare label.
void ChartHeaderLines::whenNotEmpty(const char *key, const char *label)
{
    if (const QString text = value(key); !text.isEmpty())
        lines_ << QString::fromUtf8(label) + text;
}

void ChartHeaderLines::pairWhenPresent(const char *key, const char *label, const char *second,
                                       const char *secondLabel)
{
    if (header_[key].present())
        lines_ << QString::fromUtf8(label) + value(key) + QString::fromUtf8(secondLabel) + value(second);
}
