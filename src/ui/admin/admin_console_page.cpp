#include "ui/admin/admin_console_page.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_affiliate_tab.h"
#include "ui/admin/admin_config_tab.h"
#include "ui/admin/admin_payouts_tab.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/admin_stats_tab.h"
#include "ui/admin/admin_usage_tab.h"
#include "ui/admin/admin_users_tab.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_title_bar.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int tabCount = 6;
}  // namespace

AdminConsolePage::AdminConsolePage(Dependencies deps, QWidget *parent) : QWidget(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("AdminConsolePage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    const AppLocalizations &texts = deps_.texts;

    QHBoxLayout *bar = pageTitleBar(this, texts.adminDashboard());
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setAutoRaise(true);
    refresh->setIcon(material::icon(material::refresh, &AppTheme::onSurface));
    refresh->setIconSize(QSize(22, 22));
    refresh->setToolTip(texts.refreshConsole());
    connect(refresh, &QToolButton::clicked, this, &AdminConsolePage::reloadCurrent);
    bar->addWidget(refresh);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &AdminConsolePage::reloadCurrent);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("consoleTabs"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(true);
    tabs_->setElideMode(Qt::ElideNone);
    for (const QString &title : {texts.dashboard(), texts.userManagement(), texts.usageStatistics(),
                                 texts.systemConfiguration(), texts.affiliate(), texts.payouts()})
        tabs_->addTab(title);

    pages_ = new QStackedWidget(this);
    for (int i = 0; i < tabCount; ++i) {
        made_.append(nullptr);
        pages_->addWidget(new QWidget(pages_));
    }
    connect(tabs_, &QTabBar::currentChanged, this, &AdminConsolePage::select);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(bar);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(8, 0, 8, 0);
    tabRow->addWidget(tabs_, 1);
    outer->addLayout(tabRow);
    outer->addWidget(pages_, 1);
    select(0);
    // The statistics are read anew at every opening, once the page is drawn.
    QTimer::singleShot(0, this, [this] { deps_.admin.loadStats(); });
}

ConsoleTab *AdminConsolePage::tab(int index)
{
    if (!made_.value(index)) {
        ConsoleTab *page = nullptr;
        switch (index) {
        case 0:
            page = new AdminStatsTab(deps_.admin, deps_.texts, this);
            break;
        case 1:
            page = new AdminUsersTab(deps_, this);
            break;
        case 2:
            page = new AdminUsageTab(deps_, this);
            break;
        case 3:
            page = new AdminConfigTab(deps_.admin, deps_.clock, deps_.texts, this);
            break;
        case 4:
            page = new AdminAffiliateTab(deps_.backend, deps_.clock, deps_.texts, this);
            break;
        case 5:
            page = new AdminPayoutsTab(deps_.backend, deps_.clock, this);
            break;
        default:
            return nullptr;
        }
        QWidget *placeholder = pages_->widget(index);
        pages_->insertWidget(index, page);
        pages_->removeWidget(placeholder);
        placeholder->deleteLater();
        made_[index] = page;
    }
    return qobject_cast<ConsoleTab *>(made_.at(index));
}

void AdminConsolePage::select(int index)
{
    tab(index);
    pages_->setCurrentIndex(index);
}

void AdminConsolePage::reloadCurrent()
{
    if (ConsoleTab *current = tab(tabs_->currentIndex()))
        current->reload();
}
