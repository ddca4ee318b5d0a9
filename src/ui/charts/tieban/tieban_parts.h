#pragma once

#include "ui/charts/common/chart_text.h"

#include <QWidget>

#include <utility>

class ChartLabel;
class ChartSelectableText;
class QScrollArea;
class QVBoxLayout;

// The colour roles of the Tie Ban view and the pieces its tab panes share.
namespace tieban {

QColor accent(const AppTheme &theme);
QColor body(const AppTheme &theme);
QColor secondary(const AppTheme &theme);
QColor faint(const AppTheme &theme);
QColor outline(const AppTheme &theme);
QColor warning(const AppTheme &theme);
// Warning at 70%: the remark icons.
QColor remark(const AppTheme &theme);

// The system text scale, at most 1.3: the card does not grow past it.
qreal textScale();
// A text style at `size` logical pixels, scaled by textScale().
TextStyle style(qreal size, int weight, ColourRole colour);

ChartLabel *label(const QString &text, qreal size, int weight, ColourRole colour, QWidget *parent);
// A clause the user can select and copy.
ChartSelectableText *clause(const QString &text, qreal size, int weight, ColourRole colour, QWidget *parent);

// A one-pixel rule in the divider colour, with room above and below.
QWidget *divider(QWidget *parent);
// The only content of an empty pane: one message centred in it (12, secondary).
QWidget *paneMessage(const QString &text, QWidget *parent);
// The column of a pane's content, without a parent until scrollingPane()
// takes it, and its layout.
std::pair<QWidget *, QVBoxLayout *> paneColumn();
// A pane whose column scrolls vertically inside it; the column's own layout
// is the caller's.
QScrollArea *scrollingPane(QWidget *column, QWidget *parent);

// A 14 × 14 outlined box with one small mark centred in it and a hover hint.
class MarkBox : public QWidget
{
    Q_OBJECT
public:
    MarkBox(const QString &mark, const QString &hint, QWidget *parent = nullptr);

    const QString &mark() const { return mark_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mark_;
};

}  // namespace tieban
