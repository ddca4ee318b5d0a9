/*
 * Lays out the statistics page once and afterwards only writes new figures into its widgets. The
 * constructor builds four cards, three role bars and two total rows, and keeps pointers to those
 * that change. reload asks the provider for figures, and the provider's changed signal brings
 * control to refresh, which picks a notice, the busy state or the content. Cards and bars are
 * addressed by position, so the order in which they are built must match the order in which
 * refresh fills them.
 */
#include "ui/admin/admin_stats_tab.h"

#include "app/texts/app_localizations.h"
#include "core/count_text.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/console_format.h"
#include "ui/admin/stats_widgets.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

AdminStatsTab::AdminStatsTab(AdminProvider &admin, const AppLocalizations &texts, QWidget *parent)
    : ConsoleTab(parent), admin_(admin), texts_(texts)
{
    setObjectName(QStringLiteral("AdminStatsTab"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    keepsThemePalette(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 8, 16, 24);
    layout->setSpacing(8);

    layout->addWidget(consoleHeading(texts.todaysOverview(), content));
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    // Turns a pointer to a theme member into a function that reads this member from whatever theme
    // it is given, so a card holds the choice of a colour rather than a fixed colour.
    const auto color = [](ThemeRole role) { return [role](const AppTheme &theme) { return theme.*role; }; };
    // refresh fills these by index: 0 is today's tokens, 1 today's cost, 2 the active users and 3
    // all users.
    cards_ = {
        new StatCard(material::dataUsage, texts.todaysUsage(), texts.tokensUnit(), color(&AppTheme::roleAdmin), content),
        new StatCard(material::payments, texts.todaysCost(), QString(), color(&AppTheme::warning), content),
        new StatCard(material::trendingUp, texts.activeToday(), texts.usersUnit(), color(&AppTheme::roleUser), content),
        new StatCard(material::people, texts.totalUsers(), texts.usersUnit(), color(&AppTheme::primary), content),
    };
    // Two cards to a row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
    for (int i = 0; i < cards_.size(); ++i)
        grid->addWidget(cards_.at(i), i / 2, i % 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    layout->addWidget(consoleHeading(texts.userDistribution(), content));
    auto *distribution = new ConsoleCard(content);
    auto *barLayout = new QVBoxLayout(distribution);
    barLayout->setContentsMargins(16, 10, 16, 12);
    barLayout->setSpacing(2);
    // This order must match the counts array in refresh. The same text selects the label, is
    // handed to the bar and starts its object name, as in "guestShare".
    for (const char *role : {"guest", "user", "admin"}) {
        const QString name = QString::fromLatin1(role);
        auto *bar = new RoleShareBar(roleLabel(texts, name), texts.usersUnit(), name, distribution);
        bar->setObjectName(name + QStringLiteral("Share"));
        bars_.append(bar);
        barLayout->addWidget(bar);
    }
    layout->addWidget(distribution);

    layout->addWidget(consoleHeading(texts.cumulativeStatistics(), content));
    auto *totals = new ConsoleCard(content);
    auto *totalsLayout = new QVBoxLayout(totals);
    totalsLayout->setContentsMargins(16, 10, 16, 12);
    totalsLayout->setSpacing(6);
    const InfoRow tokens = infoRow(texts.cumulativeUsage(), totals);
    const InfoRow cost = infoRow(texts.cumulativeCost(), totals);
    totalTokens_ = tokens.value;
    totalCost_ = cost.value;
    totalsLayout->addWidget(tokens.row);
    totalsLayout->addWidget(consoleDivider(totals));
    totalsLayout->addWidget(cost.row);
    layout->addWidget(totals);
    layout->addStretch(1);
    scroll->setWidget(content);

    body_ = new TabBody(scroll, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);
    connect(&admin_, &AdminProvider::changed, this, &AdminStatsTab::refresh);
    // Draws the provider's present state at once, without waiting for its next signal; it has to
    // come last because it uses the body, cards, bars and total labels.
    refresh();
}

void AdminStatsTab::reload()
{
    // Only starts the request; the figures reach the widgets through changed and refresh.
    admin_.loadStats();
}

void AdminStatsTab::refresh()
{
    const AppLocalizations &texts = texts_;
    const std::optional<AdminStats> &stats = admin_.stats();
    // Figures already loaded take precedence over a refusal, so the access notice appears only
    // when there is nothing to show.
    if (admin_.accessDenied() && !stats) {
        body_->showNotice(texts.noAdminAccess());
        return;
    }
    // Without figures, a running load shows as busy; otherwise the notice tells a failed load from
    // there being no statistics.
    if (!stats) {
        if (admin_.loading())
            body_->showBusy();
        else
            body_->showNotice(admin_.statsFailed() ? texts.loadingFailed() : texts.noStatistics());
        return;
    }
    cards_.at(0)->setValue(formatTokenCount(stats->todayTokens));
    cards_.at(1)->setValue(formatConsoleMoney(stats->todayCost));
    cards_.at(2)->setValue(QString::number(stats->activeUsersToday));
    cards_.at(3)->setValue(QString::number(stats->totalUsers));
    // Same order as the bars were built in: guest, user, admin.
    const qint64 counts[] = {stats->guestCount, stats->userCount, stats->adminCount};
    int column = 0;
    for (int i = 0; i < bars_.size(); ++i) {
        bars_.at(i)->setCounts(counts[i], stats->totalUsers);
        // The widest count text is known only after all the bars have their counts, hence the
        // second loop. Widths of 20, 34 and 27 give each bar a column of 34, which lines the bars
        // up.
        column = std::max(column, bars_.at(i)->countTextWidth());
    }
    for (RoleShareBar *bar : bars_)
        bar->setCountColumnWidth(column);
    totalTokens_->setText(formatTokenCount(stats->totalTokens) + QStringLiteral(" tokens"));
    totalCost_->setText(formatConsoleMoney(stats->totalCost));
    body_->showContent();
}
