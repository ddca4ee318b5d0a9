#pragma once

#include "ui/admin/admin_provider.h"
#include "ui/admin/console_widgets.h"

class AdminUserCard;
class ChoiceChip;
class ConsoleCardList;
class ConsoleFooter;
class ConsoleSearchField;
class QButtonGroup;
class QLineEdit;
class QScrollArea;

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

    QLineEdit *searchField() const;
    QScrollArea *list() const;
    QList<AdminUserCard *> cards() const { return cards_; }
    // The chips in their order: all, guest, user, admin, disabled.
    QList<ChoiceChip *> chips() const { return chips_; }
    QString footerText() const;

protected:
    void firstShown() override;

private:
    AdminProvider::UserFilter filter() const;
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
    std::optional<QString> role_;
    bool disabledOnly_ = false;
    ConsoleSearchField *search_;
    QList<ChoiceChip *> chips_;
    QButtonGroup *chipGroup_;
    TabBody *body_;
    ConsoleCardList *list_;
    QList<AdminUserCard *> cards_;
    ConsoleFooter *footer_;
};
