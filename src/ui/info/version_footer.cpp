/*
 * Lays out a one-line footer and handles the click on its address. The constructor places the
 * version line and the underlined address at opposite ends; a click runs copyWebsiteAddress(),
 * which fills the clipboard and then reports through the notify callback.
 */
#include "ui/info/version_footer.h"

#include "app/texts/app_localizations.h"
#include "app/texts/site_address.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kTextPx = 12;
}

// The clipboard is kept by reference and must outlive the footer. The texts object is not kept, so
// the notice wording is fetched now.
VersionFooter::VersionFooter(const AppVersionInfo &version, const AppLocalizations &texts, Clipboard &clipboard,
                             Notify notify, QWidget *parent)
    : QWidget(parent), clipboard_(clipboard), notify_(std::move(notify)), copiedText_(texts.websiteCopied())
{
    setObjectName(QStringLiteral("VersionFooter"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 12);
    auto *line = noteLabel(versionLine(texts.appSubtitle(), version), kTextPx, this);
    line->setObjectName(QStringLiteral("VersionLine"));
    line->setWordWrap(false);
    row->addWidget(line);
    row->addStretch(1);
    auto *site = noteLabel(appSiteAddress(), kTextPx, this);
    site->setObjectName(QStringLiteral("WebsiteAddress"));
    site->setWordWrap(false);
    QFont underlined = site->font();
    underlined.setUnderline(true);
    site->setFont(underlined);
    followForeground(site, &AppTheme::primary);
    onClick(site, [this] { copyWebsiteAddress(); });
    row->addWidget(site);
}

QString VersionFooter::versionLine(const QString &appName, const AppVersionInfo &version)
{
    return appName + QStringLiteral(" v") + version.version;
}

void VersionFooter::copyWebsiteAddress()
{
    clipboard_.setText(appSiteAddress());
    // Calling an empty std::function throws, so without a callback the address is copied silently.
    if (notify_)
        notify_(copiedText_);
}
