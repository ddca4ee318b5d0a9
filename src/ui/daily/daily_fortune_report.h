#pragma once

#include "ui/daily/key_hour.h"
#include "ui/daily/record_fields.h"

#include <QList>

#include <optional>

// One thing to do or avoid; the server's reason is not kept.
struct FortuneAdviceItem
{
    QString item;
};

// The signed-in user's own report of the day.
struct DailyFortuneReport
{
    QString date;
    QString title;
    QString overview;
    QString moonAnalysis;
    QString specialEvents;
    StarStatus starStatus;
    int overallScore = 3;
    QString overallLevel;
    QList<FortuneAdviceItem> doList;
    QList<FortuneAdviceItem> dontList;
    std::optional<QString> luckyColor;
    std::optional<QString> luckyDirection;
    QList<KeyHour> keyHours;
    QString generalAdvice;
    std::optional<QString> mingongName;
    std::optional<QString> mingongPalaces;
    std::optional<QString> mingongImpact;
};

// Throws UnreadableRecord when the answer does not read as a fortune report.
DailyFortuneReport readDailyFortuneReport(const Json &object);

enum class FortuneV2Status { ok, needBirthInfo, pending, error };

// "FortuneV2Status.needBirthInfo"
QString fortuneV2StatusText(FortuneV2Status status);

// The report is there exactly when the status is ok.
struct FortuneV2Result
{
    FortuneV2Status status = FortuneV2Status::error;
    std::optional<DailyFortuneReport> report;
};
