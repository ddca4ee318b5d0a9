/*
 * Paints a rounded box and builds the usual chart card and the error notice from it. The colour
 * roles are stored as functions and called with the current theme on each paint. chartViewCard
 * hands back the card with its layout, so that callers can fill the column; chartNoticeCard does
 * this with a single label and smaller margins.
 */
#include "ui/charts/common/chart_card.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"

#include <QPainter>
#include <QVBoxLayout>

ChartCard::ChartCard(ColourRole fill, ColourRole border, qreal radius, qreal borderWidth, QWidget *parent)
    : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), radius_(radius), borderWidth_(borderWidth)
{
}

void ChartCard::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline, so a 1 px border needs 0.5 px of inset to stay inside the
    // widget.
    const qreal inset = borderWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Either role may be empty, as the chips' border is, so each is tested before it is called.
    painter.setBrush(fill_ ? fill_(theme) : Qt::transparent);
    painter.setPen(borderWidth_ > 0 && border_ ? QPen(border_(theme), borderWidth_) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, radius_, radius_);
}

ChartViewCard chartViewCard(QWidget *parent)
{
    auto *card = new ChartCard([](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                               [](const AppTheme &t) { return t.lineVariant(); }, 10, 1, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(0);
    return {card, column};
}

QWidget *chartNoticeCard(const QString &system, QWidget *parent)
{
    const auto [card, column] = chartViewCard(parent);
    card->setObjectName(QStringLiteral("ChartNotice"));
    column->setContentsMargins(12, 8, 12, 8);
    auto *label = new ChartLabel(system + QStringLiteral("：排盘数据格式有误，无法显示"),
                                 {12, QFont::Normal, [](const AppTheme &t) { return t.mutedText(); }}, card);
    label->setMaxLines(1);
    column->addWidget(label);
    return card;
}
