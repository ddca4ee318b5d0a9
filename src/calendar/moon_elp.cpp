#include "calendar/astronomy.h"
#include "calendar/periodic_series.h"

#include <cstdlib>

// The Moon's geocentric longitude from the main terms of ELP-2000/82 (Meeus,
// ch. 47, table 47.A): multiples of D, M, M', F and the coefficient of the
// sine in 1e-6 degree.

namespace calendar {

namespace {

struct LunarTerm
{
    signed char d, m, mp, f;
    int coefficient;
};

constexpr LunarTerm terms[] = {
    {0, 0, 1, 0, 6288774}, {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116}, {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},  {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},   {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},  {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},  {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},  {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},   {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},   {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},    {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},   {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},  {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},   {2, -2, 0, 0, 2236},
    {0, 1, 2, 0, -2120},   {0, 2, 0, 0, -2069},    {2, -2, -1, 0, 2048},  {2, 0, 1, -2, -1773},
    {2, 0, 0, 2, -1595},   {4, -1, -1, 0, 1215},   {0, 0, 2, 2, -1110},   {3, 0, -1, 0, -892},
    {2, 1, 1, 0, -810},    {4, -1, -2, 0, 759},    {0, 2, -1, 0, -713},   {2, 2, -1, 0, -700},
    {2, 1, -2, 0, 691},    {2, -1, 0, -2, 596},    {4, 0, 1, 0, 549},     {0, 0, 4, 0, 537},
    {4, -1, 0, 0, 520},    {1, 0, -2, 0, -487},    {2, 1, 0, -2, -399},   {0, 0, 2, -2, -381},
    {1, 1, 1, 0, 351},     {3, 0, -2, 0, -340},    {4, 0, -3, 0, 330},    {2, -1, 2, 0, 327},
    {0, 2, 1, 0, -323},    {1, 1, -1, 0, 299},     {2, 0, 3, 0, 294},
};

}  // namespace

Motion moonMotionWithoutNutation(double jde)
{
    const double t = centuriesSinceJ2000(jde);
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double meanLongitude = 218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 - t4 / 65194000;
    const double d = 297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 113065000;
    const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000;
    const double mp = 134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 14712000;
    const double f = 93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 + t4 / 863310000;
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.290 * t;
    // The decreasing eccentricity of the Earth's orbit scales the terms in M.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;

    double sum = 3958 * std::sin(a1 * degree) + 1962 * std::sin((meanLongitude - f) * degree)
                 + 318 * std::sin(a2 * degree);
    // The rate from the terms of the table and the linear parts of their
    // arguments, in 1e-6 degree per century; the others add less than 1e-4
    // degree a day.
    double rate = 0;
    for (const LunarTerm &term : terms) {
        const double argument = term.d * d + term.m * m + term.mp * mp + term.f * f;
        const double scale = std::abs(term.m) == 2 ? e * e : (term.m != 0 ? e : 1.0);
        sum += term.coefficient * scale * std::sin(argument * degree);
        const double argumentRate
            = term.d * 445267.1114034 + term.m * 35999.0502909 + term.mp * 477198.8675055 + term.f * 483202.0175233;
        rate += term.coefficient * scale * std::cos(argument * degree) * argumentRate * degree;
    }
    return {normalizedDegrees(meanLongitude + sum * 1e-6), (481267.88123421 + rate * 1e-6) / 36525.0};
}

double apparentMoonLongitude(double jde)
{
    return normalizedDegrees(moonMotionWithoutNutation(jde).longitude + nutationInLongitude(jde));
}

}  // namespace calendar
