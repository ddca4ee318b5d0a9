#pragma once

#include "ui/daily/sky_report.h"

#include <QWidget>

class AuthProvider;
class QStackedLayout;
class QVBoxLayout;
class SkyReportHolder;

// The day's full sky report. It follows the holder: nothing while idle, a
// spinner while loading, the report, the not-yet-generated notice or the
// error. Its ask button closes it with the question for the assistant,
// built from the report and the signed-in user's birth data.
class SkyReportPage : public QWidget
{
    Q_OBJECT
public:
    SkyReportPage(SkyReportHolder &holder, AuthProvider &auth, QWidget *parent = nullptr);

private:
    void refresh();
    QWidget *reportBody(const SkyReport &report);
    QWidget *headerCard(const SkyReport &report, QWidget *parent);
    QWidget *starStatusSection(const StarStatus &status, QWidget *parent);
    QWidget *dosAndDontsCard(const SkyDosAndDonts &advice, QWidget *parent);
    QWidget *keyHoursTimeline(const QList<KeyHour> &hours, QWidget *parent);
    QWidget *notice(char32_t icon, const QString &title, const QString &text);

    SkyReportHolder &holder_;
    AuthProvider &auth_;
    QVBoxLayout *body_;
};
