#pragma once

#include "ui/admin/console_widgets.h"

class QLabel;

// One figure of the statistics tab: icon and label, then the value large
// and bold in the card's colour with an optional unit on its baseline.
class StatCard : public ConsoleCard
{
    Q_OBJECT
public:
    using Color = std::function<QColor(const AppTheme &)>;
    StatCard(char32_t icon, const QString &label, const QString &unit, Color color, QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString value() const;

private:
    QLabel *value_;
};

// A role's share of all accounts: the label in a 70-pixel column, a 16-pixel
// rounded bar over a muted track, and "count people (percent%)" in a column
// at least 60 pixels wide.
class RoleShareBar : public QWidget
{
    Q_OBJECT
public:
    RoleShareBar(const QString &label, const QString &peopleWord, QString role, QWidget *parent = nullptr);
    void setCounts(qint64 count, qint64 total);
    QString countText() const;
    double share() const;
    // The width the count text needs; rows share the widest.
    int countTextWidth() const;
    void setCountColumnWidth(int width);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString peopleWord_;
    QString role_;
    qint64 count_ = 0;
    qint64 total_ = 0;
    int countColumn_ = 60;
};
