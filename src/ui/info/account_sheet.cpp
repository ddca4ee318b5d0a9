/*
 * Builds the account sheet over the home screen: the signed-in user, a column of entries and a
 * version footer. open() creates the content, wraps it in a BottomSheet and only then stores the
 * sheet in the content, so the constructor must not use sheet_ directly. The choice of entries
 * follows the user as read at construction and is not revised later. A click on an entry goes
 * through closeThen(), which closes the sheet and queues the action on the home screen, where the
 * theme and deletion entries open their dialogs.
 */
#include "ui/info/account_sheet.h"

#include "app/texts/localization_scope.h"
#include "app/texts/site_address.h"
#include "app/theme/theme_mode.h"
#include "services/auth/auth_provider.h"
#include "ui/info/delete_account_dialog.h"
#include "ui/info/theme_mode_dialog.h"
#include "ui/info/version_footer.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/text_labels.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kEntryHeight = 44;
constexpr int kInset = 20;
constexpr int kIconSize = 22;
constexpr int kTextPx = 14;
constexpr int kBadgePx = 11;
constexpr int kSheetMaxWidth = 560;
constexpr int kMessageMs = 4000;
constexpr qreal kDangerOpacity = 0.7;

// A value of nothing but spaces counts as missing.
bool present(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty();
}

QFont sized(QFont font, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// A hairline between groups of entries, in the theme's divider colour.
class SheetDivider : public QWidget
{
public:
    explicit SheetDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Integer division puts the line at y 4 of the height of 9, with 4 pixels free on either
        // side.
        QPainter(this).fillRect(QRect(0, height() / 2, width(), 1), themeOf(palette()).lineVariant());
    }
};

// The theme dialog over home; a choice is applied and stored.
void chooseThemeMode(QWidget *home, ThemeModeSettings &theme)
{
    auto *dialog = new ThemeModeDialog(theme.storedThemeMode(), home);
    // open() returns at once, so the dialog lives on the heap and deletes itself on closing. That
    // deletion is deferred, so the accepted handler can still read the choice.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &theme, [dialog, &theme] {
        // Accepting without a choice leaves the stored mode alone.
        if (dialog->chosen())
            theme.setThemeMode(*dialog->chosen());
    });
    dialog->open();
}

// The deletion warning over home; deleteAccount runs once it is confirmed.
void confirmDeleteAccount(QWidget *home, const std::function<void()> &deleteAccount)
{
    auto *dialog = new DeleteAccountDialog(home);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The function is copied into the handler because the reference would be gone by the time the
    // user confirms. With home as context, nothing runs once home is destroyed.
    QObject::connect(dialog, &QDialog::accepted, home, [deleteAccount] {
        // Calling an empty std::function throws.
        if (deleteAccount)
            deleteAccount();
    });
    dialog->open();
}

}  // namespace

bool isProfileComplete(const AuthUser &user)
{
    return present(user.birthDate) && present(user.birthTime) && present(user.gender) && present(user.birthPlace);
}

AccountSheetEntry::AccountSheetEntry(char32_t icon, const QString &text, QWidget *parent, bool danger)
    : QAbstractButton(parent), icon_(icon), danger_(danger)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // The entry can be reached with Tab but does not take focus from a mouse click.
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint the entry when the pointer enters or leaves; the underMouse() highlight in
    // paintEvent() depends on it.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AccountSheetEntry::setBadge(const QString &badge)
{
    badge_ = badge;
    // The badge is part of sizeHint(), so the layout has to ask again.
    updateGeometry();
    update();
}

// Insets, icon and gap make 78, so a text 100 wide gives 178, or 250 with a badge. The 72 for the
// badge is a flat allowance; paintEvent() measures the real one and shortens the text if room runs
// out.
QSize AccountSheetEntry::sizeHint() const
{
    const QFontMetrics metrics(sized(font(), kTextPx));
    return {2 * kInset + kIconSize + 16 + metrics.horizontalAdvance(text()) + (badge_.isEmpty() ? 0 : 72),
            kEntryHeight};
}

