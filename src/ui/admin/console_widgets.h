#pragma once

#include "app/theme/app_theme.h"

#include <QStackedWidget>
#include <QWidget>

#include <functional>

class AdminProvider;
class AppLocalizations;
class BackendClient;
class Clock;
class QLabel;
class QToolButton;
class QVBoxLayout;

// What the console and its tabs work with.
struct ConsoleDependencies
{
    AdminProvider &admin;
    Clock &clock;
    const AppLocalizations &texts;
    // The signed-in administrator's own account id, for the changes that
    // ask first.
    std::function<QString()> ownUserId;
    // The referrer settings and payout tabs talk to the server directly.
    BackendClient &backend;
};

// A raised card of the console: the card surface with a faint shadow and a
// hairline border, painted from the theme in force.
class ConsoleCard : public QWidget
{
    Q_OBJECT
public:
    explicit ConsoleCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A small semi-bold badge in a colour of the theme, on that colour at 15 %.
class ConsoleBadge : public QWidget
{
    Q_OBJECT
public:
    using Color = std::function<QColor(const AppTheme &)>;
    ConsoleBadge(QWidget *parent = nullptr);
    void set(const QString &text, Color color);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    Color color_;
};

// A label and its value: the label muted in an 80-pixel column.
struct InfoRow
{
    QWidget *row;
    QLabel *value;
};
InfoRow infoRow(const QString &label, QWidget *parent);

// A flat card action: icon beside text, a pointing hand over it.
QToolButton *consoleActionButton(QWidget *parent);

// A section heading of a console tab.
QLabel *consoleHeading(const QString &text, QWidget *parent);
// A one-pixel line in the theme's divider colour.
QWidget *consoleDivider(QWidget *parent);
// An indeterminate progress indicator of the given width.
QWidget *busyIndicator(int width, QWidget *parent);

// A console tab's body: a centred progress indicator, a centred notice, or
// the content.
class TabBody : public QStackedWidget
{
    Q_OBJECT
public:
    TabBody(QWidget *content, QWidget *parent = nullptr);
    void showBusy();
    void showNotice(const QString &text);
    void showContent();
    QString notice() const;
    bool showsBusy() const;

private:
    QLabel *notice_;
};

// A page of the console that can be reloaded (the refresh button and F5).
class ConsoleTab : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void reload() = 0;

protected:
    // The tab's first load, once it is first shown and drawn; nothing by
    // default.
    virtual void firstShown() {}
    void showEvent(QShowEvent *event) override;

private:
    bool shown_ = false;
};
