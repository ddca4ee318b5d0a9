/*
 * Builds the main window and connects its parts. The constructor joins the account, chat, title
 * and start-up objects to the shared services, then lays the home screen at the bottom of a page
 * stack and puts the chat screen, backdrop and daily fortune card into it. Pages reach one another
 * through callbacks that come back to this object, which pushes the next page or opens a window.
 * Those callbacks read the account and page pointers when they run, so they follow later changes,
 * but they must not run before the constructor has set the pointers.
 */
#include "app/root_app.h"

#include "app/app_services.h"
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "assistant/sync_after_restore.h"
#include "core/app_flavor.h"
#include "core/app_version_info.h"
#include "ui/admin/admin_console_page.h"
#include "ui/chat/chat_screen.h"
#include "ui/chat/daily_sky_entry.h"
#include "ui/chat/home_screen.h"
#include "ui/chat/message_item_view.h"
#include "ui/chat/welcome_view.h"
#include "ui/daily/daily_fortune_page.h"
#include "ui/daily/daily_sky_card.h"
#include "ui/daily/lunar_mansion_backdrop.h"
#include "ui/daily/sky_report_page.h"
#include "ui/info/account_sheet.h"
#include "ui/info/community_page.h"
#include "ui/info/help_page.h"
#include "ui/info/official_account_page.h"
#include "ui/profile/account_deletion.h"
#include "ui/profile/chart_settings_page.h"
#include "ui/profile/login_screen.h"
#include "ui/profile/profile_edit_screen.h"
#include "ui/widgets/message_bar.h"
#include "ui/referral/referral_page.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/url_opener.h"

#include <QApplication>
#include <QScreen>
#include <QToolButton>

namespace {
constexpr int kSignOutSyncLimitMs = 3000;
constexpr int kMessageMs = 4000;
}

RootApp::RootApp(AppServices &services, const AppLocale &locale, const QStringList &arguments, QObject *parent)
    : QObject(parent), services_(services),
      auth_(services.backend, services.tokens, services.modelConfig, services.currentUser, services.clock),
      chat_(services.agent, services.database, services.sync, services.backend, services.clock),
      autoTitle_(services.transport, services.clock, services.backend, services.modelConfig, chat_,
                 [&agent = services.agent] { return agent.lastTurnToolNames(); }),
      admin_(services.backend),
      skyReport_(services.dailySky),
      actions_(services, skyReport_, arguments,
               [this](QWidget *home, const QString &code) { openLogin(home, code); })
{
    startSyncAfterRestore(auth_, services.sync);
    // The title generator takes the chat in its own constructor, so the way back from the chat to
    // the generator can be set only now, once both exist.
    chat_.setAutoTitle([this](const QString &sessionId, const QString &question, const QString &answer) {
        autoTitle_.generateAutoTitle(sessionId, question, answer);
    });
    // Whether the user is an admin is passed as a question, not a value, so a later sign-in or
    // role change counts at once. With nobody signed in the answer is no.
    chat_.setComposerServices(ChatProvider::ComposerServices{
        services_.events,
        services_.wakeLock,
        [this] { return auth_.user() && auth_.user()->role == UserRole::admin; },
    });
    // Must come before the code that asks for the window's texts, such as the daily fortune set-up
    // further down.
    new LocalizationScope(AppLocalizations::delegate.load(locale), &window_);
    window_.setWindowTitle(appDisplayName());
    // 1200 × 800, but never larger than the screen it opens on.
    const QSize available = window_.screen() ? window_.screen()->availableSize() : QSize(1200, 800);
    // Width and height are limited separately, to nine tenths of the free area. With 1366 × 728
    // free the limit is 1229 × 655, so the window opens at 1200 × 655; with 1920 × 1080 free it
    // keeps 1200 × 800.
    window_.resize(QSize(1200, 800).boundedTo(available * 0.9));
    // Called once by hand, because the signal connected next reports only later changes.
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
            [this](QWidget *home) { openAccountSheet(home); },
        },
        pages_);
    // The home screen is added directly, not pushed, as the page on which the others are stacked.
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
    // The buttons are made by the chat screen but shown in the home screen's top bar, so the chat
    // screen has to exist first.
    home_->setTopBarControls(QList<QWidget *>{chatScreen->menuButton()},
                             QList<QWidget *>{chatScreen->sidebarToggle(), chatScreen->homeButton()},
                             QList<QWidget *>{chatScreen->newChatButton()});
    home_->setChatArea(chatScreen);

    // The backdrop starts with the home screen's current day and then follows its day signal, so a
    // window left open overnight moves on to the new day's picture.
    auto *backdrop = new LunarMansionBackdrop(services_.dailySky, home_->localDay());
    chatScreen->welcome()->setBackdrop(backdrop);
    connect(home_, &HomeScreen::localDayChanged, backdrop, &LunarMansionBackdrop::setDate);
    setUpDailyFortune(*chatScreen);
}