void AccountSheetEntry::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || keyboardFocus_)
        painter.fillRect(rect(), withAlpha(theme.onSurface, 0.06));
    // The danger entry's text keeps the full error colour, which reads on
    // the sheet in both themes; its icon is softened.
    const QColor ink = danger_ ? theme.error : theme.onSurface;
    const QRectF icon(kInset, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    material::paint(painter, icon, icon_, danger_ ? withAlpha(theme.error, kDangerOpacity) : theme.mutedText());

    // The right limit for the text, moved left when a badge takes its place. In an entry 360 wide
    // a badge text of 40 gives a pill from 284 to 340, so the text may use 58 to 276.
    qreal right = width() - kInset;
    if (!badge_.isEmpty()) {
        const QFont badgeFont = sized(font(), kBadgePx, QFont::Medium);
        const qreal textWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge_);
        const QRectF pill(right - textWidth - 16, (height() - 20) / 2.0, textWidth + 16, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(theme.primary, 0.14));
        painter.drawRoundedRect(pill, 10, 10);
        painter.setFont(badgeFont);
        painter.setPen(theme.primary);
        painter.drawText(pill, Qt::AlignCenter, badge_);
        right = pill.left() - 8;
    }
    // Set again because drawing the badge leaves its smaller font in the painter.
    painter.setFont(sized(font(), kTextPx));
    painter.setPen(ink);
    // The width is held at zero or more, since in a very narrow entry the badge can reach past the
    // start of the text.
    const QRectF textRect(icon.right() + 16, 0, std::max(0.0, right - icon.right() - 16), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(text(), Qt::ElideRight, int(textRect.width())));
}

