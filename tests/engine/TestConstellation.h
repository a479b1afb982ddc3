#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "base/AngleUnits.h"

#include <numbers>

// A GPS-like constellation for the engine tests: 24 satellites in six planes of 55 degrees, nearly
// circular orbits of 26560 km, all referred to week 2300, toa 405504 s (2024-02-03).
namespace TestConstellation
{

inline constexpr std::uint16_t kWeek = 2300;
inline constexpr std::uint32_t kToa = 405504;
inline constexpr double kReferenceTime = kWeek * 604800.0 + kToa;

inline GpsAlmanac Satellite(int plane, int inPlane, double eccentricity)
{
    GpsAlmanac a;
    a.valid = 1;
    a.semiMajorAxis = 26559700;
    a.eccentricity = eccentricity;
    a.inclination = 55 * kRadiansPerDegree;
    a.rightAscension = (plane * 60 - 170) * kRadiansPerDegree;
    a.rateRightAscension = -8.0e-9;
    a.argPerigee = (40 + 23 * inPlane) * kRadiansPerDegree;
    a.meanAnomaly = (inPlane * 90 + plane * 15 - 160) * kRadiansPerDegree;
    a.toa = kToa;
    a.week = kWeek;
    return a;
}

// Slots 0..23 filled, 24..31 empty.
inline GpsAlmanacSet Set()
{
    GpsAlmanacSet set;
    for (int sv = 0; sv < 24; ++sv)
        set.slots[sv] = Satellite(sv / 4, sv % 4, 0.002 + 0.0015 * (sv % 7));
    return set;
}

} // namespace TestConstellation
