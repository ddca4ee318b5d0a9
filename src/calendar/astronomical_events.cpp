#include "calendar/astronomy.h"
#include "calendar/kept_values.h"
#include "calendar/periodic_series.h"

// Instants found by Newton steps on the apparent longitudes: for solar terms
// at the Sun's mean rate, for new moons at the true rates from a close first
// guess; either converges to a small fraction of a second.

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

// The instant (TT) of a new moon from its mean one and the largest periodic
// terms (Meeus, ch. 49): within a few minutes of the true one, close enough
// for the steps to converge in two or three.
double approximateNewMoonJde(int lunation)
{
    const double k = lunation;
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2) * degree;
    const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2) * degree;
    const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2) * degree;
    const double omega = (124.7746 - 1.56375588 * k + 0.0020672 * t2) * degree;
    return firstNewMoonJde + meanSynodicMonth * k + 0.00015437 * t2 - 0.40720 * std::sin(mp)
           + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mp) + 0.01039 * std::sin(2 * f)
           + 0.00739 * e * std::sin(mp - m) - 0.00514 * e * std::sin(mp + m) + 0.00208 * e * e * std::sin(2 * m)
           - 0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) + 0.00056 * e * std::sin(2 * mp + m)
           - 0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) + 0.00038 * e * std::sin(m - 2 * f)
           - 0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(omega);
}

// The nutation moves the Sun and the Moon alike, so the elongation is taken
// without it; the steps use the true rates of both.
double computeNewMoon(int lunation)
{
    const double guessJde = approximateNewMoonJde(lunation);
    const double guessUt = guessJde - deltaTSeconds(guessJde) / 86400.0;
    return solve(guessUt, [](double jde) {
        const Motion moon = moonMotionWithoutNutation(jde);
        const Motion sun = sunMotionWithoutNutation(jde);
        return angleBetween(moon.longitude, sun.longitude) / (moon.degreesPerDay - sun.degreesPerDay);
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
