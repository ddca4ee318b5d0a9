#pragma once

#include "ui/admin/console_widgets.h"

class ConsoleTab;
class QStackedWidget;
class QTabBar;

// The administrator console: its title with a refresh button (also F5), a
// scrollable bar of six tabs and the selected tab's page. Each tab's page is
// made when it is first selected.
class AdminConsolePage : public QWidget
{
    Q_OBJECT
public:
    using Dependencies = ConsoleDependencies;

    AdminConsolePage(Dependencies deps, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return tabs_; }
    // The page of a tab, made on first use; none for a tab that comes later.
    ConsoleTab *tab(int index);
    void reloadCurrent();

private:
    void select(int index);

    Dependencies deps_;
    QTabBar *tabs_;
    QStackedWidget *pages_;
    QList<QWidget *> made_;
};
