#pragma once

#include <QString>

// The installed version and build number, as the build recorded them.
struct AppVersionInfo
{
    QString version;
    QString buildNumber;
};

AppVersionInfo appVersionInfo();
