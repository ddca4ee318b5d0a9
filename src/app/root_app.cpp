#include "app/root_app.h"

#include "app/app_services.h"
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "core/app_flavor.h"
#include "ui/chat/home_screen.h"
#include "ui/info/settings_drawer.h"

#include <QApplication>
#include <QScreen>

RootApp::RootApp(AppServices &services, HomeStartupActions &actions, const AppLocale &locale, QObject *parent)
    : QObject(parent), services_(services),
      auth_(services.backend, services.tokens, services.modelConfig, services.currentUser, services.clock),
      adminData_(services.backend), skyReport_(services.backend)
{
    new LocalizationScope(AppLocalizations::delegate.load(locale), &window_);
    window_.setWindowTitle(appDisplayName());
    // 1200 × 800, but never larger than the screen it opens on.
    const QSize available = window_.screen() ? window_.screen()->availableSize() : QSize(1200, 800);
    window_.resize(QSize(1200, 800).boundedTo(available * 0.9));
    applyTheme();
    connect(&services_.themeMode, &ThemeModeSettings::changed, this, &RootApp::applyTheme);

    home_ = new HomeScreen(
        HomeScreen::Dependencies{
            auth_,
            services_.events,
            actions,
            services_.clock,
            {},
            [this](QWidget *home) { openSettings(home); },
        },
        &window_);
    window_.setCentralWidget(home_);
}

RootApp::~RootApp() = default;

void RootApp::show()
{
    window_.show();
}

void RootApp::applyTheme()
{
    const AppTheme theme = themeFor(services_.themeMode.isDark());
    QApplication::setPalette(theme.palette());
    QApplication::setFont(theme.font);
}

void RootApp::openSettings(QWidget *home)
{
    auto *drawer = new SettingsDrawer(SettingsDrawer::Dependencies{auth_, services_.themeMode, {}, {}, {}}, home);
    drawer->setAttribute(Qt::WA_DeleteOnClose);
    drawer->open();
}
