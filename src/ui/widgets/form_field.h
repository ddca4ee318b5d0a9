#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLineEdit;
class QWidget;

// A text input with its label above it and an icon at its start.
struct LabeledInput
{
    QWidget *field;
    QLineEdit *edit;
};

LabeledInput labeledInput(const QString &label, char32_t icon, QWidget *parent);

// The outlined look of an input or a row that acts as one, with `background`
// as its fill (none for the palette's).
QString outlinedStyle(const QString &selector, const QPalette &palette, const QColor &background = {});

// Hides the input's text and adds an eye button at its end that shows and
// hides it again.
void addRevealToggle(QLineEdit *edit);
