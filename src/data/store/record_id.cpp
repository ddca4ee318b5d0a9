/*
 * Makes record identifiers from Qt's random UUIDs, 36 characters without braces.
 */
#include "data/store/record_id.h"

#include <QUuid>

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
