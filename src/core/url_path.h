#pragma once

#include <QString>
#include <QUrl>

// Percent-encodes one path segment taken from data (an identifier or a key),
// so that "/", "?", "#" or ".." in it cannot change which resource is named.
QString pathSegment(const QString &value);

// The port of an address, the scheme's default (443 for https, else 80) when
// none is written.
int effectivePort(const QUrl &url);
