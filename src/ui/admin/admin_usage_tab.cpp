/*
 * Connects the provider's paged usage records to a searchable list of cards. The first showing, an
 * applied search and reload all request the list from its start, while nearing the end of the list
 * requests the next page with the same search text. Answers come back through the provider's
 * changed signal to refresh, which first brings the cards in line with the records and then
 * chooses between notice, busy state and list. The tab holds no records of its own beyond the
 * copies in its cards.
 */
#include "ui/admin/admin_usage_tab.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/admin_session_viewer.h"
#include "ui/admin/admin_usage_card.h"
#include "ui/admin/console_list.h"

#include <QVBoxLayout>

// The parameter is moved from here, so the body reads only deps_.
AdminUsageTab::AdminUsageTab(Dependencies deps, QWidget *parent) : ConsoleTab(parent), deps_(std::move(deps))
{
    setObjectName(QStringLiteral("AdminUsageTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);

    search_ = new ConsoleSearchField(deps_.texts.searchUsername(), this);
    search_->setObjectName(QStringLiteral("usageSearch"));
    connect(search_, &ConsoleSearchField::applied, this, &AdminUsageTab::reload);
    outer->addWidget(search_);

    list_ = new ConsoleCardList;
    list_->setObjectName(QStringLiteral("usageList"));
    connect(list_, &ConsoleCardList::nearEnd, this, &AdminUsageTab::nearEnd);
    body_ = new TabBody(list_, this);
    outer->addWidget(body_, 1);

    footer_ = new ConsoleFooter(this);
    footer_->setObjectName(QStringLiteral("usageFooter"));
    outer->addWidget(footer_);

    connect(&deps_.admin, &AdminProvider::changed, this, &AdminUsageTab::refresh);
    refresh();
}

QLineEdit *AdminUsageTab::searchField() const
{
    return search_;
}

QScrollArea *AdminUsageTab::list() const
{
    return list_;
}

void AdminUsageTab::firstShown()
{
    // The constructor only draws the provider's present state; the first request waits until the
    // tab is shown.
    reload();
}

void AdminUsageTab::reload()
{
    // true starts the list over, whereas nearEnd passes false to continue it.
    deps_.admin.loadUsage(true, search_->search());
}

void AdminUsageTab::nearEnd()
{
    AdminProvider &admin = deps_.admin;
    // The loading check prevents a second request while one is running, and the size check stops
    // at the end: 20 of 45 records asks for more, 45 of 45 does not.
    if (!admin.loading() && admin.usage().size() < admin.usageTotal())
        admin.loadUsage(false, search_->search());
}

void AdminUsageTab::refresh()
{
    const AdminProvider &admin = deps_.admin;
    syncCards();
    // Each notice and the busy state require an empty list, so records already loaded stay on
    // screen during a reload or after a failure. Among the empty cases, refused access comes
    // first, then loading, then failure.
    const bool empty = admin.usage().isEmpty();
    if (admin.accessDenied() && empty)
        body_->showNotice(deps_.texts.noAdminAccess());
    else if (admin.loading() && empty)
        body_->showBusy();
    else if (admin.usageFailed() && empty)
        // A failed refresh says so rather than claiming there are no records.
        body_->showNotice(deps_.texts.loadingFailed());
    else if (empty)
        body_->showNotice(deps_.texts.noUsageRecords());
    else
        body_->showContent();
    // The footer depends on the total, not on the loaded rows, and shows its busy state whenever
    // the provider is loading.
    footer_->set(admin.usageTotal() > 0, deps_.texts.loadedRecords(int(admin.usage().size()), int(admin.usageTotal())),
                 admin.loading());
}

void AdminUsageTab::syncCards()
{
    // Rows already shown keep their cards: the list only ever grows by a
    // page or starts again from empty.
    const auto make = [this](QWidget *parent, const AdminUsageRecord &record) {
        auto *card = new AdminUsageCard(deps_.texts, parent);
        card->setRecord(record);
        connect(card, &AdminUsageCard::viewChatClicked, this, [this](const QString &sessionId) {
            openSessionViewer(deps_.admin, deps_.texts, this, sessionId);
        });
        return card;
    };
    // The comparison covers every field of the record, so a card whose record differs even in its
    // cost or time no longer matches.
    const auto keep = [](const AdminUsageCard &card, const AdminUsageRecord &record) { return card.record() == record; };
    list_->syncCards(cards_, deps_.admin.usage(), make, keep);
}

QString AdminUsageTab::footerText() const
{
    return footer_->text();
}

bool AdminUsageTab::footerBusy() const
{
    return footer_->busy();
}

QString AdminUsageTab::notice() const
{
    return body_->notice();
}

bool AdminUsageTab::showsBusy() const
{
    return body_->showsBusy();
}
