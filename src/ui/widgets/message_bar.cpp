/*
 * Shows one notice at a time as a child laid over the bottom of a page. Showing a notice deletes
 * the old bar, builds and places the new one, and sets a timer to remove it. An event filter on
 * the page places the bar again when the page changes size.
 */
#include "ui/widgets/message_bar.h"

#include "core/clock.h"
#include "ui/widgets/live_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMargin = 16;

}  // namespace

MessageBar::MessageBar(QWidget *page) : QFrame(page), label_(new QLabel(this))
{
    setObjectName(QStringLiteral("MessageBar"));
    setAutoFillBackground(true);
    // Inverse colours, as a notice over the page.
    followTheme(this, [this](const AppTheme &theme) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, theme.onSurface);
        pal.setColor(QPalette::WindowText, theme.surface);
        setPalette(pal);
    });
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(label_);
    // Being no part of the page's layout, the bar has to watch for resizes itself. Qt drops the
    // filter when the bar is destroyed.
    page->installEventFilter(this);
}

QString MessageBar::text() const
{
    return label_->text();
}

MessageBar *MessageBar::show(QWidget *page, const QString &text, int durationMs, Clock &clock, const QString &action)
{
    // Old bars are deleted at once, not later, so two never overlap. The search returns a list of
    // its own, which deleting the children does not disturb.
    for (MessageBar *old : page->findChildren<MessageBar *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    auto *bar = new MessageBar(page);
    bar->label_->setText(text);
    if (!action.isEmpty()) {
        auto *dismiss = new QPushButton(action, bar);
        dismiss->setObjectName(QStringLiteral("messageAction"));
        dismiss->setFlat(true);
        dismiss->setCursor(Qt::PointingHandCursor);
        followTheme(dismiss, [dismiss](const AppTheme &theme) {
            dismiss->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; "
                                                  "padding: 2px 8px; }")
                                       .arg(theme.primaryContainer.name()));
        });
        // Deletion waits for the event loop, because the button sending the signal is a child of
        // the bar. The timer may ask for it as well; a repeated deleteLater does no harm.
        connect(dismiss, &QPushButton::clicked, bar, &QObject::deleteLater);
        static_cast<QHBoxLayout *>(bar->layout())->addWidget(dismiss);
    }
    bar->place();
    // The static show of this class hides the inherited one, hence the qualified call.
    bar->QFrame::show();
    bar->raise();
    clock.singleShot(durationMs, bar, [bar] { bar->deleteLater(); });
    return bar;
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

// On a page of 400 by 600, the width is 400 - 32 = 368; a height of 44 then puts the top at 600 -
// 44 - 16 = 540. A page narrower than both margins gives width 0. The size hint serves when no
// height for the width is reported.
void MessageBar::place()
{
    const QWidget *page = parentWidget();
    const int width = qMax(0, page->width() - 2 * kMargin);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(kMargin, page->height() - height - kMargin, width, height);
}

// Removes one prefix only, and only at the very start, matching case.
QString shownErrorText(QString text)
{
    const QString prefix = QStringLiteral("Exception: ");
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    return text;
}
