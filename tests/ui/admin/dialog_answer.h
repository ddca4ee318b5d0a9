#pragma once

#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal dialog named `name` once it is shown, from inside
// its event loop; gives up after ten seconds.
inline void whenDialog(const QString &name, std::function<void(QDialog *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act = std::move(act), tries] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool found = dialog && dialog->objectName() == name && dialog->isVisible();
        if (!found && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (found)
            act(dialog);
    });
    timer->start();
}

// The dialog's confirm ("ConfirmButton") or cancel ("CancelButton") button.
inline void press(QDialog *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// The text of the notice shown last on `page`, empty when there is none.
inline QString shownNotice(QWidget *page)
{
    const QList<MessageBar *> bars = page->findChildren<MessageBar *>();
    for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
        if (!(*it)->isHidden())
            return (*it)->text();
    }
    return {};
}
