#pragma once

#include "core/app_version_info.h"
#include "core/http_transport.h"
#include "services/backend/http_client.h"
#include "update/update_info.h"

#include <functional>
#include <optional>

// Asks the application server whether a newer installer exists. It has its
// own client without the token interceptor, so the question carries no token.
class UpdateService
{
public:
    // serverAddress: the server's origin, without "/api/v1".
    UpdateService(HttpTransport &transport, const QString &serverAddress, AppVersionInfo installed = appVersionInfo());

    // Hands over the offer, none (also for an offer not above the installed
    // version), or a failure. Logs nothing.
    void checkForUpdate(QObject *context, std::function<void(UpdateCheckResult)> done);

private:
    HttpClient client_;
    AppVersionInfo installed_;
};

// "windows" on Windows, "linux" elsewhere, so that a build is only offered an
// installer for its own system.
QString updatePlatform();
