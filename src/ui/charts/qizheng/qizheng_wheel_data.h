#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the Qi Zheng Si Yu chart wheel draws, read from a chart entry's
// `data` map. Plain records, built once and then only read.

struct QiZhengWheelMeta
{
    QString birth;     // a date-time text such as an ISO timestamp
    QString timezone;
    double longitude = 0;  // degrees east; 0 when absent
    double latitude = 0;   // degrees north; 0 when absent
    int mansionMode = 0;   // 0 modern, 1 ancient, 2 sidereal, 3 and 4 Xinghai Cilin
};

struct QiZhengWheelPlanet
{
    int index = -1;  // the palette's colour slot; -1 when absent
    QString shortName;
    std::optional<double> longitude;  // ecliptic degrees; none is not drawn
    bool retrograde = false;
};

struct QiZhengWheelPillars
{
    QStringList stems;     // year, month, day, hour
    QStringList branches;  // the same order
    QString animal;

    // Both stems and branches hold at least four entries.
    bool isComplete() const;
};

struct QiZhengWheelShensha
{
    int sector = -1;  // 0 is 0° to 30° (戌) … 11 is 330° to 360° (亥); -1 when absent
    QStringList stars;
};

struct QiZhengWheelData
{
    QiZhengWheelMeta meta;
    std::vector<QiZhengWheelPlanet> planets;  // in server order
    // Start longitudes of the 28 mansions from 娄; used only when it holds
    // exactly 28 numbers.
    std::vector<std::optional<double>> stellarBoundaries;
    // House cusps, the life house (命) first; a cusp without a valid
    // longitude is not drawn but keeps its place.
    std::vector<std::optional<double>> houses;
    std::optional<double> lifeSign;  // 命度, ecliptic degrees
    std::optional<double> selfSign;  // 身度, ecliptic degrees
    QiZhengWheelPillars fourPillars;
    std::vector<QiZhengWheelShensha> shensha;  // by sector, ascending, -1 first

    // Without planets and houses there is nothing to draw.
    bool isEmpty() const { return planets.empty() && houses.empty(); }
};

// Reads `data` leniently: a missing key or a value of the wrong kind gives
// the field's default, and one malformed block affects only itself.
QiZhengWheelData parseQiZhengWheelData(const Json &data);
