#include "app/app_services.h"

AppServices::AppServices(const QString &serverBaseUrl, std::unique_ptr<PreferenceStore> preferenceStore,
                         std::unique_ptr<SecretStore> secretStore)
    : preferences(std::move(preferenceStore)), backend(transport, *preferences, serverBaseUrl),
      secrets(std::move(secretStore))
{
}
