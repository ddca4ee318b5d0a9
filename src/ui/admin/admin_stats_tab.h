#pragma once

#include "ui/admin/console_widgets.h"

#include <QList>

class AdminProvider;
class AppLocalizations;
class QLabel;
class RoleShareBar;
class StatCard;

// The console's first tab: today's figures, the share of each role and the
// totals, redrawn on every change of the holder.
class AdminStatsTab : public ConsoleTab
{
    Q_OBJECT
public:
    AdminStatsTab(AdminProvider &admin, const AppLocalizations &texts, QWidget *parent = nullptr);
    void reload() override;

private:
    void refresh();

    AdminProvider &admin_;
    const AppLocalizations &texts_;
    TabBody *body_;
    QList<StatCard *> cards_;
    QList<RoleShareBar *> bars_;
    QLabel *totalTokens_;
    QLabel *totalCost_;
};
