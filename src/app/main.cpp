/*
 * Starts the process: time zone and flavor first, then the application object and its names, then
 * the services, and last the root object and the event loop.
 */
#include "app/app_services.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "core/app_flavor.h"
#include "platform/local_time_zone.h"
#include "services/backend/server_address.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    pinLocalTimeZone();
    setAppFlavor(AppFlavor::cn);

    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{message}"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVESSA_VERSION));
    QCoreApplication::setApplicationName(appDisplayName());
    QCoreApplication::setOrganizationName(appDisplayName());

    AppServices services(serverBaseUrl(), std::make_unique<PreferenceStore>(),
                         std::make_unique<KeychainSecretStore>(appDisplayName()), ChatDatabase::defaultDirectory());
    // Declared after the services, so it is destroyed before them when the event loop has ended.
    const auto root = runStartup(services, AppLocale(appLanguageCode()), QCoreApplication::arguments());
    return app.exec();
}
