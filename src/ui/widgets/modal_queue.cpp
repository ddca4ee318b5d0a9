#include "ui/widgets/modal_queue.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

void whenNoModalOpen(QWidget *context, std::function<void()> show)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        show();
        return;
    }
    // Once the modal window is closed or gone, look again on the next turn:
    // another may have taken its place. Whichever signal comes first counts.
    auto pending = std::make_shared<std::function<void()>>(std::move(show));
    const QPointer<QWidget> guard(context);
    const auto retry = [guard, pending] {
        if (!*pending || !guard)
            return;
        QTimer::singleShot(0, guard, [guard, show = std::exchange(*pending, {})] {
            if (guard)
                whenNoModalOpen(guard, show);
        });
    };
    QObject::connect(modal, &QObject::destroyed, context, retry);
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        QObject::connect(dialog, &QDialog::finished, context, retry);
}
