#pragma once

#include "ui/admin/admin_records.h"
#include "ui/admin/console_widgets.h"

class AppLocalizations;
class ConsoleBadge;
class QLabel;
class QToolButton;

// One account of the users tab: name with role and disabled badges and the
// contact line; a click on the title shows the details and the actions.
class AdminUserCard : public ConsoleCard
{
    Q_OBJECT
public:
    AdminUserCard(const AppLocalizations &texts, QWidget *parent = nullptr);

    void setUser(const AdminUser &user);
    const AdminUser &user() const { return user_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

signals:
    void roleChosen(const QString &role);
    void activeToggled(bool isActive);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The details and actions are made when the card first opens: a long
    // list holds mostly closed cards.
    void buildDetails();
    void showDetails();

    const AppLocalizations &texts_;
    AdminUser user_;
    QWidget *title_;
    QLabel *name_;
    ConsoleBadge *roleBadge_;
    ConsoleBadge *disabledBadge_;
    QLabel *contact_;
    QToolButton *chevron_;
    QWidget *details_ = nullptr;
    QList<QLabel *> values_;
    QToolButton *toggle_ = nullptr;
};
