#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The tables of a Qi Zheng Si Yu chart, read from a chart entry's `detail`
// map. Plain records, built once and then only read; a number the server did
// not send (or sent as a text that is no number) is none, never 0.

struct QiZhengPillarTexts
{
    QString year;
    QString month;
    QString day;
    QString hour;
    QString animal;

    // Year, month, day and hour, the empty ones dropped, joined by a blank.
    QString joinedText() const;
};

struct QiZhengBasic
{
    QString birth;
    QString timezone;
    std::optional<double> longitude;
    std::optional<double> latitude;
    QString trueSolarTime;
    QiZhengPillarTexts fourPillars;
};

struct QiZhengStar
{
    QString name;
    std::optional<double> longitude;
    std::optional<double> latitude;
    std::optional<double> rightAscension;
    std::optional<double> declination;
    std::optional<double> azimuth;
    std::optional<double> trueAltitude;
    std::optional<double> apparentAltitude;
    QString sign;
    std::optional<double> signDegree;
    QString mansion;
    std::optional<double> mansionDegree;
    QString house;  // empty from servers that do not send it
    QString speedState;
    QStringList energyState;
    QString wuXing;
    QString houseRuler;
    QStringList rules;
    QStringList fixedStars;
};

struct QiZhengLifeBody
{
    std::optional<double> lifeLongitude;
    QString lifeSign;
    QString lifeMansion;
    QString lifeBranch;
    QString lifeHouseRuler;
    QString lifeDegreeRuler;
    std::optional<double> bodyLongitude;
    QString bodySign;
    QString bodyMansion;
    QString bodyHouseRuler;
    QString bodyDegreeRuler;
};

struct QiZhengHouse
{
    QString name;
    std::optional<double> longitude;
    QString sign;
    QString ruler;
};

struct QiZhengTianXing
{
    QString zhiYuan;
    QString juZhu;
    QString tianJing;
    QString tianYuan;
    QString diYuan;
    QString renYuan;
    QString diWei;
    QString zhiNan;
    QString renXing;
    QString guiYuan;
    QString tianLu;
};

struct QiZhengLimitPeriod
{
    QString name;
    QString branch;
    std::optional<double> startAge;
    std::optional<double> endAge;
    std::optional<double> startYear;
    std::optional<double> endYear;
};

struct QiZhengLimits
{
    std::optional<double> childhoodYears;
    std::optional<double> currentAge;
    std::optional<double> startLongitude;
    std::optional<double> endLongitude;
    std::optional<double> currentLongitude;
    QString currentHouse;
    QString currentMansion;
    std::vector<QiZhengLimitPeriod> timeline;
};

struct QiZhengHouseStatus
{
    QStringList weakHouses;
    QStringList solidHouses;
    QString sunrise;
    QString sunset;
    QString moonrise;
    QString moonset;
};

struct QiZhengEnYong
{
    QString wuXing;
    QString relation;
};

struct QiZhengPattern
{
    QString name;
    std::optional<double> level;
    QString desc;
};

struct QiZhengPatterns
{
    std::vector<QiZhengPattern> good;
    std::vector<QiZhengPattern> bad;

    bool hasPatterns() const { return !good.empty() || !bad.empty(); }
};

struct QiZhengShenshaItem
{
    QString name;
    QString meaning;
};

struct QiZhengShenshaGroup
{
    QString branch;
    QString house;
    QString changSheng;  // the twelve-stage growth state
    std::vector<QiZhengShenshaItem> items;
};

struct QiZhengDetail
{
    QiZhengBasic basic;
    std::vector<QiZhengStar> planets;  // in server order
    QiZhengLifeBody lifeBody;
    std::vector<QiZhengHouse> houses;  // in server order
    QiZhengTianXing tianXing;
    QiZhengLimits limits;
    QiZhengHouseStatus houseStatus;
    std::vector<std::pair<QString, QiZhengEnYong>> enYong;  // in the server's key order
    QiZhengPatterns patterns;
    std::vector<QiZhengShenshaGroup> shensha;

    // Whether any table has something to show.
    bool hasContent() const;
};

// Reads `detail` leniently, like parseQiZhengWheelData; keys it does not
// know (`note`) are not kept.
QiZhengDetail parseQiZhengDetail(const Json &detail);
