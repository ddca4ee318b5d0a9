#include "ui/widgets/choice_chip_card.h"

#include "ui/widgets/flow_layout.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ChoiceChipCard::ChoiceChipCard(const QString &title, const QString &hint, const QString &selectionPrefix,
                               QList<ChoiceItem> items, QWidget *parent)
    : QFrame(parent), items_(std::move(items)), selectionPrefix_(selectionPrefix)
{
    setObjectName(QStringLiteral("ChoiceChipCard"));
    setFrameShape(QFrame::StyledPanel);

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(this);
    followTheme(icon, [icon](const AppTheme &theme) {
        icon->setPixmap(material::icon(0xEE35, theme.primary, 20).pixmap(20, 20));
    });
    header->addWidget(icon);
    auto *titleLabel = plainLabel(title, this);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    header->addWidget(titleLabel, 1);

    auto *chips = new FlowLayout(nullptr, 6);
    for (int i = 0; i < items_.size(); ++i) {
        auto *chip = new QToolButton(this);
        chip->setText(items_[i].label);
        chip->setCheckable(true);
        chip->setAutoRaise(true);
        connect(chip, &QToolButton::clicked, this, [this, i] { choose(i); });
        chips->addWidget(chip);
        chips_.append(chip);
    }

    hint_ = plainLabel(hint, this);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    divider_ = new QFrame(this);
    divider_->setFrameShape(QFrame::HLine);
    selection_ = plainLabel(QString(), this);
    description_ = plainLabel(QString(), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(header);
    layout->addLayout(chips);
    layout->addWidget(hint_);
    layout->addWidget(divider_);
    layout->addWidget(selection_);
    layout->addWidget(description_);
    refresh();
}

void ChoiceChipCard::choose(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    selected_ = selected_ == index ? std::nullopt : std::optional<int>(index);
    refresh();
}

void ChoiceChipCard::refresh()
{
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setChecked(selected_ == i);
    const bool chosen = selected_.has_value();
    hint_->setVisible(!chosen);
    divider_->setVisible(chosen);
    selection_->setVisible(chosen);
    description_->setVisible(chosen);
    if (chosen) {
        selection_->setText(selectionPrefix_ + QStringLiteral("：") + items_[*selected_].label);
        description_->setText(items_[*selected_].description);
    }
}
