/*
 * Runs one asynchronous update check and turns its result into a dialog, a short notice or
 * nothing. The callback owns what it needs, because this function has usually returned by the time
 * the answer arrives.
 */
#include "ui/update/update_check.h"

#include "app/texts/localization_scope.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/modal_queue.h"
#include "update/update_service.h"

#include <QPointer>

#include <memory>

namespace {
constexpr int noticeMs = 4000;
}

void runUpdateCheck(QWidget *home, bool manual, UpdateDialogServices services)
{
    auto service = std::make_shared<UpdateService>(services.transport, services.serverAddress);
    QPointer<QWidget> screen = home;
    // The captured pointer keeps the service alive until the callback is released. The services
    // are copied too, but their references must outlive the check.
    service->checkForUpdate(home, [service, screen, manual, services](UpdateCheckResult result) {
        if (!screen)
            return;
        if (result.update) {
            // The AI notice of the first start, or any other modal dialog, is
            // closed first.
            whenNoModalOpen(screen, [screen, update = *result.update, services] {
                (void)showUpdateDialog(screen, update, services);
            });
            return;
        }
        // An automatic check stays silent about failures and about being up to date.
        if (!manual)
            return;
        const AppLocalizations &texts = textsOf(screen);
        MessageBar::show(screen, result.failed ? texts.updateFailed() : texts.alreadyLatestVersion(), noticeMs,
                         services.clock);
    });
}
