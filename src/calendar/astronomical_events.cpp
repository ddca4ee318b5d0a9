#include "calendar/astronomy.h"
#include "calendar/periodic_series.h"

// Instants found by Newton steps on the apparent longitudes: the rates used
// are the mean ones, which is enough for the steps to converge to a small
// fraction of a second.

namespace calendar {

namespace {

constexpr double meanSynodicMonth = 29.530588861;
constexpr double firstNewMoonJde = 2451550.09766;  // 2000-01-06
constexpr double sunDegreesPerDay = 360.0 / 365.2422;
constexpr double elongationDegreesPerDay = 360.0 / meanSynodicMonth;
constexpr double toleranceDays = 1e-7;

// Difference of two angles in (-180, 180].
double angleBetween(double degrees, double target)
{
    const double d = normalizedDegrees(degrees - target);
    return d > 180.0 ? d - 360.0 : d;
}

template <typename Offset>
double solve(double guessUt, double rate, Offset offsetDegrees)
{
    double jd = guessUt;
    for (int i = 0; i < 30; ++i) {
        const double step = offsetDegrees(ephemerisDay(jd)) / rate;
        jd -= step;
        if (std::abs(step) < toleranceDays)
            break;
    }
    return jd;
}

}  // namespace

double sunLongitudeInstant(double degrees, double guessJulianDay)
{
    return solve(guessJulianDay, sunDegreesPerDay,
                 [degrees](double jde) { return angleBetween(apparentSunLongitude(jde), degrees); });
}

double newMoonInstant(int lunation)
{
    const double guessJde = firstNewMoonJde + meanSynodicMonth * lunation;
    const double guessUt = guessJde - deltaTSeconds(guessJde) / 86400.0;
    return solve(guessUt, elongationDegreesPerDay, [](double jde) {
        return angleBetween(apparentMoonLongitude(jde), apparentSunLongitude(jde));
    });
}

int lunationAtOrBefore(double julianDay)
{
    int k = static_cast<int>(std::floor((julianDay - firstNewMoonJde) / meanSynodicMonth));
    // True new moons stray up to about 14 hours from the mean ones.
    while (newMoonInstant(k + 1) <= julianDay)
        ++k;
    while (newMoonInstant(k) > julianDay)
        --k;
    return k;
}

}  // namespace calendar
