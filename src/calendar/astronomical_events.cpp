#include "calendar/astronomy.h"
#include "calendar/kept_values.h"
#include "calendar/periodic_series.h"

// Instants found by Newton steps on the apparent longitudes: the Sun's mean
// rate, and for new moons the Moon's true one, make the steps converge to a
// small fraction of a second.

namespace calendar {

namespace {

constexpr double meanSynodicMonth = 29.530588861;
constexpr double firstNewMoonJde = 2451550.09766;  // 2000-01-06
constexpr double sunDegreesPerDay = 360.0 / 365.2422;
constexpr double toleranceDays = 1e-7;

// Difference of two angles in (-180, 180].
double angleBetween(double degrees, double target)
{
    const double d = normalizedDegrees(degrees - target);
    return d > 180.0 ? d - 360.0 : d;
}

// Steps from a first guess by the days that `stepDays` finds at each
// instant (given in TT) until they become small.
template <typename Step>
double solve(double guessUt, Step stepDays)
{
    double jd = guessUt;
    for (int i = 0; i < 30; ++i) {
        const double step = stepDays(ephemerisDay(jd));
        jd -= step;
        if (std::abs(step) < toleranceDays)
            break;
    }
    return jd;
}

// The nutation moves the Sun and the Moon alike, so the elongation is taken
// without it.
double computeNewMoon(int lunation)
{
    const double guessJde = firstNewMoonJde + meanSynodicMonth * lunation;
    const double guessUt = guessJde - deltaTSeconds(guessJde) / 86400.0;
    return solve(guessUt, [](double jde) {
        const MoonMotion moon = moonMotionWithoutNutation(jde);
        return angleBetween(moon.longitude, sunLongitudeWithoutNutation(jde)) / (moon.degreesPerDay - sunDegreesPerDay);
    });
}

KeptValues<int, double> &keptNewMoons()
{
    static KeptValues<int, double> instance(computeNewMoon);
    return instance;
}

}  // namespace

double sunLongitudeInstant(double degrees, double guessJulianDay)
{
    return solve(guessJulianDay,
                 [degrees](double jde) { return angleBetween(apparentSunLongitude(jde), degrees) / sunDegreesPerDay; });
}

double newMoonInstant(int lunation)
{
    return keptNewMoons().at(lunation);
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
