/*
 * Builds outlined text inputs and the toggle that hides or shows their text. The input's style
 * sheet is made from the theme's palette and set again when the theme changes.
 */
#include "ui/widgets/form_field.h"

#include "ui/widgets/material_icons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The field belongs to the parent and the input to the field, so the returned pointers carry no
// ownership.
LabeledInput labeledInput(const QString &label, char32_t icon, QWidget *parent)
{
    auto *field = new QWidget(parent);
    auto *layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *caption = new QLabel(label, field);
    caption->setTextFormat(Qt::PlainText);
    caption->setForegroundRole(QPalette::PlaceholderText);
    auto *edit = new QLineEdit(field);
    edit->setMinimumHeight(40);
    followTheme(edit, [edit](const AppTheme &theme) {
        edit->setStyleSheet(outlinedStyle(QStringLiteral("QLineEdit"), theme.palette()));
    });
    edit->addAction(material::icon(icon, &AppTheme::onSurfaceVariant), QLineEdit::LeadingPosition);
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return {field, edit};
}

QString outlinedStyle(const QString &selector, const QPalette &palette, const QColor &background)
{
    // A given background keeps its alpha, so half-transparent black becomes #80000000; the
    // palette's base is written without alpha.
    const QString fill = background.isValid() ? background.name(QColor::HexArgb) : palette.color(QPalette::Base).name();
    return QStringLiteral("%1 { border: 1px solid %2; border-radius: 6px; background: %3; }"
                          "%1:focus { border-color: %4; }")
        .arg(selector, palette.color(QPalette::Mid).name(), fill, palette.color(QPalette::Highlight).name());
}

void addRevealToggle(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    const ThemeRole color = &AppTheme::onSurfaceVariant;
    QAction *toggle = edit->addAction(material::icon(material::visibility, color), QLineEdit::TrailingPosition);
    toggle->setObjectName(QStringLiteral("revealToggle"));
    QObject::connect(toggle, &QAction::triggered, edit, [edit, toggle, color] {
        // Read before the mode changes: hidden text becomes visible and the icon turns to
        // visibilityOff, and the next click reverses both.
        const bool hidden = edit->echoMode() == QLineEdit::Password;
        edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        toggle->setIcon(material::icon(hidden ? material::visibilityOff : material::visibility, color));
    });
}
