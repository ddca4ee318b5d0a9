/*
 * Returns values fixed at compile time. Each macro must expand to a string literal, because
 * QStringLiteral builds its data during compilation; changing a value means rebuilding.
 */
#include "app/texts/site_address.h"

QString makerSiteAddress()
{
    return QStringLiteral(ORVESSA_MAKER_SITE_URL);
}

QString appSiteAddress()
{
    return QStringLiteral(ORVESSA_APP_SITE_URL);
}

QString groupOwnerWeChatId()
{
    return QStringLiteral(ORVESSA_GROUP_OWNER_WECHAT);
}

QString courseOrganiserWeChatId()
{
    return QStringLiteral(ORVESSA_COURSE_WECHAT);
}

QString icpRecordNumber()
{
    return QStringLiteral(ORVESSA_ICP_NUMBER);
}

QString icpLookupAddress()
{
    return QStringLiteral(ORVESSA_ICP_LOOKUP_URL);
}
