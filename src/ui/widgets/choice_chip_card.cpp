/*
 * Builds a card whose chips act as a group with at most one choice. A click goes to choose(),
 * which changes the selected index, and refresh() then derives the chips' checked states, the
 * visible labels and their texts from that index alone. Items and chips share their indices, so
 * both lists must keep the same order and length. Colours arrive separately, through theme
 * callbacks set up in the constructor.
 */
#include "ui/widgets/choice_chip_card.h"

#include "app/theme/app_theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Plain text keeps markup characters in titles and descriptions literal instead of letting QLabel
// detect rich text.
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
    // QFrame draws no frame of its own; paintEvent() draws the outline and fill.
    setFrameShape(QFrame::NoFrame);

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(this);
    followTheme(icon, [icon](const AppTheme &theme) {
        icon->setPixmap(material::icon(0xEE35, theme.primary, 20).pixmap(20, 20));
    });
    header->addWidget(icon);
    auto *titleLabel = plainLabel(title, this);
    QFont bold = titleLabel->font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::DemiBold);
    titleLabel->setFont(bold);
    followForeground(titleLabel, &AppTheme::primary);
    header->addWidget(titleLabel, 1);

    // Created without a parent because addLayout() below hands it to the card's main layout.
    auto *chips = new FlowLayout(nullptr, 4, 6);
    for (int i = 0; i < items_.size(); ++i) {
        auto *chip = new QToolButton(this);
        chip->setText(items_[i].label);
        chip->setCheckable(true);
        chip->setAutoRaise(true);
        // The chip has already toggled itself when clicked arrives; refresh() then sets it to
        // match the selection. setChecked() does not emit clicked, so this cannot loop back into
        // choose().
        connect(chip, &QToolButton::clicked, this, [this, i] { choose(i); });
        chips->addWidget(chip);
        chips_.append(chip);
    }

    hint_ = plainLabel(hint, this);
    divider_ = new QFrame(this);
    divider_->setFrameShape(QFrame::HLine);
    selection_ = plainLabel(QString(), this);
    description_ = plainLabel(QString(), this);
    QFont small = hint_->font();
    small.setPixelSize(12);
    hint_->setFont(small);
    selection_->setFont(small);
    // The callback runs right here for the first time, so the chips, the hint and the selection
    // label must exist before this call.
    followTheme(this, [this](const AppTheme &theme) {
        QColor faint = theme.mutedText();
        faint.setAlphaF(0.6f);
        // Starting from the label's own palette keeps its other colour roles as they are.
        QPalette hintPalette = hint_->palette();
        hintPalette.setColor(QPalette::WindowText, faint);
        hint_->setPalette(hintPalette);
        QPalette selectionPalette = selection_->palette();
        selectionPalette.setColor(QPalette::WindowText, theme.mutedText());
        selection_->setPalette(selectionPalette);
        for (QToolButton *chip : chips_)
            chip->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 13px;"
                                               " padding: 4px 12px; color: %2; }"
                                               " QToolButton:checked { background: %3; color: %4; border-color: %5; }")
                                    .arg(theme.lineVariant().name(), theme.onSurface.name(),
                                         theme.selectedFill().name(), theme.onSelection.name(), theme.primary.name()));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addLayout(header);
    layout->addLayout(chips);
    layout->addWidget(hint_);
    layout->addWidget(divider_);
    layout->addWidget(selection_);
    layout->addWidget(description_);
    // Brings the card into its unchosen state: the hint visible, the divider and both result
    // labels hidden.
    refresh();
}

// A rounded card in the theme's card colours, like the sections around it.
void ChoiceChipCard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.lineVariant(), 1));
    painter.setBrush(theme.surfaceLevel(theme.cardSurface));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void ChoiceChipCard::choose(int index)
{
    // Callers outside the card can pass any index; one out of range leaves the selection as it is.
    if (index < 0 || index >= items_.size())
        return;
    // With 2 selected, choosing 2 empties the selection, while choosing 0 moves it to 0.
    selected_ = selected_ == index ? std::nullopt : std::optional<int>(index);
    refresh();
}

void ChoiceChipCard::refresh()
{
    // An empty optional equals no index, so without a choice every chip is unchecked.
    for (int i = 0; i < chips_.size(); ++i)
        chips_[i]->setChecked(selected_ == i);
    const bool chosen = selected_.has_value();
    hint_->setVisible(!chosen);
    divider_->setVisible(chosen);
    selection_->setVisible(chosen);
    description_->setVisible(chosen);
    if (chosen) {
        const ChoiceItem &item = items_[*selected_];
        // An item without its own selection text falls back to its label, so prefix "Mode" and
        // label "Fast" show as "Mode：Fast".
        selection_->setText(selectionPrefix_ + QStringLiteral("：") +
                            (item.selection.isEmpty() ? item.label : item.selection));
        description_->setText(items_[*selected_].description);
    }
}
