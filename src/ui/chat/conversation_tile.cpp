/*
 * Lays out a title, a time and a menu button in one row and paints a rounded background behind
 * them. A left click and the menu's choices end in the Callbacks, where an empty one is skipped.
 * Whether the tile is selected is fixed when it is made, so a change of selection takes a new
 * tile. The title label holds only the text that fits; fullTitle_ keeps the whole of it for the
 * next resize.
 */
#include "ui/chat/conversation_tile.h"

#include "app/texts/localization_scope.h"
#include "ui/widgets/material_icons.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int kRadius = 10;

}  // namespace

ConversationTile::ConversationTile(const ChatSession &session, bool selected, const QString &timeLabel,
                                   Callbacks callbacks, QWidget *parent)
    : QWidget(parent), sessionId_(session.id), selected_(selected), callbacks_(std::move(callbacks)),
      menuButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("ConversationTile"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);

    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("TileTitle"));
    // A title that contains HTML tags appears in the label as typed; the automatic format could
    // render it.
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    title->setFont(titleFont);
    title->setMinimumWidth(40);
    // Ignored keeps the length of the text out of the layout, so a long title can't widen the row
    // and gets just the space that is left.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setText(session.title);
    title->setToolTip(session.title);

    auto *time = new QLabel(timeLabel, this);
    time->setObjectName(QStringLiteral("TileTime"));
    QFont timeFont = time->font();
    timeFont.setPixelSize(12);
    time->setFont(timeFont);

    menuButton_->setObjectName(QStringLiteral("TileMenuButton"));
    menuButton_->setAutoRaise(true);
    menuButton_->setIconSize(QSize(18, 18));
    menuButton_->setFixedSize(28, 28);
    connect(menuButton_, &QToolButton::clicked, this,
            [this] { showMenu(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 4, 8);
    row->setSpacing(6);
    row->addWidget(title, 1);
    row->addWidget(time);
    row->addWidget(menuButton_);

    fade_.setDuration(200);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Only a selected tile reads the fade when it paints, so the others never start it.
    if (selected)
        fade_.start();
    title_ = title;
    time_ = time;
    fullTitle_ = session.title;
    // Comes last because it uses title_ and time_, which are null until the lines above.
    applyColours();
}

void ConversationTile::applyColours()
{
    const QPalette pal = palette();
    QColor secondary = selected_ ? pal.color(QPalette::Highlight) : pal.color(QPalette::PlaceholderText);
    if (selected_)
        secondary.setAlphaF(0.8f);
    // QLabel draws its text in the WindowText role, so the highlight colour is put there in a copy
    // of the palette.
    QPalette titlePalette = pal;
    if (selected_)
        titlePalette.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
    title_->setPalette(titlePalette);
    QPalette timePalette = pal;
    timePalette.setColor(QPalette::WindowText, secondary);
    time_->setPalette(timePalette);
    menuButton_->setIcon(material::icon(0xE404, secondary, 18));
}

void ConversationTile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours follow the palette in force, so a theme switch repaints the row.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

// An unknown value, or an entry whose callback is empty, does nothing.
void ConversationTile::choose(const QString &value)
{
    if (value == QLatin1String("rename") && callbacks_.rename)
        callbacks_.rename();
    else if (value == QLatin1String("delete") && callbacks_.remove)
        callbacks_.remove();
}

void ConversationTile::showMenu(const QPoint &globalPos)
{
    const AppLocalizations &texts = textsOf(this);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor danger = palette().color(QPalette::BrightText);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TileMenu"));
    QAction *rename = menu.addAction(material::icon(0xF00D, text, 18), texts.renameChat());
    // The choice travels as data, because the visible text depends on the language while choose()
    // compares fixed words.
    rename->setData(QStringLiteral("rename"));
    QAction *remove = menu.addAction(material::icon(0xE1BB, danger, 18), texts.deleteAction());
    remove->setData(QStringLiteral("delete"));
    menu.setStyleSheet(QStringLiteral("QMenu::item { padding: 6px 24px 6px 12px; }"));
    // Waits until the menu has closed and gives null when it was dismissed without a choice.
    QAction *chosen = menu.exec(globalPos);
    if (chosen)
        choose(chosen->data().toString());
}

void ConversationTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The release must still lie within the row, so a press dragged off it opens nothing. A click
    // on the menu button is taken by the button itself.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && callbacks_.open)
        callbacks_.open();
}

void ConversationTile::contextMenuEvent(QContextMenuEvent *event)
{
    showMenu(event->globalPos());
}

void ConversationTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The title takes what the row leaves it, cut with an ellipsis.
    layout()->activate();
    // The width is read once the layout has placed the title. Cutting starts from the full title,
    // not from the label's text, so a row that grows wider shows more of it again.
    title_->setText(title_->fontMetrics().elidedText(fullTitle_, Qt::ElideRight, title_->width()));
}

void ConversationTile::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void ConversationTile::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void ConversationTile::paintEvent(QPaintEvent *)
{
    QColor fill;
    // Selection goes before hover: a selected row looks the same with the pointer over it.
    if (selected_) {
        fill = palette().color(QPalette::Highlight);
        // The opacity rises from 0 to 0.14 while the fade runs; halfway, at 0.5, it is 0.07.
        fill.setAlphaF(0.14f * fade_.currentValue().toFloat());
    } else if (hovered_) {
        fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.05f);
    } else {
        // A row neither selected nor hovered paints nothing, so what lies behind it shows through.
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Drawn in by half a pixel on each side, which keeps the smoothed edge within the widget: a
    // row of 300 by 48 is filled from 0.5 to 299.5 across and from 0.5 to 47.5 down.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, fill);
}
