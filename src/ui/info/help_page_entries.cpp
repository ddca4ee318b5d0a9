/*
 * Builds the rows and boxes that HelpPage adds to its sections. Each function creates a new widget
 * under the given parent, lays out themed pieces in it and returns it; no state is kept between
 * calls.
 */
#include "ui/info/help_page_entries.h"

#include "ui/info/info_page_parts.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace help {

namespace {

constexpr qreal kBodyLineHeight = 1.55;

}  // namespace

QWidget *step(int number, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Top alignment keeps the number beside the first line when the text wraps, and the text's
    // stretch of 1 gives it the remaining width.
    layout->addWidget(new info::Badge(QString::number(number), 22, true, row), 0, Qt::AlignTop);
    layout->addWidget(info::paragraph(text, 14, kBodyLineHeight, &AppTheme::onSurface, row), 1);
    return row;
}

QWidget *labelRow(char32_t icon, const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(info::icon(icon, 18, &AppTheme::primary, row), 0, Qt::AlignTop);
    // Built by hand because info::paragraph escapes its whole text, which would show the bold tags
    // as characters.
    auto *text = new QLabel(row);
    text->setObjectName(QStringLiteral("labelRowText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(14);
    text->setFont(font);
    // The factor 1.55 becomes a line height of 155%. Label and value are escaped separately and
    // inserted by one arg() call, so a sequence such as "%3" inside the label is not taken for a
    // placeholder.
    text->setText(QStringLiteral("<div style=\"line-height:%1%\"><b>%2</b>：%3</div>")
                      .arg(qRound(kBodyLineHeight * 100))
                      .arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
    followForeground(text, &AppTheme::onSurface);
    layout->addWidget(text, 1);
    return row;
}

QWidget *systemCard(const QString &name, const QString &second, const QString &third, QWidget *parent)
{
    auto *card = new info::Panel({&AppTheme::surface, &AppTheme::outlineVariant, 1.0, 10}, parent);
    card->setObjectName(QStringLiteral("systemCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    auto *title = info::label(name, 15, 700, &AppTheme::onSurface, card);
    title->setObjectName(QStringLiteral("systemName"));
    layout->addWidget(title);
    layout->addWidget(info::label(second, 13, 400, &AppTheme::onSurfaceVariant, card));
    layout->addWidget(info::label(third, 13, 400, &AppTheme::onSurfaceVariant, card));
    return card;
}

QWidget *bookEntry(const QString &title, const QString &description, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(info::icon(material::book, 18, &AppTheme::primary, entry));
    head->addWidget(info::label(title, 14, 700, &AppTheme::onSurface, entry), 1);
    layout->addLayout(head);
    auto *text = info::paragraph(description, 13, kBodyLineHeight, &AppTheme::onSurfaceVariant, entry);
    // The indent of 26 is the icon's 18 pixels plus the spacing of 8, which lines the description
    // up with the title. Change the three together.
    text->setContentsMargins(26, 0, 0, 0);
    layout->addWidget(text);
    return entry;
}

}  // namespace help
