/*
 * Builds a row with a close button and a title, both children of the page. The returned layout has
 * no parent yet, so the caller has to add it to the page's own layout.
 */
#include "ui/widgets/page_title_bar.h"

#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

QHBoxLayout *pageTitleBar(QWidget *page, const QString &title, char32_t closeIcon, int titleSize)
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(12);
    auto *back = new QToolButton(page);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    // Passing a role instead of a colour lets the icon follow theme switches.
    back->setIcon(material::icon(closeIcon, &AppTheme::onSurface));
    back->setIconSize(QSize(24, 24));
    QObject::connect(back, &QToolButton::clicked, page, &QWidget::close);
    bar->addWidget(back);
    auto *label = new QLabel(title, page);
    label->setObjectName(QStringLiteral("pageTitle"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(titleSize);
    label->setFont(font);
    // The stretch gives the title the spare width, which pushes widgets added later to the end.
    bar->addWidget(label, 1);
    return bar;
}
