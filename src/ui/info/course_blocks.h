#pragma once

#include <QString>

class QWidget;

// The block kinds of the course page. Every text is fixed Chinese.
namespace course {

// A short accent bar (20 × 4), then the title, large, bold and in the accent
// colour.
QWidget *heading(const QString &title, QWidget *parent);
// Muted body text with a line height of 1.85; 12 px when small, else 14 px.
QWidget *paragraph(const QString &text, QWidget *parent, bool small = false, bool italic = false);
// A square badge (28 × 28) with its text, then the bold title over the
// description.
QWidget *featureCard(const QString &badge, const QString &title, const QString &description, QWidget *parent);
// An accent stripe on the left edge; a circled numeral and the title; the
// description; the goal in a tinted box at full width.
QWidget *moduleCard(const QString &numeral, const QString &title, const QString &description, const QString &goal,
                    QWidget *parent);
// A small accent "◆", then the text.
QWidget *bulletLine(const QString &text, QWidget *parent);
// The title bold in the accent colour over the description.
QWidget *benefitCard(const QString &title, const QString &description, QWidget *parent);
// "¥" in accent bold, the amount large and bold, the period small and muted,
// all sharing one baseline; at the start of the row or centred in it.
QWidget *priceRow(int amountPixelSize, bool centred, QWidget *parent);

}  // namespace course
