#include "ui/admin/stats_widgets.h"

#include "ui/admin/console_format.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int labelColumn = 70;
constexpr int minimumCountColumn = 60;
constexpr int barHeight = 16;
constexpr int gap = 8;
}  // namespace

StatCard::StatCard(char32_t icon, const QString &label, const QString &unit, Color color, QWidget *parent)
    : ConsoleCard(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    auto *glyph = new QLabel(this);
    top->addWidget(glyph);
    top->addWidget(noteLabel(label, 12, this), 1);
    layout->addLayout(top);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("statValue"));
    value_->setTextFormat(Qt::PlainText);
    QFont big = value_->font();
    big.setPixelSize(24);
    big.setBold(true);
    value_->setFont(big);
    bottom->addWidget(value_, 0, Qt::AlignBottom);
    if (!unit.isEmpty()) {
        auto *unitLabel = noteLabel(unit, 12, this);
        unitLabel->setWordWrap(false);
        // Both sit on the bottom; the unit is raised by the difference of the
        // descents, which puts it on the value's baseline.
        unitLabel->setContentsMargins(
            0, 0, 0, std::max(0, QFontMetrics(big).descent() - QFontMetrics(unitLabel->font()).descent()));
        bottom->addWidget(unitLabel, 0, Qt::AlignBottom);
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);

    followTheme(this, [this, glyph, icon, color](const AppTheme &theme) {
        const QColor shade = color(theme);
        glyph->setPixmap(material::icon(icon, shade, 18).pixmap(18, 18));
        QPalette palette = value_->palette();
        palette.setColor(QPalette::WindowText, shade);
        value_->setPalette(palette);
    });
}

void StatCard::setValue(const QString &value)
{
    value_->setText(value);
}

QString StatCard::value() const
{
    return value_->text();
}

RoleShareBar::RoleShareBar(const QString &label, const QString &peopleWord, QString role, QWidget *parent)
    : QWidget(parent), label_(label), peopleWord_(peopleWord), role_(std::move(role))
{
    QFont small = font();
    small.setPixelSize(13);
    setFont(small);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RoleShareBar::setCounts(qint64 count, qint64 total)
{
    count_ = count;
    total_ = total;
    update();
}

QString RoleShareBar::countText() const
{
    return QStringLiteral("%1 %2 (%3%)").arg(count_).arg(peopleWord_, rolePercent(count_, total_));
}

double RoleShareBar::share() const
{
    return roleShare(count_, total_);
}

int RoleShareBar::countTextWidth() const
{
    return std::max(minimumCountColumn, QFontMetrics(font()).horizontalAdvance(countText()) + 2);
}

void RoleShareBar::setCountColumnWidth(int width)
{
    countColumn_ = width;
    update();
}

QSize RoleShareBar::sizeHint() const
{
    return {labelColumn + 120 + countColumn_ + 2 * gap, std::max(barHeight, QFontMetrics(font()).height()) + 12};
}

void RoleShareBar::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int middle = height() / 2;

    const QRect labelRect(0, 0, labelColumn, height());
    painter.setPen(theme.onSurface);
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(label_, Qt::ElideRight, labelColumn - 4));

    const int barLeft = labelColumn;
    const int barWidth = std::max(0, width() - labelColumn - countColumn_ - gap);
    const QRectF track(barLeft, middle - barHeight / 2.0, barWidth, barHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.raisedSurface);
    painter.drawRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
    const double fraction = share();
    if (fraction > 0) {
        // Never narrower than the rounded ends, so a small share still reads.
        QRectF fill = track;
        fill.setWidth(std::max<qreal>(barHeight, barWidth * fraction));
        painter.setBrush(roleColor(theme, role_));
        painter.drawRoundedRect(fill, barHeight / 2.0, barHeight / 2.0);
    }

    const QRect countRect(width() - countColumn_, 0, countColumn_, height());
    painter.setPen(theme.mutedText());
    painter.drawText(countRect, Qt::AlignVCenter | Qt::AlignRight,
                     metrics.elidedText(countText(), Qt::ElideRight, countColumn_));
}
