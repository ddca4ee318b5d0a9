/*
 * Makes labels whose text is shown literally, labels that hold an icon, and a colour with another
 * alpha. Sizes are in pixels and are set on a copy of the label's own font, so the family is kept.
 */
#include "ui/widgets/text_labels.h"

#include "ui/widgets/material_icons.h"

#include <QImage>
#include <QLabel>

QLabel *textLabel(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent, bool wrap)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(wrap);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    // The colour is set in this label's own palette and stays fixed until a caller changes it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *noteLabel(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

QLabel *iconLabel(char32_t codePoint, int size, const QColor &color, QWidget *parent, bool mirrored)
{
    auto *label = new QLabel(parent);
    QPixmap pixmap = material::icon(codePoint, color, size).pixmap(size, size);
    // Flips left to right in a new image, so the cached icon keeps its direction.
    if (mirrored)
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

// Replaces the alpha instead of multiplying it: 0.5 on a half-transparent colour stays 0.5. The
// range is 0 to 1.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
