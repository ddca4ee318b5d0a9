#include "app/root_app.h"

#include "app/app_services.h"
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "assistant/sync_after_restore.h"
#include "core/app_flavor.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/message_item_view.h"
#include "ui/chat/welcome_view.h"
#include "ui/daily/lunar_mansion_backdrop.h"
#include "ui/info/settings_drawer.h"
#include "ui/profile/account_deletion.h"
#include "ui/profile/chart_settings_page.h"
#include "ui/profile/login_screen.h"
#include "ui/profile/profile_edit_screen.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/url_opener.h"

#include <QApplication>
#include <QScreen>
#include <QToolButton>

namespace {
constexpr int kSignOutSyncLimitMs = 3000;
}

RootApp::RootApp(AppServices &services, const AppLocale &locale, const QStringList &arguments, QObject *parent)
    : QObject(parent), services_(services),
      auth_(services.backend, services.tokens, services.modelConfig, services.currentUser, services.clock),
      chat_(services.agent, services.database, services.sync, services.backend, services.clock),
      autoTitle_(services.transport, services.clock, services.backend, services.modelConfig, chat_,
                 [&agent = services.agent] { return agent.lastTurnToolNames(); }),
      adminData_(services.backend),
      skyReport_(services.dailySky),
      actions_(services, skyReport_, arguments,
               [this](QWidget *home, const QString &code) { openLogin(home, code); })
{
    startSyncAfterRestore(auth_, services.sync);
    chat_.setAutoTitle([this](const QString &sessionId, const QString &question, const QString &answer) {
        autoTitle_.generateAutoTitle(sessionId, question, answer);
    });
    chat_.setComposerServices(ChatProvider::ComposerServices{
        services_.events,
        services_.wakeLock,
        [this] { return auth_.user() && auth_.user()->role == UserRole::admin; },
    });
    new LocalizationScope(AppLocalizations::delegate.load(locale), &window_);
    window_.setWindowTitle(appDisplayName());
    // 1200 × 800, but never larger than the screen it opens on.
    const QSize available = window_.screen() ? window_.screen()->availableSize() : QSize(1200, 800);
    window_.resize(QSize(1200, 800).boundedTo(available * 0.9));
    applyTheme();
    connect(&services_.themeMode, &ThemeModeSettings::changed, this, &RootApp::applyTheme);

    pages_ = new PageStack(&window_);
    home_ = new HomeScreen(
        HomeScreen::Dependencies{
            auth_,
            services_.events,
            actions_,
            services_.clock,
            services_.dailySky,
            services_.lifecycle,
            [this] { chat_.initialize(); },
            [this](QWidget *home) { openSettings(home); },
        },
        pages_);
    pages_->addWidget(home_);
    window_.setCentralWidget(pages_);

    auto *chatScreen = new ChatScreen(
        ChatScreen::Dependencies{
            auth_,
            chat_,
            services_.backend,
            services_.events,
            services_.clock,
            clipboard_,
            chatHooks(),
            chatMessageViews(auth_, services_.clock),
        },
        home_);
    home_->setTopBarControls(QList<QWidget *>{chatScreen->menuButton()},
                             QList<QWidget *>{chatScreen->sidebarToggle()},
                             QList<QWidget *>{chatScreen->newChatButton()});
    home_->setChatArea(chatScreen);

    auto *backdrop = new LunarMansionBackdrop(services_.dailySky, home_->localDay());
    chatScreen->welcome()->setBackdrop(backdrop);
    connect(home_, &HomeScreen::localDayChanged, backdrop, &LunarMansionBackdrop::setDate);
}

ChatHooks RootApp::chatHooks()
{
    return ChatHooks{
        [this] { return chat_.isSending(); },
        [this](const std::optional<QString> &title) { chat_.startNewChat(title); },
        [this](const QString &id, std::function<void()> opened) { chat_.openSession(id, std::move(opened)); },
        [this](const QString &id) { chat_.deleteSession(id); },
        [this](const QString &text) { chat_.sendFromComposer(text); },
        [this] { chat_.retryLastTurn(); },
        [this] { openLogin(home_, QString()); },
        [] {},
    };
}

RootApp::~RootApp() = default;

void RootApp::show()
{
    window_.show();
}

void RootApp::signOut()
{
    chat_.syncBeforeSignOut(kSignOutSyncLimitMs, [this] { auth_.logout([this] { chat_.clearChatState(); }); });
}

void RootApp::applyTheme()
{
    const AppTheme theme = themeFor(services_.themeMode.isDark());
    const QPalette palette = theme.palette();
    QApplication::setPalette(palette);
    // Windows already open do not always re-read the application palette;
    // each is given the new one, and its widgets follow it.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setPalette(palette);
    QApplication::setFont(theme.font);
}

void RootApp::openSettings(QWidget *home)
{
    auto *drawer = new SettingsDrawer(
        SettingsDrawer::Dependencies{
            auth_,
            services_.themeMode,
            [this] { signOut(); },
            [this](QWidget *page) { deleteAccount(page); },
            {},
            [this] { openProfileEditor(); },
            [this] { openChartSettings(); },
            [this, home] { actions_.checkForUpdateManually(home); },
        },
        home);
    drawer->setAttribute(Qt::WA_DeleteOnClose);
    drawer->open();
}

void RootApp::openProfileEditor()
{
    const AppLocalizations &texts = textsOf(&window_);
    pages_->push(new ProfileEditScreen({auth_, services_.backend, services_.events, services_.clock, texts}));
}

void RootApp::openChartSettings()
{
    pages_->push(new ChartSettingsPage(services_.agent, services_.clock, textsOf(&window_)));
}

void RootApp::openLogin(QWidget *home, const QString &invitationCode)
{
    auto *login = new LoginScreen(
        LoginScreenServices{
            auth_,
            services_.deviceIds,
            services_.clock,
            services_.serverAddress,
            openInBrowser,
            [this] { return actions_.readReferralCode(); },
            [this] {
                if (const auto &user = auth_.user())
                    chat_.resetForNewLogin(user->id);
            },
        },
        invitationCode.isEmpty() ? std::nullopt : std::optional<QString>(invitationCode), home);
    login->setWindowFlag(Qt::Window);
    login->setWindowModality(Qt::WindowModal);
    login->setWindowTitle(appDisplayName());
    // A page of its own over the main window, tall enough for the whole form.
    login->resize(QSize(480, 760).boundedTo(window_.size()));
    login->move(window_.geometry().center() - login->rect().center());
    login->show();
}

void RootApp::deleteAccount(QWidget *page)
{
    deleteAccountAndWipe(page,
                         AccountDeletionServices{auth_, services_.backend, services_.database, services_.pendingUsage,
                                                 services_.clock, [this] { chat_.clearChatState(); }},
                         DeletionLanguage::chinese);
}
