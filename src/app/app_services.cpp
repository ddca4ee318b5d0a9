/*
 * Fills in the members that need constructor arguments; the others use their default initialisers,
 * and the header's declaration order decides when each is built.
 */
#include "app/app_services.h"

AppServices::AppServices(const QString &serverBaseUrl, std::unique_ptr<PreferenceStore> preferenceStore,
                         std::unique_ptr<SecretStore> secretStore, const QString &dataDirectory)
    : preferences(std::move(preferenceStore)), serverAddress(serverBaseUrl),
      backend(transport, *preferences, serverBaseUrl), secrets(std::move(secretStore)),
      database(clock, dataDirectory), dailySky(backend, transport, clock, dataDirectory)
{
}
