// The referrer settings and payout tabs inside the console, in light and dark:
// the amounts keep the theme's primary colour, the ratio dialog's notes the
// muted one and the search fields (of the users tab too) the theme's fill,
// also after a live switch. With ADMIN_AFFILIATE_SHOTS set to a folder, the
// users tab, the referrer tab with its ratio dialog open and the payout tab
// are saved there as pictures.
#include "admin_rig.h"
#include "dialog_answer.h"

#include "app/texts/app_localizations_delegate.h"
#include "app/theme/app_theme.h"
#include "ui/admin/admin_affiliate_dialogs.h"
#include "ui/admin/admin_affiliate_tab.h"
#include "ui/admin/admin_console_page.h"
#include "ui/admin/admin_payouts_tab.h"
#include "ui/admin/admin_users_tab.h"
#include "ui/admin/payout_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>

namespace {

// The page with the dialog drawn over it where it stands on the screen.
QImage pageWithDialog(QWidget &page, QWidget &dialog)
{
    QImage image = page.grab().toImage();
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 80));
    const QPoint at = page.mapFromGlobal(dialog.frameGeometry().topLeft());
    const QPoint inside = (image.rect().center() - dialog.rect().center());
    painter.drawPixmap(image.rect().contains(QRect(at, dialog.size())) ? at : inside, dialog.grab());
    return image;
}

}  // namespace

class TestAdminAffiliateThemes : public QObject
{
    Q_OBJECT
private slots:
    void tabsReadInBothThemes()
    {
        AdminRig rig;
        ManualClock timers{QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC)};
        const std::unique_ptr<AppLocalizations> texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));
        const QString shots = qEnvironmentVariable("ADMIN_AFFILIATE_SHOTS");

        for (const bool dark : {false, true}) {
            const AppTheme theme = dark ? darkTheme() : lightTheme();
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QApplication::setPalette((dark ? lightTheme() : darkTheme()).palette());
            AdminConsolePage page({rig.admin, timers, *texts, [] { return QStringLiteral("me"); }, rig.backend});
            page.setAttribute(Qt::WA_DeleteOnClose, false);
            page.resize(900, 760);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            QApplication::setPalette(theme.palette());
            const QString fill = theme.palette().color(QPalette::Base).name();

            page.tabBar()->setCurrentIndex(1);
            auto *users = qobject_cast<AdminUsersTab *>(page.tab(1));
            QVERIFY(users);
            QTRY_VERIFY(!users->cards().isEmpty() && !rig.admin.loading());
            QTRY_VERIFY(users->searchField()->styleSheet().contains(fill));
            if (!shots.isEmpty()) {
                // The footer's new text is laid out before the picture.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                page.grab().save(shots + QStringLiteral("/users-") + mode + QStringLiteral(".png"));
            }

            page.tabBar()->setCurrentIndex(4);
            auto *affiliate = qobject_cast<AdminAffiliateTab *>(page.tab(4));
            QVERIFY(affiliate);
            QTRY_VERIFY(!affiliate->cards().isEmpty() && !affiliate->isLoading());
            QTRY_VERIFY(affiliate->searchField()->styleSheet().contains(fill));
            QString noteColour;
            whenDialog(QStringLiteral("AffiliateRatioDialog"), [&](QDialog *dialog) {
                QTest::qWait(50);
                noteColour = dialog->findChild<QLabel *>(QStringLiteral("ratioExplanation"))
                                 ->palette()
                                 .color(QPalette::PlaceholderText)
                                 .name();
                if (!shots.isEmpty())
                    pageWithDialog(page, *dialog).save(shots + QStringLiteral("/affiliate-ratio-") + mode +
                                                       QStringLiteral(".png"));
                press(dialog, "CancelButton");
            });
            affiliate->editCommissionPercent(affiliate->referrers().at(1));
            QCOMPARE(noteColour, theme.onSurfaceVariant.name());

            page.tabBar()->setCurrentIndex(5);
            auto *payouts = qobject_cast<AdminPayoutsTab *>(page.tab(5));
            QVERIFY(payouts);
            QTRY_VERIFY(!payouts->cards().isEmpty() && !payouts->isLoading());
            auto *amount = payouts->cards().first()->findChild<QLabel *>(QStringLiteral("payoutAmount"));
            QTRY_COMPARE(amount->palette().color(QPalette::WindowText), theme.primary);
            if (!shots.isEmpty())
                page.grab().save(shots + QStringLiteral("/payouts-") + mode + QStringLiteral(".png"));
        }
        QApplication::setPalette(lightTheme().palette());
    }
};

QTEST_MAIN(TestAdminAffiliateThemes)
#include "tst_admin_affiliate_themes.moc"
