/*
 * Carries out an account deletion whose order matters: the server goes first, and local data is
 * touched after it has agreed. deleteAccountAndWipe() sends the request and returns; the rest runs
 * in the reply callback.
 */
#include "ui/profile/account_deletion.h"

#include "core/log.h"
#include "data/store/local_wipe.h"
#include "data/store/store_error.h"
#include "services/auth/auth_provider.h"
#include "services/auth/pending_usage.h"
#include "services/backend/backend_client.h"
#include "ui/widgets/message_bar.h"

#include <QPointer>

namespace {

constexpr int kMessageMs = 4000;

}  // namespace

void deleteAccountAndWipe(QWidget *page, const AccountDeletionServices &services, DeletionLanguage language)
{
    const bool english = language == DeletionLanguage::english;
    // Read before the request, so the queue dropped later belongs to the user who asked, whoever
    // is signed in when the reply arrives.
    const std::optional<QString> userId = services.auth.user() ? std::optional(services.auth.user()->id) : std::nullopt;
    // The context object is the backend, not the page, so closing the page does not cancel the
    // cleanup. The services struct is copied, but its references are not: the objects behind them
    // must live until the reply.
    services.backend.deleteAccount(&services.backend, [page = QPointer<QWidget>(page), services, english,
                                                       userId](const std::optional<QString> &failure) {
        const auto show = [&](const QString &text) {
            if (page)
                MessageBar::show(page, text, kMessageMs, services.clock);
        };
        if (failure) {
            // The fallback reason already says "注销失败…": it is not said twice.
            const QString reason = shownErrorText(*failure);
            const QString prefix = english ? QStringLiteral("Delete failed: ") : QStringLiteral("注销失败：");
            return show(reason.startsWith(QStringLiteral("注销失败")) ? reason : prefix + reason);
        }

        // The account is gone on the server: whatever happens to the local
        // wipe, this installation must not stay signed in to it.
        std::optional<QString> wipeError;
        // A store error is remembered rather than passed on, so the steps below still run and the
        // message can name it.
        try {
            wipeLocalConversations(services.database);
        } catch (const StoreError &error) {
            wipeError = error.message();
            logline::error(QStringLiteral("❌ [AccountDeletion] 本地数据清除失败: ") + error.message());
        }
        if (userId)
            services.pendingUsage.dropUsageQueue(*userId);
        if (wipeError)
            show((english ? QStringLiteral("Account deleted, but local data could not be fully removed: ")
                          : QStringLiteral("账号已注销，但本地数据未能完全清除：")) +
                 *wipeError);
        else
            show(english ? QStringLiteral("Account deleted") : QStringLiteral("账号已注销"));
        services.auth.logout();
        if (services.clearChatState)
            services.clearChatState();
    });
}
