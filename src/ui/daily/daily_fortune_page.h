#pragma once

#include "ui/daily/daily_fortune_report.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

// "我的今日天象运势": the signed-in user's fortune of the day as a column of
// cards. It never calls the server. It closes with "__open_sky_report__",
// with the question for the assistant, or, going back, with no result.
class DailyFortunePage : public QWidget
{
    Q_OBJECT
public:
    explicit DailyFortunePage(const DailyFortuneReport &report, QWidget *parent = nullptr);

    // Opens or closes the astronomical basis panel, when there is one.
    void setBasisExpanded(bool expanded);

private:
    QWidget *scoreHeader(const DailyFortuneReport &report);
    QWidget *dosAndDonts(const DailyFortuneReport &report);
    QWidget *lifePalace(const DailyFortuneReport &report);
    QWidget *basisPanel(const DailyFortuneReport &report);
    QWidget *starStatus(const StarStatus &status, QWidget *parent);
    QWidget *keyHours(const QList<KeyHour> &hours, QWidget *parent);
    QWidget *explanation();
    void addButtons(QVBoxLayout *column, const DailyFortuneReport &report);

    QWidget *basisBody_ = nullptr;
    std::function<void()> toggleBasis_;
    bool basisOpen_ = false;
};

// A titled text section of the daily pages: a bordered card with an icon and
// a bold title over the text.
QWidget *dailyTextSection(char32_t icon, const QString &title, const QString &text, QWidget *parent);