// Sets up the daily fortune on both sides: the entry object, which opens the pages, and the card
// on the welcome view, which shows the state. It needs the home screen, the page stack and the
// welcome view to exist already.
void RootApp::setUpDailyFortune(ChatScreen &chatScreen)
{
    const AppLocalizations &texts = textsOf(&window_);
    // Wraps a result callback in a function with the signature the page stack calls when a page
    // closes; the result is passed through unchanged.
    const auto adapt = [](DailySkyPages::Result done) {
        return [done = std::move(done)](const std::optional<QString> &result) { done(result); };
    };
    dailySky_ = new DailySkyEntry(
        DailySkyEntry::Services{
            chat_,
            services_.events,
            services_.wakeLock,
            skyReport_,
            [this] { return auth_.user() && auth_.user()->role == UserRole::admin; },
            texts.dailyFortuneDiscussion(),
            texts.replyStillRunning(),
            [this] { return home_->fortuneOfTheDay(); },
            [this] { home_->retryFortune(); },
            [this] { return pages_->currentWidget() == home_; },
        },
        DailySkyPages{
            [this, adapt](const DailyFortuneReport &report, DailySkyPages::Result done) {
                pages_->push(new DailyFortunePage(report, pages_), adapt(std::move(done)));
            },
            [this, adapt](DailySkyPages::Result done) {
                pages_->push(new SkyReportPage(skyReport_, auth_, pages_), adapt(std::move(done)));
            },
            [this](std::function<void()> closed) {
                // The editor's result is ignored: the callback runs however the page was closed.
                pages_->push(new ProfileEditScreen(
                                 {auth_, services_.backend, services_.events, services_.clock, textsOf(&window_)}),
                             [closed = std::move(closed)](const std::optional<QString> &) { closed(); });
            },
            [this](const QString &text) { MessageBar::show(home_, text, 4000, services_.clock); },
        },
        home_);

    // The first action starts or fetches the day's fortune and drops the return value, since the
    // card gets its future through the signal connected below. The other actions go through the
    // entry object or the home screen.
    auto *card = new DailySkyCard(DailySkyCard::Actions{
        [this] { (void)home_->fortuneOfTheDay(); },
        [this] { dailySky_->openProfileEditor(); },
        [this] { home_->retryFortune(); },
        [this](const DailyFortuneReport &report) { dailySky_->showDailyFortunePage(report); },
    });
    chatScreen.welcome()->setDailyCard(card);
    connect(home_, &HomeScreen::fortuneFutureChanged, card, [this, card] { card->follow(home_->fortuneFuture()); });
    // Picks up a future that was set before the connection was made, which the signal would not
    // report again.
    card->follow(home_->fortuneFuture());
    // The fortune belongs to the account: another account asks anew.
    connect(&auth_, &AuthProvider::changed, home_, [this, shownFor = std::make_shared<QString>()] {
        const QString id = auth_.user() ? auth_.user()->id : QString();
        // Signing out gives an empty id and leaves the remembered one alone, so the same account
        // signing in again keeps its fortune. The remembered id sits behind a shared pointer
        // because it has to last from one call to the next.
        if (id.isEmpty() || id == *shownFor)
            return;
        // Must be read before the new id is stored. For the sequence A, signed out, A, B: the
        // first A is only remembered, the sign-out and the second A return early, and B counts as
        // another account.
        const bool otherAccount = !shownFor->isEmpty();
        *shownFor = id;
        // Without a future nothing has been asked for yet, so there is nothing to ask again.
        if (otherAccount && home_->fortuneFuture())
            home_->retryFortune();
    });
}

// The chat screen's way back to the chat and the page stack. The members are positional, so their
// order here must match the struct's.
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
        [this] { openHelp(); },
        [this] { chat_.clearCurrentConversation(); },
    };
}

RootApp::~RootApp() = default;

void RootApp::show()
{
    window_.show();
}

// The steps are nested so that they run in order: the chats are synced, for which 3000 ms is the
// limit, then the account is logged out, and the chat state is cleared when the logout calls back.
// Clearing earlier would empty the chat while the account is still signed in.
void RootApp::signOut()
{
    chat_.syncBeforeSignOut(kSignOutSyncLimitMs, [this] { auth_.logout([this] { chat_.clearChatState(); }); });
}

