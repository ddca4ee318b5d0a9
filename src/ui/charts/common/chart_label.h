#pragma once

#include "ui/charts/common/chart_text.h"

#include <QWidget>

// A plain-text label of the chart views in a TextStyle: its font may have a
// fractional pixel size and its colour is taken from the theme whenever it
// paints. It wraps by default (optionally cut after `maxLines` with an
// ellipsis), or stays on one line scaled down to fit its width, never up.
class ChartLabel : public QWidget
{
    Q_OBJECT
public:
    enum class Fit { wrap, shrink };

    ChartLabel(const QString &text, TextStyle style, QWidget *parent = nullptr);

    const QString &text() const { return text_; }
    void setText(const QString &text);
    void setFit(Fit fit);
    void setMaxLines(int lines);
    // Horizontal placement of the lines: left, centre or right.
    void setAlignment(Qt::Alignment alignment);
    // A hover hint shown as plain text.
    void setHoverHint(const QString &text);

    ChartFont textFont() const;
    QColor textColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF naturalSize() const;

    QString text_;
    TextStyle style_;
    Fit fit_ = Fit::wrap;
    int maxLines_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

// The line style of chart header lines: size 12 × `textScale`, line height
// 1.6, secondary text.
TextStyle chartLineStyle(qreal textScale);

// Header lines one under the other in the line style, each wrapping.
QWidget *chartHeaderColumn(const QStringList &lines, qreal textScale, QWidget *parent);
