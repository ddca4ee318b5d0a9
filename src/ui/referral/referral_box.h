#pragma once

#include <QColor>
#include <QWidget>

struct AppTheme;

// A rounded panel painted behind its layout: a fill and an optional border
// of the given width. The referral page builds its content with the colours
// of the theme in force and builds it again after a switch.
class ReferralBox : public QWidget
{
    Q_OBJECT
public:
    ReferralBox(QColor fill, QColor border, qreal borderWidth, qreal radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
    QColor border_;
    qreal borderWidth_;
    qreal radius_;
};

// A small rounded label: `color` text on `color` at 12 %.
QWidget *statusChip(const QString &text, const QColor &color, QWidget *parent);
// A round avatar of `diameter` px with a centred icon.
QWidget *roundAvatar(char32_t icon, const QColor &iconColor, const QColor &fill, int diameter, QWidget *parent);
// An accent icon and a bold heading side by side.
QWidget *iconHeading(char32_t icon, const QString &text, const AppTheme &theme, int size, QWidget *parent);
