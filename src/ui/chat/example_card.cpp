/*
 * Draws a clickable question card whose height follows its width. linesFor is the one place that
 * wraps the text: heightForWidth counts its lines and paintEvent draws them, so a change to the
 * wrapping reaches both. Hovering changes colours only, never the size.
 */
#include "ui/chat/example_card.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 8;
constexpr int kMaxLines = 2;
constexpr double kLineHeight = 1.35;

}  // namespace

ExampleCard::ExampleCard(const QString &question, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("ExampleCard"));
    setText(question);
    setToolTip(question);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QStringList ExampleCard::linesFor(int width) const
{
    // The floor keeps the text width positive in a very narrow layout: a width of 30 would leave 2
    // pixels and gets 10.
    const int textWidth = qMax(10, width - 2 * kPadX);
    QTextLayout layout(text(), font());
    layout.beginLayout();
    QStringList lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        // On the last allowed line the whole remaining question is elided, not just this line's
        // share; otherwise the cut would show no ellipsis. A remainder that fits comes back
        // unchanged.
        if (lines.size() == kMaxLines - 1) {
            const QString rest = text().mid(line.textStart());
            lines << fontMetrics().elidedText(rest, Qt::ElideRight, textWidth);
            break;
        }
        lines << text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int ExampleCard::heightForWidth(int width) const
{
    const int lines = qMax<int>(1, int(linesFor(width).size()));
    // With a font height of 16, two lines take int(2 * 16 * 1.35) = 43, plus 16 of padding, 59 in
    // all.
    return int(lines * fontMetrics().height() * kLineHeight) + 2 * kPadY;
}

QSize ExampleCard::sizeHint() const
{
    return QSize(300, heightForWidth(300));
}

void ExampleCard::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ExampleCard::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ExampleCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    QColor fill = pal.color(QPalette::AlternateBase);
    fill.setAlphaF(hovered_ ? 0.9f : 0.5f);
    QColor border = pal.color(hovered_ ? QPalette::Highlight : QPalette::Midlight);
    if (hovered_)
        border.setAlphaF(0.6f);
    QPainterPath path;
    // Half a pixel inwards puts the 1-pixel border on pixel centres, which keeps it sharp and
    // inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    painter.setPen(pal.color(QPalette::WindowText));
    painter.setFont(font());
    const int lineStep = int(fontMetrics().height() * kLineHeight);
    // Centres the text in its line step: for a font height of 16 the step is 21, so the lines
    // start at 8 + 2 = 10 and at 31.
    int y = kPadY + (lineStep - fontMetrics().height()) / 2;
    for (const QString &line : linesFor(width())) {
        painter.drawText(QRect(kPadX, y, width() - 2 * kPadX, fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += lineStep;
    }
}
