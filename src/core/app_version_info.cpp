/*
 * Wraps the build's version macros, which must expand to string literals.
 */
#include "core/app_version_info.h"

AppVersionInfo appVersionInfo()
{
    return {QStringLiteral(ORVESSA_VERSION), QStringLiteral(ORVESSA_BUILD_NUMBER)};
}
