#pragma once

#include "ui/admin/console_widgets.h"

class AdminUsageCard;
class ConsoleCardList;
class ConsoleFooter;
class ConsoleSearchField;
class QLineEdit;
class QScrollArea;

// The usage records tab: a search by user name, one card per model call in
// the server's order, and a footer with the loaded count. Further pages load
// as the list comes within 200 pixels of its end; a card's "View Chat >>"
// opens that conversation in the session viewer.
class AdminUsageTab : public ConsoleTab
{
    Q_OBJECT
public:
    using Dependencies = ConsoleDependencies;

    explicit AdminUsageTab(Dependencies deps, QWidget *parent = nullptr);
    void reload() override;

    QLineEdit *searchField() const;
    QScrollArea *list() const;
    QList<AdminUsageCard *> cards() const { return cards_; }
    QString footerText() const;
    bool footerBusy() const;
    // The centred notice in place of the list; empty while none shows.
    QString notice() const;
    bool showsBusy() const;

protected:
    void firstShown() override;

private:
    void nearEnd();
    void refresh();
    void syncCards();

    Dependencies deps_;
    ConsoleSearchField *search_;
    TabBody *body_;
    ConsoleCardList *list_;
    QList<AdminUsageCard *> cards_;
    ConsoleFooter *footer_;
};
