#pragma once

#include "core/app_version_info.h"

#include <QWidget>

#include <functional>

class AppLocalizations;
class Clipboard;

// The account sheet's last row: the application name with the installed
// version on the left, the website address on the right; a click on the
// address copies it.
class VersionFooter : public QWidget
{
    Q_OBJECT
public:
    using Notify = std::function<void(const QString &text)>;

    VersionFooter(const AppVersionInfo &version, const AppLocalizations &texts, Clipboard &clipboard, Notify notify,
                  QWidget *parent);

    // "<name> v<version>": an unreadable (empty) version leaves the bare "v".
    static QString versionLine(const QString &appName, const AppVersionInfo &version);

    // The address to the clipboard, then the copied notice.
    void copyWebsiteAddress();

private:
    Clipboard &clipboard_;
    Notify notify_;
    QString copiedText_;
};
