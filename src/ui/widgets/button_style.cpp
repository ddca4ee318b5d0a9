/*
 * Styles a button with a style sheet that is rebuilt from the theme's colours, while font, inner
 * space and corner radius stay as they were at the call.
 */
#include "ui/widgets/button_style.h"

#include <QAbstractButton>

void buttonStyleOf(QAbstractButton &button, std::optional<ThemeRole> foreground, std::optional<QFont> font,
                   std::optional<QMargins> padding)
{
    const QMargins inner = padding.value_or(QMargins(20, 10, 20, 10));
    // The font is set before the radius is measured from it: a 16 px high font with the default 10
    // px above and below gives (16 + 10 + 10) / 2 = 18 px.
    if (font)
        button.setFont(*font);
    const int radius = (button.fontMetrics().height() + inner.top() + inner.bottom()) / 2;
    const ThemeRole text = foreground.value_or(&AppTheme::onPrimary);
    // Runs at once and again after palette changes. The button is also the connection's context,
    // so the captured reference is not used once it is gone.
    followTheme(&button, [&button, text, radius, inner](const AppTheme &theme) {
        const QColor fill = theme.primary;
        button.setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none;"
                                            " border-radius: %3px; padding: %4px %5px %6px %7px; font-weight: 600; }"
                                            "QAbstractButton:hover { background: %8; }"
                                            "QAbstractButton:pressed { background: %9; }")
                                 .arg(fill.name(), (theme.*text).name())
                                 .arg(radius)
                                 .arg(inner.top())
                                 .arg(inner.right())
                                 .arg(inner.bottom())
                                 .arg(inner.left())
                                 .arg(fill.lighter(110).name(), fill.darker(110).name()));
    });
    button.setCursor(Qt::PointingHandCursor);
}
