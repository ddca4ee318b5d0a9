/*
 * Shows, places and animates two buttons that scroll a list to its ends. Changes of the scroll
 * bar's value lead to update(), which compares the position with two thresholds and shows or hides
 * the buttons. A click animates the bar's value, so the same path also updates the buttons during
 * the animation. The host's resize and palette events arrive through an event filter.
 */
#include "ui/widgets/jump_buttons.h"

#include "ui/widgets/material_icons.h"

#include <QEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr char32_t kToTopIcon = 0xE356;
constexpr char32_t kToBottomIcon = 0xE353;

QToolButton *jumpButton(const QString &tag, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(tag);
    button->setToolTip(tip);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    // Hidden to match the flags, which start false; update() touches the buttons only when a flag
    // changes.
    button->hide();
    return button;
}

}  // namespace

JumpButtons::JumpButtons(QWidget *host, QScrollBar *bar, const Names &names, bool followRange)
    : QObject(host), host_(host), bar_(bar), toTop_(jumpButton(names.top, names.topTip, host)),
      toBottom_(jumpButton(names.bottom, names.bottomTip, host))
{
    applyColours();
    connect(toTop_, &QToolButton::clicked, this, &JumpButtons::animateToTop);
    connect(toBottom_, &QToolButton::clicked, this, &JumpButtons::animateToBottom);

    animation_.setTargetObject(bar);
    animation_.setPropertyName("value");
    animation_.setDuration(kAnimationMs);
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    animation_.setEasingCurve(easeOut);

    connect(bar, &QScrollBar::valueChanged, this, &JumpButtons::update);
    if (followRange)
        connect(bar, &QScrollBar::rangeChanged, this, &JumpButtons::update);
    host->installEventFilter(this);
}

// Both limits are strict. With a maximum of 1000, the bottom button shows at 849 but not at 850,
// and the top button at 301 but not at 300.
void JumpButtons::update()
{
    const bool toBottom = bar_->maximum() - bar_->value() > kBottomDistance;
    const bool toTop = bar_->value() > kTopOffset;
    if (toBottom == showToBottom_ && toTop == showToTop_)
        return;
    showToBottom_ = toBottom;
    showToTop_ = toTop;
    toBottom_->setVisible(toBottom);
    toTop_->setVisible(toTop);
    place();
}

void JumpButtons::animateToTop()
{
    animateTo(0);
}

void JumpButtons::animateToBottom()
{
    // The target is read once, so a list that grows during the animation does not move it.
    animateTo(bar_->maximum());
}

void JumpButtons::stop()
{
    animation_.stop();
}

void JumpButtons::animateTo(int offset)
{
    // While the host is not visible, the request is dropped and the list stays where it is.
    if (!host_->isVisible())
        return;
    // A running animation is stopped first, and the new one starts from the position reached, so a
    // click midway causes no jump.
    animation_.stop();
    animation_.setStartValue(bar_->value());
    animation_.setEndValue(offset);
    animation_.start();
}

void JumpButtons::place()
{
    // In a host 500 px wide, a 40 px button starts at 432, which leaves 28 px free at its right.
    const int right = host_->width() - toTop_->width() - 28;
    toTop_->move(right, 12);
    toBottom_->move(right, host_->height() - toBottom_->height() - 12);
    // Raised so that the buttons stay above the host's other children.
    toTop_->raise();
    toBottom_->raise();
}

void JumpButtons::applyColours()
{
    // A style sheet resolves palette(...) once, so the fill is written out
    // from the palette in force, beside the icons' colour.
    const QPalette palette = host_->palette();
    // The 20 px radius is half the fixed 40 px size, which makes the button a circle; change them
    // together.
    const QString style = QStringLiteral("QToolButton { background: %1; border: none; border-radius: 20px; }")
                              .arg(palette.color(QPalette::Highlight).name(QColor::HexArgb));
    const QColor color = palette.color(QPalette::HighlightedText);
    for (QToolButton *button : {toTop_, toBottom_})
        button->setStyleSheet(style);
    toTop_->setIcon(material::icon(kToTopIcon, color, 22));
    toBottom_->setIcon(material::icon(kToBottomIcon, color, 22));
}

bool JumpButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_) {
        if (event->type() == QEvent::Resize)
            place();
        // The buttons follow the palette in force, so a theme switch repaints them.
        else if (event->type() == QEvent::PaletteChange)
            applyColours();
    }
    // The events are only observed, and the host still receives them.
    return QObject::eventFilter(watched, event);
}
