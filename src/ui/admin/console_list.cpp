#include "ui/admin/console_list.h"

#include "ui/admin/console_widgets.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int nextPageDistance = 200;
constexpr int blockSize = 50;
constexpr int cardSpacing = 10;
}  // namespace

ConsoleCardList::ConsoleCardList(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    keepsThemePalette(content);
    cardLayout_ = new QVBoxLayout(content);
    cardLayout_->setContentsMargins(0, 0, 4, 8);
    cardLayout_->setSpacing(cardSpacing);
    cardLayout_->addStretch(1);
    setWidget(content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const QScrollBar *bar = verticalScrollBar();
        if (bar->value() >= bar->maximum() - nextPageDistance)
            emit nearEnd();
    });
}

void ConsoleCardList::add(QWidget *card)
{
    if (blocks_.isEmpty() || blocks_.last()->layout()->count() >= blockSize) {
        auto *block = new QWidget(widget());
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(cardSpacing);
        cardLayout_->insertWidget(cardLayout_->count() - 1, block);
        blocks_.append(block);
    }
    blocks_.last()->layout()->addWidget(card);
}

void ConsoleCardList::dropEmptyBlocks()
{
    while (!blocks_.isEmpty() && blocks_.last()->layout()->isEmpty())
        delete blocks_.takeLast();
}

void ConsoleCardList::setUpdatesPaused(bool paused)
{
    widget()->setUpdatesEnabled(!paused);
}

ConsoleSearchField::ConsoleSearchField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(hint);
    addAction(material::icon(material::search, &AppTheme::onSurfaceVariant), QLineEdit::LeadingPosition);
    clear_ = addAction(material::icon(material::clear, &AppTheme::onSurfaceVariant), QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    clear_->setVisible(false);
    setMinimumHeight(38);
    // The theme's palette: a widget with a style sheet keeps its old one
    // after a switch.
    followTheme(this, [this](const AppTheme &theme) {
        setStyleSheet(outlinedStyle(QStringLiteral("QLineEdit"), theme.palette()));
    });
    connect(this, &QLineEdit::returnPressed, this, &ConsoleSearchField::apply);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (typed.isEmpty() && !applied_.isEmpty())
            apply();
    });
    connect(clear_, &QAction::triggered, this, &QLineEdit::clear);
}

std::optional<QString> ConsoleSearchField::search() const
{
    return applied_.isEmpty() ? std::nullopt : std::optional<QString>(applied_);
}

void ConsoleSearchField::apply()
{
    applied_ = trims_ ? text().trimmed() : text();
    clear_->setVisible(!applied_.isEmpty());
    emit applied(applied_);
}

ConsoleFooter::ConsoleFooter(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addStretch(1);
    label_ = noteLabel(QString(), 12, this);
    label_->setObjectName(QStringLiteral("footerText"));
    label_->setWordWrap(false);
    layout->addWidget(label_);
    busy_ = busyIndicator(40, this);
    layout->addWidget(busy_);
    layout->addStretch(1);
}

void ConsoleFooter::set(bool visible, const QString &text, bool busy)
{
    setVisible(visible);
    label_->setText(text);
    busy_->setVisible(busy);
}

QString ConsoleFooter::text() const
{
    return isHidden() ? QString() : label_->text();
}

bool ConsoleFooter::busy() const
{
    return !isHidden() && !busy_->isHidden();
}