void AccountSheetEntry::focusInEvent(QFocusEvent *event)
{
    // Only focus gained by Tab or Shift+Tab is highlighted; focus that returns with window
    // activation, for example, clears the mark.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void AccountSheetEntry::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

AccountSheet::AccountSheet(const AccountSheetServices &services, AccountSheetActions actions, QWidget *home)
    : services_(services), actions_(std::move(actions)), home_(home)
{
    setObjectName(QStringLiteral("AccountSheet"));
    // The sheet has no parent at this point, so the texts are looked up from home.
    const AppLocalizations &texts = textsOf(home);
    const std::optional<AuthUser> &user = services_.auth.user();
    // Must be installed before the first addEntry() or addDivider(), which both add to layout().
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    // 1–2: who is signed in.
    auto *header = new QVBoxLayout;
    header->setContentsMargins(kInset, 4, kInset, 10);
    header->setSpacing(2);
    auto *name = new QLabel(user ? user->displayName.value_or(user->username) : QString(), this);
    name->setObjectName(QStringLiteral("AccountName"));
    // Otherwise QLabel would guess the format and could render a name containing markup.
    name->setTextFormat(Qt::PlainText);
    name->setFont(sized(name->font(), 17, QFont::DemiBold));
    header->addWidget(name);
    auto *email = noteLabel(user ? user->email.value_or(QString()) : QString(), 13, this);
    email->setObjectName(QStringLiteral("AccountEmail"));
    email->setVisible(!email->text().isEmpty());
    header->addWidget(email);
    column->addLayout(header);
    addDivider();

    // 3–16: the entries, in this order.
    addEntry("HelpEntry", 0xE30B, texts.help(), actions_.openHelp);
    // The opener is copied into the lambda, because the action runs after the sheet has closed and
    // must not reach back into its members.
    addEntry("AgreementEntry", material::rules, QStringLiteral("用户协议"),
             [open = services_.openUrl] { open(QUrl(appSiteAddress() + QStringLiteral("/agreement.html"))); });
    addEntry("PrivacyEntry", material::lock, QStringLiteral("隐私政策"),
             [open = services_.openUrl] { open(QUrl(appSiteAddress() + QStringLiteral("/privacy.html"))); });
    if (user && user->role == UserRole::admin)
        addEntry("AdminConsoleEntry", 0xE8E8, texts.adminDashboard(), actions_.openAdminConsole);
    addEntry("DailyFortuneEntry", material::sparkles, QStringLiteral("我的每日天象运势"), actions_.openDailyFortune);
    addEntry("CheckForUpdatesEntry", material::systemUpdate, texts.checkForUpdates(), actions_.checkForUpdates);
    addEntry("ThemeEntry", 0xE3A9, texts.theme(),
             [home = home_, &theme = services_.theme] { chooseThemeMode(home, theme); });
    AccountSheetEntry *profile =
        addEntry("ProfileEntry", material::person, texts.profile(), actions_.openProfileEditor);
    if (user && !isProfileComplete(*user))
        profile->setBadge(texts.incomplete());
    if (user)
        addEntry("ChartSettingsEntry", material::tune, texts.chartSettings(), actions_.openChartSettings);
    if (user && !services_.auth.isGuest())
        addEntry("ReferralEntry", material::gift, texts.inviteFriends(), actions_.openReferral);
    addEntry("CommunityEntry", material::group, QStringLiteral("加入社群"), actions_.openCommunity);
    addEntry("OfficialAccountEntry", material::campaign, QStringLiteral("关注公众号"), actions_.openOfficialAccount);
    // Confirmation comes between the click and the action: the entry opens the warning, and that
    // runs the copied deleteAccount. The final true gives the entry its error colours.
    addEntry(
        "DeleteAccountEntry", 0xE92B, QStringLiteral("注销账号"),
        [home = home_, run = actions_.deleteAccount] { confirmDeleteAccount(home, run); }, true);
    addEntry("SignOutEntry", 0xE9BA, texts.logout(), actions_.signOut);

    // 17–18.
    addDivider();
    column->addWidget(new VersionFooter(services_.version, texts, services_.clipboard,
                                        [this](const QString &text) {
                                            if (sheet_)
                                                MessageBar::show(sheet_->panel(), text, kMessageMs, services_.clock);
                                        },
                                        this));
    // Spare height goes below the footer, so the entries stay together at the top.
    column->addStretch(1);

    // A sign-out from elsewhere leaves nothing for the sheet to show.
    connect(&services_.auth, &AuthProvider::changed, this, [this] {
        if (!services_.auth.user() && sheet_)
            sheet_->close();
    });
}

BottomSheet *AccountSheet::open(QWidget *home, const AccountSheetServices &services, AccountSheetActions actions)
{
    auto *content = new AccountSheet(services, std::move(actions), home);
    auto *sheet = new BottomSheet(home, content);
    content->sheet_ = sheet;
    sheet->setMaximumPanelWidth(kSheetMaxWidth);
    // Tall enough for every entry where the window allows it.
    if (sheet->height() > 0)
        sheet->setHeightShare(qreal(content->sizeHint().height() + 40) / sheet->height());
    return sheet;
}

AccountSheetEntry *AccountSheet::addEntry(const char *name, char32_t icon, const QString &text,
                                          std::function<void()> run, bool danger)
{
    auto *entry = new AccountSheetEntry(icon, text, this, danger);
    entry->setObjectName(QString::fromLatin1(name));
    // The click handler keeps its own function and passes a copy to closeThen(), so the queued
    // action does not depend on the entry.
    connect(entry, &QAbstractButton::clicked, this, [this, run = std::move(run)] { closeThen(run); });
    layout()->addWidget(entry);
    return entry;
}

void AccountSheet::addDivider()
{
    layout()->addWidget(new SheetDivider(this));
}

// The sheet goes first; the action runs on the next turn of the event loop,
// over the home screen, and not at all once the home screen is gone. It
// must not use the sheet, which is deleted by then.
void AccountSheet::closeThen(std::function<void()> run)
{
    if (sheet_)
        sheet_->close();
    // With home_ as context the timer is dropped if home is destroyed first. An empty function
    // just closes the sheet.
    if (run && home_)
        QTimer::singleShot(0, home_, std::move(run));
}

