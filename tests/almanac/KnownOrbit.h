#pragma once

// A GPS-like almanac chosen in the navigation message's units, and the check that a decoded record
// gives it back to within the resolution of each word field.

#include "QrntTestEncoder.h"
#include "almanac/GpsAlmanac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace KnownOrbit
{

inline const QrntTestEncoder::Orbit kOrbit{
    .eccentricity = 0.0098,
    .toa = 405504,
    .inclinationSemicircles = 55.0 / 180.0,
    .rateRightAscensionSemicirclesPerSecond = -2.55e-9,
    .health = 0,
    .sqrtA = 5153.65,
    .rightAscensionSemicircles = -0.382,
    .argPerigeeSemicircles = 0.287,
    .meanAnomalySemicircles = 0.796,
    .af0 = 1.2e-4,
    .af1 = -1.1e-11,
};

// Half the least significant bit of each field, with a little room for the decimal scale constants.
inline constexpr double kMargin = 1.001;
inline const double kEccentricityTolerance = std::ldexp(1.0, -22) * kMargin;
inline const double kAngleToleranceRad = std::numbers::pi * std::ldexp(1.0, -24) * kMargin;
inline const double kInclinationToleranceRad = std::numbers::pi * std::ldexp(1.0, -20) * kMargin;
inline const double kRateToleranceRadPerS = std::numbers::pi * std::ldexp(1.0, -39) * kMargin;
// A = sqrtA^2, so an error of half a unit of 2^-11 in sqrtA moves A by about 2 sqrtA times it.
inline const double kSemiMajorAxisToleranceM = 2 * 5153.65 * std::ldexp(1.0, -12) * kMargin;
inline const double kAf0ToleranceS = std::ldexp(1.0, -21) * kMargin;
inline const double kAf1Tolerance = std::ldexp(1.0, -39) * kMargin;

inline void ExpectMatches(const GpsAlmanac& almanac, const QrntTestEncoder::Orbit& orbit = kOrbit)
{
    constexpr double pi = std::numbers::pi;
    EXPECT_NEAR(almanac.eccentricity, orbit.eccentricity, kEccentricityTolerance);
    EXPECT_EQ(almanac.toa, orbit.toa);
    EXPECT_NEAR(almanac.inclination, orbit.inclinationSemicircles * pi, kInclinationToleranceRad);
    EXPECT_NEAR(almanac.rateRightAscension, orbit.rateRightAscensionSemicirclesPerSecond * pi,
                kRateToleranceRadPerS);
    EXPECT_EQ(almanac.health, orbit.health);
    EXPECT_NEAR(almanac.semiMajorAxis, orbit.sqrtA * orbit.sqrtA, kSemiMajorAxisToleranceM);
    EXPECT_NEAR(almanac.rightAscension, orbit.rightAscensionSemicircles * pi, kAngleToleranceRad);
    EXPECT_NEAR(almanac.argPerigee, orbit.argPerigeeSemicircles * pi, kAngleToleranceRad);
    EXPECT_NEAR(almanac.meanAnomaly, orbit.meanAnomalySemicircles * pi, kAngleToleranceRad);
    EXPECT_NEAR(almanac.af0, orbit.af0, kAf0ToleranceS);
    EXPECT_NEAR(almanac.af1, orbit.af1, kAf1Tolerance);
}

} // namespace KnownOrbit
