#pragma once

#include "ui/admin/admin_records.h"
#include "ui/admin/console_widgets.h"

class AdminProvider;
class AppLocalizations;
class Clock;
class QLabel;
class QToolButton;
class QVBoxLayout;

// One configuration value: the key, the value cut to three lines ("(empty)"
// when absent), and an edit button. A secret's value stays masked until the
// administrator shows it.
class AdminConfigCard : public ConsoleCard
{
    Q_OBJECT
public:
    AdminConfigCard(const AppLocalizations &texts, QWidget *parent = nullptr);
    void setConfig(const AdminConfigValue &config);
    const AdminConfigValue &config() const { return config_; }
    QString shownValue() const;
    void setRevealed(bool revealed);

signals:
    void editRequested();

private:
    void showValue();

    const AppLocalizations &texts_;
    AdminConfigValue config_;
    bool revealed_ = false;
    QLabel *key_;
    QLabel *value_;
    QToolButton *reveal_;
};

// The configuration values tab: one card per value; editing opens the
// ConfigEditDialog, which stays open until the server answers the save.
class AdminConfigTab : public ConsoleTab
{
    Q_OBJECT
public:
    AdminConfigTab(AdminProvider &admin, Clock &clock, const AppLocalizations &texts, QWidget *parent = nullptr);
    void reload() override;
    QList<AdminConfigCard *> cards() const { return cards_; }
    QString notice() const { return body_->notice(); }
    // Opens the edit dialog of the card (not modal-blocking).
    void edit(AdminConfigCard *card);

protected:
    void firstShown() override;

private:
    void refresh();

    AdminProvider &admin_;
    Clock &clock_;
    const AppLocalizations &texts_;
    TabBody *body_;
    QVBoxLayout *cardLayout_;
    QList<AdminConfigCard *> cards_;
};
