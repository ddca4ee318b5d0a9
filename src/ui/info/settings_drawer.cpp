/*
 * Builds a modal menu whose entries depend on the signed-in user and on which callbacks were
 * supplied. The user is examined while the constructor runs, so an open drawer does not gain or
 * lose entries when the account changes. Page entries close the drawer and then run their
 * callback; the theme choice leaves it open. Account deletion and sign-out ask first, and close
 * the drawer only after a confirmation.
 */
#include "ui/info/settings_drawer.h"

#include "app/texts/localization_scope.h"
#include "app/theme/theme_mode.h"
#include "core/app_flavor.h"
#include "services/auth/auth_provider.h"
#include "ui/info/delete_account_dialog.h"
#include "ui/info/theme_mode_dialog.h"
#include "ui/widgets/material_icons.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Icon and text take the same role, so an entry has one colour; the expanding width makes the
// entry fill the drawer's row.
QToolButton *entry(QWidget *parent, char32_t icon, const QString &text, ThemeRole color)
{
    auto *button = new QToolButton(parent);
    button->setIcon(material::icon(icon, color));
    button->setIconSize(QSize(20, 20));
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    followForeground(button, color);
    return button;
}

}  // namespace

SettingsDrawer::SettingsDrawer(Dependencies deps, QWidget *parent) : QDialog(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("SettingsDrawer"));
    const AppLocalizations &texts = textsOf(parent);
    setWindowTitle(appDisplayName());
    setModal(true);
    const ThemeRole text = &AppTheme::onSurface;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    // With nobody signed in, the name and email lines are left out. The name falls back to the
    // username when there is no display name, and a missing email leaves an empty label.
    if (const auto &user = deps_.auth.user()) {
        auto *name = new QLabel(user->displayName.value_or(user->username), this);
        // User-supplied text could look like markup; plain format shows it literally.
        name->setTextFormat(Qt::PlainText);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        layout->addWidget(name);
        auto *email = new QLabel(user->email.value_or(QString()), this);
        email->setTextFormat(Qt::PlainText);
        email->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(email);
    }

    auto *theme = entry(this, 0xE3A9, texts.theme(), text);
    connect(theme, &QToolButton::clicked, this, &SettingsDrawer::chooseTheme);
    layout->addWidget(theme);
    addPageEntry(layout, "ProfileEntry", material::person, texts.profile(), deps_.openProfileEditor);
    // Chart settings and the daily fortune need a user, and a guest counts as one here; only the
    // referral entry below also excludes guests.
    if (deps_.auth.user())
        addPageEntry(layout, "ChartSettingsEntry", material::tune, texts.chartSettings(), deps_.openChartSettings);
    if (deps_.auth.user())
        addPageEntry(layout, "DailyFortuneEntry", material::sparkles, QStringLiteral("我的每日天象运势"),
                     deps_.openDailyFortune);
    addPageEntry(layout, "HelpEntry", 0xE30B, texts.help(), deps_.openHelp);
    addPageEntry(layout, "CommunityEntry", material::group, QStringLiteral("加入社群"), deps_.openCommunity);
    addPageEntry(layout, "OfficialAccountEntry", material::campaign, QStringLiteral("关注公众号"),
                 deps_.openOfficialAccount);
    // Needs a user who is not a guest and a callback that is set. Like the update entry below, it
    // is left out when its callback is empty, whereas the entries above would stay and only close
    // the drawer.
    if (deps_.auth.user() && !deps_.auth.isGuest() && deps_.openReferral)
        addPageEntry(layout, "ReferralEntry", 0xE13E, texts.inviteFriends(), deps_.openReferral);
    if (deps_.checkForUpdates)
        addPageEntry(layout, "CheckForUpdatesEntry", material::systemUpdate, texts.checkForUpdates(),
                     deps_.checkForUpdates);

    if (deps_.auth.user() && deps_.auth.user()->role == UserRole::admin) {
        auto *console = entry(this, 0xE8E8, texts.adminDashboard(), text);
        console->setObjectName(QStringLiteral("AdminConsoleEntry"));
        connect(console, &QToolButton::clicked, this, [this] {
            // The parent page is passed to the callback because the drawer itself is closing and
            // should not own or carry what opens next.
            QWidget *page = parentWidget();
            accept();
            if (deps_.openAdminConsole)
                deps_.openAdminConsole(page);
        });
        layout->addWidget(console);
    }

    auto *deletion = entry(this, 0xE92B, QStringLiteral("注销账号"), &AppTheme::error);
    deletion->setObjectName(QStringLiteral("DeleteAccountEntry"));
    connect(deletion, &QToolButton::clicked, this, &SettingsDrawer::confirmDeleteAccount);
    layout->addWidget(deletion);

    auto *signOut = entry(this, 0xE9BA, texts.logout(), text);
    signOut->setObjectName(QStringLiteral("SignOutEntry"));
    connect(signOut, &QToolButton::clicked, this, &SettingsDrawer::confirmSignOut);
    layout->addWidget(signOut);
    layout->addStretch(1);
}

// Adds an entry that closes the drawer and then calls open. An empty callback is allowed: the
// click then only closes the drawer.
void SettingsDrawer::addPageEntry(QLayout *layout, const char *name, char32_t icon, const QString &text,
                                  const std::function<void()> &open)
{
    auto *button = entry(this, icon, text, &AppTheme::onSurface);
    button->setObjectName(QString::fromLatin1(name));
    // The lambda keeps its own copy of open, since the parameter is a reference that need not
    // outlast this call.
    connect(button, &QToolButton::clicked, this, [this, open] {
        accept();
        if (open)
            open();
    });
    layout->addWidget(button);
}

// Saves a mode only if the dialog was accepted and holds a choice; otherwise the stored one stays.
void SettingsDrawer::chooseTheme()
{
    ThemeModeDialog dialog(deps_.theme.storedThemeMode(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.chosen())
        deps_.theme.setThemeMode(*dialog.chosen());
}

// Cancelling returns to the open drawer. After a confirmation the drawer closes first, then the
// callback gets the parent page. That callback is not tested for being empty, so it has to be
// supplied.
void SettingsDrawer::confirmDeleteAccount()
{
    DeleteAccountDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QWidget *page = parentWidget();
    accept();
    deps_.deleteAccount(page);
}

void SettingsDrawer::confirmSignOut()
{
    const AppLocalizations &texts = textsOf(this);
    // Created without text; the user's name is filled in below if someone is signed in.
    QMessageBox box(QMessageBox::Question, texts.logout(), QString(), QMessageBox::NoButton, this);
    if (const auto &user = deps_.auth.user())
        box.setText(user->displayName.value_or(user->username));
    box.setTextFormat(Qt::PlainText);
    QPushButton *confirm = box.addButton(texts.confirm(), QMessageBox::AcceptRole);
    box.addButton(texts.cancel(), QMessageBox::RejectRole);
    box.exec();
    // Comparing with the confirm button treats the cancel button and the Escape key alike: neither
    // signs out.
    if (box.clickedButton() != confirm)
        return;
    accept();
    // Called after the drawer has been accepted and without a test, so this callback must be
    // supplied as well.
    deps_.signOut();
}
