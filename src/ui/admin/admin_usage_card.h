#pragma once

#include "ui/admin/admin_records.h"
#include "ui/admin/console_widgets.h"

class AppLocalizations;
class ConsoleBadge;
class ElidedLabel;
class QLabel;
class QToolButton;

// A small rounded box on a muted background: label, ": " and a token count
// in compact form (999, 1.0K, 1.2M).
class TokenChip : public QWidget
{
    Q_OBJECT
public:
    TokenChip(const QString &label, QWidget *parent = nullptr);
    void setCount(qint64 count);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString count_;
};

// One model call of the usage records: account and cost, model, four token
// chips, cache-hit rate and time, and the chat message it belongs to with a
// way to that conversation.
class AdminUsageCard : public ConsoleCard
{
    Q_OBJECT
public:
    AdminUsageCard(const AppLocalizations &texts, QWidget *parent = nullptr);

    void setRecord(const AdminUsageRecord &record);
    const AdminUsageRecord &record() const { return record_; }
    QList<TokenChip *> chips() const { return chips_; }
    // Whether the cache-hit rate shows in the primary colour.
    bool highlightsCacheHits() const { return highCacheHits_; }

signals:
    void viewChatClicked(const QString &sessionId);

private:
    void paintCacheHits(const AppTheme &theme);

    const AppLocalizations &texts_;
    AdminUsageRecord record_;
    QLabel *username_;
    QLabel *cost_;
    QLabel *model_;
    QList<TokenChip *> chips_;
    QLabel *cacheHits_;
    QLabel *time_;
    bool highCacheHits_ = false;
    QLabel *noMessage_;
    QWidget *divider_;
    QWidget *messageBox_;
    ConsoleBadge *roleBadge_;
    QToolButton *viewChat_;
    ElidedLabel *message_;
};
