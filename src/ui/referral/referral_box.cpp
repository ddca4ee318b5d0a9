/*
 * Painted panels and small composite widgets from which the referral cards are assembled.
 * ReferralBox does nothing but paint its background, so content is added by giving it a layout, as
 * the chip and avatar builders do. The builders return widgets owned by the parent passed in, with
 * their colours fixed at construction.
 */
#include "ui/referral/referral_box.h"

#include "app/theme/app_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

ReferralBox::ReferralBox(QColor fill, QColor border, qreal borderWidth, qreal radius, QWidget *parent)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth), radius_(radius)
{
}

// Child widgets paint after their parent, so the panel ends up behind whatever its layout holds.
void ReferralBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline, so half of it would fall outside the widget and be clipped.
    // A 1.5 px border moves the box in by 0.75 px on each side. An invalid colour means no border
    // and no inset.
    const qreal inset = border_.isValid() ? borderWidth_ / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(border_.isValid() ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, radius_, radius_);
}

QWidget *statusChip(const QString &text, const QColor &color, QWidget *parent)
{
    auto *chip = new ReferralBox(withAlpha(color, 0.12), QColor(), 0, 10, parent);
    auto *layout = new QHBoxLayout(chip);
    layout->setContentsMargins(10, 3, 10, 3);
    layout->addWidget(textLabel(text, 12, QFont::DemiBold, color, chip));
    // Keeps the chip at its size hint, so a wider layout cell doesn't stretch it into a bar.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

QWidget *roundAvatar(char32_t icon, const QColor &iconColor, const QColor &fill, int diameter, QWidget *parent)
{
    // Dividing by 2.0 keeps the half pixel: a diameter of 35 gives a radius of 17.5, while the
    // icon below uses whole pixels and gets 17.
    auto *avatar = new ReferralBox(fill, QColor(), 0, diameter / 2.0, parent);
    avatar->setFixedSize(diameter, diameter);
    auto *layout = new QHBoxLayout(avatar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(iconLabel(icon, diameter / 2, iconColor, avatar), 0, Qt::AlignCenter);
    return avatar;
}

QWidget *iconHeading(char32_t icon, const QString &text, const AppTheme &theme, int size, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(iconLabel(icon, size + 4, theme.primary, row));
    layout->addWidget(textLabel(text, size, QFont::Bold, theme.onSurface, row, true), 1);
    return row;
}
