#pragma once

#include "ui/daily/key_hour.h"
#include "ui/daily/record_fields.h"

#include <QList>

#include <optional>

struct SkyAdviceItem
{
    QString item;
    QString reason;
};

// A lucky colour or direction; the server's reason for it is not kept.
struct LuckyHint
{
    QString name;
};

struct SkyDosAndDonts
{
    QList<SkyAdviceItem> doList;
    QList<SkyAdviceItem> dontList;
    std::optional<LuckyHint> luckyColor;
    std::optional<LuckyHint> luckyDirection;
};

// Today's influence on one life palace.
struct MingongImpact
{
    QString mingong;
    QString palaces;
    QString impact;
};

// The day's general sky report, the same for every user.
struct SkyReport
{
    QString date;
    QString title;
    QString overview;
    QString moonAnalysis;
    std::optional<QString> specialEvents;
    std::optional<StarStatus> starStatus;
    QList<MingongImpact> mingongImpacts;
    std::optional<QString> generalAdvice;
    std::optional<SkyDosAndDonts> dosAndDonts;
    QList<KeyHour> keyHours;
};

// Throws UnreadableRecord when the answer does not read as a sky report.
SkyReport readSkyReport(const Json &object);
