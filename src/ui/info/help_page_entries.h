#pragma once

#include <QString>

class QWidget;

// The entry kinds of the help page's sections.
namespace help {

// A numbered step: the number in a small filled circle, then the text.
QWidget *step(int number, const QString &text, QWidget *parent);

// A small icon, then one run of text: the label in bold, a full-width colon
// and the value in normal weight.
QWidget *labelRow(char32_t icon, const QString &label, const QString &value, QWidget *parent);

// A bordered box: the system name in bold and two muted lines.
QWidget *systemCard(const QString &name, const QString &second, const QString &third, QWidget *parent);

// A book of the classical sources: a small icon and the bold title, the
// description indented below.
QWidget *bookEntry(const QString &title, const QString &description, QWidget *parent);

}  // namespace help