// Reads the current mode afresh on each call, so it serves both the first set-up and later theme
// changes.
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

// Opens the account sheet with its services and actions. The actions are matched by position, and
// many have the same shape, so a swapped pair would still compile and open the wrong page.
void RootApp::openAccountSheet(QWidget *home)
{
    AccountSheet::open(home,
                       AccountSheetServices{auth_, services_.themeMode, services_.clock, clipboard_, openInBrowser,
                                            appVersionInfo()},
                       AccountSheetActions{
                           [this] { openHelp(); },
                           [this] { openAdminConsole(); },
                           [this] { dailySky_->openDailyFortune(); },
                           [this, home] { actions_.checkForUpdateManually(home); },
                           [this] { openProfileEditor(); },
                           [this] { openChartSettings(); },
                           [this] { openReferralPage(); },
                           [this] { pages_->push(new CommunityPage(services_.clock, clipboard_)); },
                           [this] { pages_->push(new OfficialAccountPage(services_.clock, clipboard_)); },
                           [this, home] { deleteAccount(home); },
                           [this] { signOut(); },
                       });
}

// Goes through the daily fortune entry, so the account sheet and the fortune card open the editor
// by the same path.
void RootApp::openProfileEditor()
{
    dailySky_->openProfileEditor();
}

void RootApp::openHelp()
{
    pages_->push(new HelpPage({services_.backend, services_.clock, clipboard_, openInBrowser, textsOf(&window_)}));
}

void RootApp::openChartSettings()
{
    pages_->push(new ChartSettingsPage(services_.agent, services_.clock, textsOf(&window_)));
}

// Asks for the account again before deciding, so the check uses the role as it stands after the
// refresh and not the one known when the sheet was opened.
void RootApp::openAdminConsole()
{
    auth_.refreshUser([this] {
        const AppLocalizations &texts = textsOf(&window_);
        const std::optional<AuthUser> &user = auth_.user();
        // No user and a user without the admin role are treated alike: a short message and no
        // console.
        if (!user || user->role != UserRole::admin) {
            MessageBar::show(&window_, texts.noAdminAccess(), kMessageMs, services_.clock);
            return;
        }
        auto *console = new AdminConsolePage({admin_, services_.clock, texts,
                                              [this] { return auth_.user() ? auth_.user()->id : QString(); },
                                              services_.backend});
        // Signing out or losing the role closes the console at once.
        connect(&auth_, &AuthProvider::changed, console, [this, console] {
            if (!auth_.user() || auth_.user()->role != UserRole::admin)
                console->close();
        });
        // Pushed after the connection above is in place, so a role lost while the console is
        // showing is noticed.
        pages_->push(console);
    });
}

void RootApp::openReferralPage()
{
    pages_->push(new ReferralPage(services_.backend, services_.clock, clipboard_, textsOf(&window_)));
}

// Opens the login form as a window over the main one. An empty invitation code is passed on as no
// code at all, so the form can tell the two apart.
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
                // The chat is reset for the account that is now signed in; without a user there is
                // no id to reset it for, and nothing happens.
                if (const auto &user = auth_.user())
                    chat_.resetForNewLogin(user->id);
            },
        },
        invitationCode.isEmpty() ? std::nullopt : std::optional<QString>(invitationCode), home);
    // The form has a parent, so without this flag it would be drawn inside the home screen instead
    // of as a window of its own.
    login->setWindowFlag(Qt::Window);
    login->setWindowModality(Qt::WindowModal);
    login->setWindowTitle(appDisplayName());
    // A page of its own over the main window, tall enough for the whole form.
    login->resize(QSize(480, 760).boundedTo(window_.size()));
    // Needs the size set just above, as it subtracts half of it from the main window's centre.
    // With that window at (100, 100) and 1200 × 800, the centre is (699, 499); a 480 × 760 form
    // has its own at (239, 379) and lands at (460, 120).
    login->move(window_.geometry().center() - login->rect().center());
    login->show();
}

// Hands over the stores to be wiped and the same chat clearing that sign-out uses. Unlike
// sign-out, it starts no chat sync here beforehand.
void RootApp::deleteAccount(QWidget *page)
{
    deleteAccountAndWipe(page,
                         AccountDeletionServices{auth_, services_.backend, services_.database, services_.pendingUsage,
                                                 services_.clock, [this] { chat_.clearChatState(); }},
                         DeletionLanguage::chinese);
}
