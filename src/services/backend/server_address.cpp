/*
 * Takes the server address from the environment, or from the build when that variable is unset or
 * empty, and strips trailing slashes.
 */
#include "services/backend/server_address.h"

#include "core/app_flavor.h"

QString serverBaseUrl()
{
    QString url = qEnvironmentVariable("ORVESSA_SERVER_URL");
    if (url.isEmpty()) {
        switch (appFlavor()) {
        case AppFlavor::cn:
            url = QStringLiteral(ORVESSA_DEFAULT_SERVER_URL);
            break;
        }
    }
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
