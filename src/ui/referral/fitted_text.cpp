/*
 * Draws centred text that shrinks until it fits a given number of lines. Layouts ask
 * heightForWidth for the space at full font size; paintEvent then looks for the largest size that
 * fits the real width. Both measure with fontAt and the same wrapping, so their results agree.
 */
#include "ui/referral/fitted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

constexpr int smallestPixelSize = 8;

}  // namespace

FittedText::FittedText(const QString &text, int pixelSize, int weight, const QColor &color, int lines,
                       QWidget *parent)
    : QWidget(parent), text_(text), pixelSize_(pixelSize), weight_(weight), color_(color), lines_(lines)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont FittedText::fontAt(int pixelSize) const
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight_));
    return f;
}

int FittedText::heightForWidth(int width) const
{
    const QFontMetricsF metrics(fontAt(pixelSize_));
    // The huge height leaves the width as the only limit. With a line spacing of 20 and two lines
    // allowed, text that needs 60 gets 40, plus 2 px against rounding.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWrapAnywhere, text_);
    return int(std::min(needed.height(), metrics.lineSpacing() * lines_)) + 2;
}

QSize FittedText::sizeHint() const
{
    const QFontMetricsF metrics(fontAt(pixelSize_));
    return QSize(int(metrics.horizontalAdvance(text_)) + 1, int(metrics.lineSpacing()) + 2);
}

QSize FittedText::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

void FittedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(color_);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    int size = pixelSize_;
    // The loop stops at the smallest size without measuring it, so longer text is drawn at that
    // size regardless.
    for (; size > smallestPixelSize; --size) {
        const QFontMetricsF metrics(fontAt(size));
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, width(), 1e6), Qt::TextWrapAnywhere, text_);
        if (needed.height() <= metrics.lineSpacing() * lines_ + 0.5)
            break;
    }
    painter.setFont(fontAt(size));
    painter.drawText(QRectF(rect()), text_, option);
}
