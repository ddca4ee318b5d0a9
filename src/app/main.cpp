#include "app/app_services.h"
#include "app/app_startup_actions.h"
#include "app/root_app.h"
#include "app/startup.h"
#include "core/app_flavor.h"
#include "services/backend/server_address.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    setAppFlavor(AppFlavor::cn);

    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVESSA_VERSION));
    QCoreApplication::setApplicationName(appDisplayName());
    QCoreApplication::setOrganizationName(appDisplayName());

    AppServices services(serverBaseUrl(), std::make_unique<PreferenceStore>(),
                         std::make_unique<KeychainSecretStore>(appDisplayName()));
    AppStartupActions actions{services};
    const auto root = runStartup(services, actions, AppLocale(appLanguageCode()));
    return app.exec();
}
