/*
 * Pairs one holdStart() with one releaseStart() around a running restore, and does nothing when
 * none is running.
 */
#include "assistant/sync_after_restore.h"

#include "data/store/chat_sync_service.h"
#include "services/auth/auth_provider.h"

#include <memory>

void startSyncAfterRestore(AuthProvider &auth, ChatSyncService &sync)
{
    if (!auth.isRestoring())
        return;
    sync.holdStart();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&auth, &AuthProvider::changed, &sync, [&auth, &sync, connection] {
        if (auth.isRestoring())
            return;
        // Disconnecting first keeps later changes from releasing again.
        QObject::disconnect(*connection);
        sync.releaseStart();
    });
}
