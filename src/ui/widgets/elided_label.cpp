/*
 * Draws text that is wrapped and elided to the width at hand. Painting, height calculation and the
 * reported text all take their lines from linesAt(), so they agree on where the text breaks. New
 * text or a new line limit asks for both a new layout and a repaint.
 */
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

// Ignored lets a layout make the label narrower or wider than its text, which sizeHint() reports
// in full.
ElidedLabel::ElidedLabel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString &text)
{
    text_ = text;
    refreshToolTip();
    updateGeometry();
    update();
}

void ElidedLabel::setMaxLines(int lines)
{
    // Zero or negative limits count as one line.
    maxLines_ = std::max(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(maxLines_ > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QStringList ElidedLabel::linesAt(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    if (maxLines_ == 1)
        return {metrics.elidedText(text_, Qt::ElideRight, width)};
    QString text = text_;
    // QTextLayout breaks at the line separator, not at "\n". The swap is one character for one, so
    // positions stay valid.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QStringList lines;
    QTextLayout layout(text, font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 3, this is reached once two lines are stored.
        if (lines.size() == maxLines_ - 1) {
            // The last line takes the rest of the text, cut where it ends.
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    return lines;
}

QString ElidedLabel::shownText() const
{
    return linesAt(contentsRect().width()).join(QLatin1Char('\n'));
}

QSize ElidedLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

int ElidedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // The text wraps inside the margins: a width of 200 with 5 px on each side gives lines of 190.
    // Even without lines, one line's height is kept.
    const auto lines = linesAt(width - margins.left() - margins.right()).size();
    return int(std::max<qsizetype>(1, lines)) * fontMetrics().height() + margins.top() + margins.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    if (maxLines_ == 1) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shownText());
        return;
    }
    int y = area.top();
    for (const QString &line : linesAt(area.width())) {
        painter.drawText(QRect(area.left(), y, area.width(), fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        // The same step per line as in heightForWidth(); if they differed, the lines would not
        // fill the height asked for.
        y += fontMetrics().height();
    }
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Whether the text fits depends on the width.
    refreshToolTip();
}

void ElidedLabel::refreshToolTip()
{
    setToolTip(shownText() == text_ ? QString() : text_);
}
