#include "ui/admin/console_widgets.h"

#include "ui/widgets/live_theme.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr qreal cardRadius = 12;
constexpr int infoLabelWidth = 80;
}  // namespace

ConsoleCard::ConsoleCard(QWidget *parent) : QWidget(parent)
{
    // Room for the shadow below the card.
    setContentsMargins(0, 0, 0, 2);
}

void ConsoleCard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.5);
    painter.setPen(Qt::NoPen);
    for (int step = 1; step <= 2; ++step) {
        painter.setBrush(QColor(0, 0, 0, theme.dark ? 40 : 14));
        painter.drawRoundedRect(card.translated(0, step), cardRadius, cardRadius);
    }
    painter.setBrush(theme.cardSurface);
    painter.setPen(QPen(theme.lineVariant(), 1));
    painter.drawRoundedRect(card, cardRadius, cardRadius);
}

ConsoleBadge::ConsoleBadge(QWidget *parent) : QWidget(parent)
{
    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    setFont(small);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ConsoleBadge::set(const QString &text, Color color)
{
    text_ = text;
    color_ = std::move(color);
    updateGeometry();
    update();
}

QSize ConsoleBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_) + 12, metrics.height() + 4};
}

void ConsoleBadge::paintEvent(QPaintEvent *)
{
    if (!color_)
        return;
    const QColor color = color_(themeOf(palette()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color, 0.15));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

InfoRow infoRow(const QString &label, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto *name = noteLabel(label, 13, row);
    name->setFixedWidth(infoLabelWidth);
    layout->addWidget(name, 0, Qt::AlignTop);
    auto *value = new QLabel(row);
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = value->font();
    font.setPixelSize(13);
    value->setFont(font);
    layout->addWidget(value, 1);
    return {row, value};
}

QToolButton *consoleActionButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *consoleHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setContentsMargins(4, 12, 0, 6);
    return label;
}

QWidget *consoleDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    followTheme(line, [line](const AppTheme &theme) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, theme.divider);
        line->setPalette(palette);
    });
    return line;
}

QWidget *busyIndicator(int width, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("loadingIndicator"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(width, width < 60 ? 4 : 6);
    return bar;
}

TabBody::TabBody(QWidget *content, QWidget *parent) : QStackedWidget(parent)
{
    auto *busy = new QWidget(this);
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->addWidget(busyIndicator(160, busy), 0, Qt::AlignCenter);
    addWidget(busy);
    notice_ = noteLabel(QString(), 14, this);
    notice_->setObjectName(QStringLiteral("tabNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    addWidget(notice_);
    addWidget(content);
}

void TabBody::showBusy()
{
    setCurrentIndex(0);
}

void TabBody::showNotice(const QString &text)
{
    notice_->setText(text);
    setCurrentIndex(1);
}

void TabBody::showContent()
{
    setCurrentIndex(2);
}

QString TabBody::notice() const
{
    return currentIndex() == 1 ? notice_->text() : QString();
}

bool TabBody::showsBusy() const
{
    return currentIndex() == 0;
}

void ConsoleTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    QTimer::singleShot(0, this, [this] { firstShown(); });
}
