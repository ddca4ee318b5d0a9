#pragma once

#include <QString>

// Addresses named by the website texts; both are build configuration values.
QString makerSiteAddress();
QString appSiteAddress();
