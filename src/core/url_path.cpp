/*
 * Encodes path segments and resolves ports for building and comparing addresses.
 */
#include "core/url_path.h"

#include <QUrl>

QString pathSegment(const QString &value)
{
    // A slash is encoded too, so "a/b" stays one segment, "a%2Fb".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    // "." and ".." stay unreserved in percent-encoding but are path steps.
    if (encoded == QLatin1String(".") || encoded == QLatin1String(".."))
        encoded.replace(QLatin1Char('.'), QLatin1String("%2E"));
    return encoded;
}

int effectivePort(const QUrl &url)
{
    // port() returns the written port and falls back to this default.
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}
