/*
 * Assembles the upper part of a QR page and, separately, the panels below it. weChatPageColumn()
 * fills a scrolling column with badge, title, subtitle and QR card, then returns it so that the
 * page can append more. instructionsPanel() takes such a column, adds a headed panel at its end
 * and returns the panel's inner layout for the entries. The order of calls is therefore the order
 * on screen. Three small widgets paint the badge, the image and the card by hand.
 */
#include "ui/info/wechat_page_layout.h"

#include "ui/info/info_page_parts.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kQrSize = 220;

// The 72 × 72 badge: curved corners, a left-to-right gradient between two
// accent colours and a white symbol.
class GradientBadge : public QWidget
{
public:
    GradientBadge(char32_t symbol, QWidget *parent) : QWidget(parent), symbol_(symbol) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme theme = themeOf(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, theme.primary);
        fill.setColorAt(1, theme.secondary);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 20, 20);
        painter.fillPath(shape, fill);
        // An inset of 17 on both sides of the 72 px badge leaves 38 px, the size the icon is
        // requested at, so it is centred.
        material::icon(symbol_, Qt::white, 38).paint(&painter, rect().adjusted(17, 17, -17, -17));
    }

private:
    char32_t symbol_;
};

// The QR image scaled to cover 220 × 220 and clipped to slightly curved
// corners.
class QrImage : public QWidget
{
public:
    QrImage(const QString &asset, QWidget *parent) : QWidget(parent), image_(asset)
    {
        setObjectName(QStringLiteral("qrImage"));
        setFixedSize(kQrSize, kQrSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        painter.setClipPath(clip);
        // Expanding keeps the aspect ratio and fills the square, so the longer side overflows. A
        // 400 × 300 image becomes about 293 × 220 and is drawn from x = -36; the clip cuts both
        // ends. An asset that fails to load gives a null pixmap, and nothing is drawn.
        const QPixmap scaled = image_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }

private:
    QPixmap image_;
};

// The white panel around the QR image, with a soft shadow, in both themes.
class QrCard : public QWidget
{
public:
    explicit QrCard(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("qrCard")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The panel is smaller than the widget because a widget cannot paint outside its own
        // rectangle; the margins hold the shadow, with the most room below. The layout margins in
        // weChatPageColumn() repeat these numbers and must change with them.
        const QRectF panel = QRectF(rect()).adjusted(12, 6, -12, -18);
        // Twelve faint rings are stacked from the widest to the narrowest, so their opacity adds
        // up towards the panel. Alpha runs from int(0.77) = 0 at ring 12 to int(9.23) = 9 at ring
        // 1. Ring 12 reaches 8.4 px sideways, 3.6 up and 14.4 down, within the margins of 12, 6
        // and 18.
        for (int ring = 12; ring > 0; --ring) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(10, 20, 50, int(10 * (1.0 - ring / 13.0))));
            painter.drawRoundedRect(panel.adjusted(-ring * 0.7, -ring * 0.3, ring * 0.7, ring * 1.2), 16 + ring, 16 + ring);
        }
        // Drawn last, since the rings also cover the panel's own area.
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(panel, 16, 16);
    }
};

}  // namespace

QVBoxLayout *weChatPageColumn(QWidget *page, const QString &appBarTitle, char32_t symbol, const QString &title,
                              const QString &subtitle, const QString &qrAsset)
{
    QVBoxLayout *column = info::scrollingPage(page, appBarTitle);
    QWidget *body = column->parentWidget();
    column->setContentsMargins(4, 16, 4, 8);
    column->setSpacing(12);
    column->parentWidget()->setMaximumWidth(520);
    column->addWidget(new GradientBadge(symbol, body), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    QLabel *titleLabel = info::label(title, 22, 700, &AppTheme::onSurface, body);
    titleLabel->setObjectName(QStringLiteral("weChatTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel);
    QLabel *subtitleLabel = info::label(subtitle, 14, 400, &AppTheme::onSurfaceVariant, body);
    subtitleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitleLabel);
    column->addSpacing(6);
    auto *card = new QrCard(body);
    auto *cardLayout = new QVBoxLayout(card);
    // Shadow room plus 16 px of white around the image: 220 + 28 + 28 wide and 220 + 22 + 34 high,
    // so the card is 276 × 276.
    cardLayout->setContentsMargins(12 + 16, 6 + 16, 12 + 16, 18 + 16);
    cardLayout->addWidget(new QrImage(qrAsset, card));
    card->setFixedSize(card->sizeHint());
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    return column;
}

QVBoxLayout *instructionsPanel(QVBoxLayout *column, char32_t icon, const QString &heading, bool outlined)
{
    // The panel is parented to the widget that owns the column, so the column must already be
    // installed on a widget.
    QWidget *body = column->parentWidget();
    info::Panel::Look look{&AppTheme::primaryContainer, std::nullopt, 0.45, 14};
    if (outlined)
        look = {&AppTheme::surface, &AppTheme::outlineVariant, 1.0, 14};
    auto *panel = new info::Panel(look, body);
    panel->setObjectName(outlined ? QStringLiteral("rulesPanel") : QStringLiteral("instructionsPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(info::icon(icon, 18, outlined ? &AppTheme::onSurfaceVariant : &AppTheme::primary, panel));
    head->addWidget(info::label(heading, 15, 700, outlined ? &AppTheme::onSurface : &AppTheme::primary, panel), 1);
    layout->addLayout(head);
    column->addWidget(panel);
    return layout;
}
