#pragma once

#include "ui/charts/common/chart_view_state.h"

#include <QWidget>

class AdminProvider;
class AppLocalizations;
class ElidedLabel;
class JumpButtons;
class LazyColumn;
class QLabel;
class TabBody;

// One user's whole conversation, read-only, as the server stores it: a
// page above the console with a two-line title (the session's title; the
// account and the message count), one bubble per message and two floating
// buttons to the top and to the end. It shows the session of AdminProvider
// and follows it as it loads.
class AdminSessionViewer : public QWidget
{
    Q_OBJECT
public:
    AdminSessionViewer(AdminProvider &admin, const AppLocalizations &texts, QWidget *parent = nullptr);

    QString title() const;
    // Empty while no session is shown.
    QString subtitle() const;
    // The centred notice in place of the list; empty while none shows.
    QString notice() const;
    bool showsBusy() const;
    LazyColumn *list() const { return column_; }
    JumpButtons *jumpButtons() const { return jumps_; }

private:
    void refresh();

    AdminProvider &admin_;
    const AppLocalizations &texts_;
    ElidedLabel *title_;
    QLabel *subtitle_;
    TabBody *body_;
    LazyColumn *column_;
    JumpButtons *jumps_;
    // What the page was last drawn from: the list is rebuilt only when the
    // session's state changes, not on every notice of the holder.
    bool shownLoading_ = false;
    bool shownDetail_ = false;
    bool drawn_ = false;
    ChartViewStates chartStates_;
};

// Starts loading the session and opens the viewer over the window of
// `from`; the viewer shows its loading state until the session arrives.
void openSessionViewer(AdminProvider &admin, const AppLocalizations &texts, QWidget *from, const QString &sessionId);
