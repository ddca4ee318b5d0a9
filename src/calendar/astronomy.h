#pragma once

// Positions of the Sun and the Moon as seen from the Earth's centre, and the
// instants of solar terms and new moons derived from them.
//
// Sources (published series, truncated as in J. Meeus, "Astronomical
// Algorithms", 2nd ed.):
// - Earth: VSOP87 (Bretagnon & Francou 1988), the truncated L and R series of
//   Meeus's Appendix III, with the FK5 correction; about 1" in longitude.
// - Moon: the main terms of ELP-2000/82 (Chapront-Touze & Chapront) as
//   tabulated by Meeus (ch. 47); about 10" in longitude.
// - Nutation: the IAU 1980 theory, all 63 terms in longitude.
// - Aberration: the constant -20.4898" / R.
// - Delta T: the polynomials of Espenak & Meeus (NASA, 2006).
// Together these place solar terms within about half a minute and new moons
// within about half a minute for 1900-2100.
//
// Julian days here are in Universal Time unless a name says otherwise;
// "jde" is a Julian Ephemeris Day (Terrestrial Time).

namespace calendar {

// TT - UT in seconds at a Julian day.
double deltaTSeconds(double julianDay);
double ephemerisDay(double julianDayUt);

// Apparent geocentric ecliptic longitudes, degrees in [0, 360).
double apparentSunLongitude(double jde);
double apparentMoonLongitude(double jde);

// The same less the nutation in longitude (referred to the mean equinox of
// date), for differences of the two, where the nutation cancels; with their
// rates in degrees a day, within 2e-4 degree a day.
struct Motion
{
    double longitude;
    double degreesPerDay;
};
Motion sunMotionWithoutNutation(double jde);
Motion moonMotionWithoutNutation(double jde);

// Nutation in longitude, degrees.
double nutationInLongitude(double jde);

// The instant (UT) at which the Sun's apparent longitude reaches `degrees`,
// searched from a first guess within a few days of it.
double sunLongitudeInstant(double degrees, double guessJulianDay);

// The instant (UT) of new moon number `lunation`, counted from the new moon
// of 2000-01-06 (lunation 0). Results are kept.
double newMoonInstant(int lunation);
// The number of the last new moon at or before a Julian day (UT).
int lunationAtOrBefore(double julianDay);

}  // namespace calendar
