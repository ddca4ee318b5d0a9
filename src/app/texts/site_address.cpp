#include "app/texts/site_address.h"

QString makerSiteAddress()
{
    return QStringLiteral(ORVESSA_MAKER_SITE_URL);
}

QString appSiteAddress()
{
    return QStringLiteral(ORVESSA_APP_SITE_URL);
}
