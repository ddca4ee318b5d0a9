#pragma once

#include "ui/admin/admin_provider.h"
#include "ui/admin/console_widgets.h"

class AdminUserCard;
class ChoiceChip;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The users tab: a search, five filter chips, one expandable card per
// account with its role and state changes, and a footer with the total.
// Further pages load as the list comes within 200 pixels of its end.
class AdminUsersTab : public ConsoleTab
{
    Q_OBJECT
public:
    using Dependencies = ConsoleDependencies;

    explicit AdminUsersTab(Dependencies deps, QWidget *parent = nullptr);
    void reload() override;

    QLineEdit *searchField() const { return search_; }
    QScrollArea *list() const { return scroll_; }
    QList<AdminUserCard *> cards() const { return cards_; }
    // The chips in their order: all, guest, user, admin, disabled.
    QList<ChoiceChip *> chips() const { return chips_; }
    QString footerText() const;

protected:
    void firstShown() override;

private:
    AdminProvider::UserFilter filter() const;
    void applySearch();
    void clearSearch();
    void chooseChip(int index);
    void nearEnd();
    void refresh();
    void syncCards();
    // The change goes ahead only after a confirmation where it grants admin
    // rights or touches the administrator's own account.
    bool confirmed(const AdminUser &user, bool grantsAdmin);
    void changeRole(AdminUserCard *card, const QString &role);
    void changeActive(AdminUserCard *card, bool isActive);
    void report(bool ok);

    Dependencies deps_;
    QString appliedSearch_;
    std::optional<QString> role_;
    bool disabledOnly_ = false;
    QLineEdit *search_;
    QAction *clear_;
    QList<ChoiceChip *> chips_;
    QButtonGroup *chipGroup_;
    TabBody *body_;
    QScrollArea *scroll_;
    QVBoxLayout *cardLayout_;
    QList<AdminUserCard *> cards_;
    QList<QWidget *> blocks_;
    QWidget *footer_;
    QLabel *footerLabel_;
    QWidget *footerBusy_;
};
