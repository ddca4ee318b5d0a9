#pragma once

#include <cmath>
#include <span>

// Shared pieces of the series evaluations.

namespace calendar {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180.0;

inline double normalizedDegrees(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Julian centuries of 36525 days from J2000.0.
inline double centuriesSinceJ2000(double jde)
{
    return (jde - 2451545.0) / 36525.0;
}

// One term A cos(B + C t) of a VSOP87 series.
struct CosineTerm
{
    double amplitude;
    double phase;
    double frequency;
};

inline double sumOfTerms(std::span<const CosineTerm> terms, double t)
{
    double sum = 0;
    for (const CosineTerm &term : terms)
        sum += term.amplitude * std::cos(term.phase + term.frequency * t);
    return sum;
}

}  // namespace calendar
