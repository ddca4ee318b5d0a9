#pragma once

#include <QString>

// Addresses named by the website texts; both are build configuration values.
QString makerSiteAddress();
QString appSiteAddress();

// The contact values the information pages show and copy; build
// configuration values too.
QString groupOwnerWeChatId();
QString courseOrganiserWeChatId();
QString icpRecordNumber();
QString icpLookupAddress();
