/*
 * Hands http and https addresses to the desktop's browser; an address with another scheme, or
 * none, is logged and dropped.
 */
#include "ui/widgets/url_opener.h"

#include "core/log.h"

#include <QDesktopServices>

void openInBrowser(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        logline::warn(QStringLiteral("⚠️ [UrlOpener] 拒绝打开非 http(s) 地址: ") + url.toDisplayString());
        return;
    }
    QDesktopServices::openUrl(url);
}
