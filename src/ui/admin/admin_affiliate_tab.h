#pragma once

#include "ui/admin/admin_affiliate_records.h"
#include "ui/admin/console_widgets.h"

class AffiliateUserCard;
class AppLocalizations;
class BackendClient;
class ChoiceChip;
class Clock;
class ConsoleCardList;
class ConsoleSearchField;
class QLineEdit;
struct AffiliateUserUpdate;
struct RatioDialogTexts;

// The referrer settings tab: a search with the "仅显示已开启" filter and one
// card per referrer with its commission switch and ratio dialogs. It keeps
// its own list and talks to the server directly; every change is followed by
// a reload, and the list shows what the last request answered.
class AdminAffiliateTab : public ConsoleTab
{
    Q_OBJECT
public:
    AdminAffiliateTab(BackendClient &backend, Clock &clock, const AppLocalizations &texts, QWidget *parent = nullptr);
    void reload() override;

    void loadAffiliateUsers();
    void setCommissionEnabled(const AdminAffiliateUser &account, bool value);
    void editCommissionPercent(const AdminAffiliateUser &account);
    void editRewardPercent(const AdminAffiliateUser &account);

    bool isLoading() const { return loading_; }
    const QList<AdminAffiliateUser> &referrers() const { return referrers_; }
    QLineEdit *searchField() const;
    ChoiceChip *enabledChip() const { return enabledChip_; }
    QList<AffiliateUserCard *> cards() const { return cards_; }
    // The centred notice shown in place of the list; empty while there is none.
    QString notice() const;

protected:
    void firstShown() override;

private:
    // Which ratio a dialog edits: its texts, its value as the field starts
    // and the change that saves a number or clears the ratio.
    struct Ratio
    {
        const RatioDialogTexts &texts;
        std::optional<QString> current;
        QString confirmation;
        std::function<void(AffiliateUserUpdate &, std::optional<qint64>)> apply;
    };

    void editRatio(const AdminAffiliateUser &account, const Ratio &ratio);
    void save(const AdminAffiliateUser &account, const AffiliateUserUpdate &update);
    void refresh();
    AffiliateUserCard *makeCard(QWidget *parent, const AdminAffiliateUser &user);

    BackendClient &backend_;
    Clock &clock_;
    const AppLocalizations &texts_;
    bool onlyEnabled_ = false;
    QList<AdminAffiliateUser> referrers_;
    bool loading_ = false;
    quint64 generation_ = 0;
    ConsoleSearchField *search_;
    ChoiceChip *enabledChip_;
    TabBody *body_;
    ConsoleCardList *list_;
    QList<AffiliateUserCard *> cards_;
};
