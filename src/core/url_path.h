#pragma once

#include <QString>

// Percent-encodes one path segment taken from data (an identifier or a key),
// so that "/", "?", "#" or ".." in it cannot change which resource is named.
QString pathSegment(const QString &value);
