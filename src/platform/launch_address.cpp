/*
 * Walks the arguments in order and returns the first that parses strictly as a URL with a scheme.
 */
#include "platform/launch_address.h"

#include <QUrl>

QString launchAddress(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments[i], QUrl::StrictMode);
        // Requiring "://" passes over a path such as C:/file, which parses with the scheme "c".
        if (url.isValid() && !url.scheme().isEmpty() && arguments[i].contains(QLatin1String("://")))
            return arguments[i];
    }
    return {};
}
