/*
 * Builds a small column widget with a title label and, if given, a subtitle label. Without a
 * parent, the caller has to place the returned widget in a layout or delete it.
 */
#include "ui/profile/section_header.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *sectionHeader(const QString &title, const std::optional<QString> &subtitle, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("SectionHeader"));
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(2);

    auto *titleLabel = new QLabel(title, header);
    // Plain text keeps markup characters in a title visible as typed.
    titleLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    titleLabel->setFont(titleFont);
    layout->addWidget(titleLabel);

    // Without a subtitle no second label is made, so the 2 px spacing does not appear either.
    if (subtitle) {
        auto *subtitleLabel = new QLabel(*subtitle, header);
        subtitleLabel->setTextFormat(Qt::PlainText);
        subtitleLabel->setWordWrap(true);
        subtitleLabel->setForegroundRole(QPalette::PlaceholderText);
        QFont subtitleFont = subtitleLabel->font();
        subtitleFont.setPixelSize(13);
        subtitleLabel->setFont(subtitleFont);
        layout->addWidget(subtitleLabel);
    }
    return header;
}
