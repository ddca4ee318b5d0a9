#pragma once

#include "ui/charts/common/chart_text.h"
#include "ui/charts/qizheng/qizheng_detail_texts.h"

#include <QWidget>

class ChartLabel;
class QBoxLayout;
class QVBoxLayout;

// The building blocks of the Qi Zheng Si Yu detail tabs: colour roles, text
// cells of fixed width, the label-value wrap and the empty-tab notice.
namespace qizheng {

QColor mutedColour(const AppTheme &theme);
QColor bodyColour(const AppTheme &theme);
QColor accentColour(const AppTheme &theme);
QColor errorColour(const AppTheme &theme);

// A text that wraps in the width it is given, cut after `maxLines` (0: never),
// its size following the system's text scale.
ChartLabel *detailText(const QString &text, TextStyle style, QWidget *parent, int maxLines = 0);
// A table cell of a fixed width (the rest of the row when `width` is 0).
ChartLabel *tableCell(const QString &text, int width, TextStyle style, QWidget *parent, int maxLines = 1);
// A row of cells with the given margins above and below, no spacing.
QBoxLayout *tableRow(int above, int below);

// One LabelValueChip per pair that has a value, wrapping 6 apart and 5
// between lines; null when no pair has a value.
QWidget *labelValueWrap(const LabelValuePairs &pairs, QWidget *parent);
// What a tab shows when it has nothing to show: a centred muted line.
QWidget *emptyNotice(const QString &text, QWidget *parent);
// A vertical layout on `widget` without margins or spacing.
QVBoxLayout *bareColumn(QWidget *widget);
// The note, in the error colour, that the house column was derived from the
// sign because the server sent no house per star.
ChartLabel *missingHouseNote(const QString &text, QWidget *parent);
// A column of widgets stretched to the width, null entries skipped; its own
// margins and spacing are 0.
QWidget *stackedColumn(const std::vector<QWidget *> &items, QWidget *parent);

// A glyph of the Material icon font, in the role's colour of the theme in force.
class GlyphMark : public QWidget
{
    Q_OBJECT
public:
    GlyphMark(char32_t glyph, int size, ColourRole colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t glyph_;
    ColourRole colour_;
};

}  // namespace qizheng
