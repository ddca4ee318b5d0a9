#pragma once

#include <QFrame>
#include <QString>

class Clock;
class QLabel;

// A short notice along the bottom of a page. A new notice replaces the one
// shown; each goes away by itself after its duration.
class MessageBar : public QFrame
{
    Q_OBJECT
public:
    QString text() const;

    // Shows `text` on `page` for `durationMs`, measured on `clock`; with an
    // action text, a button at its end that dismisses it at once.
    static MessageBar *show(QWidget *page, const QString &text, int durationMs, Clock &clock,
                            const QString &action = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MessageBar(QWidget *page);
    void place();

    QLabel *label_;
};

// An error's text as a message shows it: a leading "Exception: " removed.
QString shownErrorText(QString text);
