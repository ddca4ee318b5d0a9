#pragma once

#include <QString>

// The application server's base address of the market variant: the build's
// configured address unless the environment variable ORVESSA_SERVER_URL is set.
// No trailing slash.
QString serverBaseUrl();
