#pragma once

#include "ui/admin/admin_records.h"
#include "ui/charts/common/chart_view_state.h"

#include <QWidget>

#include <functional>

class AppLocalizations;
class QLabel;

// One stored message of the session viewer: the user's at the right, at
// most 75 % of the row wide, every other role at the left, at most 95 %;
// the role label, the message's charts, its text as selectable markdown and
// the footer with time and token count.
class AdminMessageBubble : public QWidget
{
    Q_OBJECT
public:
    // chartState gives the state of the message's chart at an entry index,
    // so that a bubble built again keeps the choices made in its charts.
    AdminMessageBubble(const AdminSessionMessage &message, const AppLocalizations &texts,
                       std::function<ChartViewState(int)> chartState, QWidget *parent = nullptr);

    bool fromUser() const { return fromUser_; }
    QString roleText() const;
    // Empty when the message has neither a time nor a token count.
    QString footerText() const;
    QList<QWidget *> chartViews() const { return charts_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    AdminSessionMessage message_;
    const AppLocalizations &texts_;
    std::function<ChartViewState(int)> chartState_;
    bool fromUser_;
    bool rebuilding_ = false;
    QWidget *bubble_ = nullptr;
    QLabel *role_ = nullptr;
    QLabel *footer_ = nullptr;
    QList<QWidget *> charts_;
};
