/*
 * Builds an invented 32-satellite GPS almanac set and fixes the GPS time at its reference, so
 * benchmarks have a constellation without reading any file.
 */
#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "base/AngleUnits.h"
#include "engine/GpsTime.h"

#include <cstdint>
#include <numbers>

inline constexpr int kBenchAlmanacWeek = 2300;
inline constexpr std::uint32_t kBenchAlmanacToa = 405504;
// The almanacs' reference time, where the benchmarks' epochs start.
inline constexpr GpsTime kBenchStart = kBenchAlmanacWeek * 604800.0 + kBenchAlmanacToa;

// 32 GPS-like satellites: eight planes of four, 55 degrees, 26560 km, small eccentricities.
inline GpsAlmanacSet BenchConstellation()
{
    GpsAlmanacSet set;
    for (int sv = 0; sv < kSatelliteCount; ++sv) {
        GpsAlmanac& a = set.slots[static_cast<std::size_t>(sv)];
        // Satellites 0 to 3 form plane 0 and 28 to 31 form plane 7. Each plane's right ascension
        // is 45 degrees past the last, from -170 to 145.
        const int plane = sv / 4;
        a.valid = 1;
        a.semiMajorAxis = 26559700;
        // sv % 7 spreads eccentricity from 0.002 to 0.011; sv 5 gives 0.002 + 0.0075 = 0.0095.
        a.eccentricity = 0.002 + 0.0015 * (sv % 7);
        a.inclination = 55 * kRadiansPerDegree;
        a.rightAscension = (plane * 45 - 170) * kRadiansPerDegree;
        a.rateRightAscension = -8.0e-9;
        a.argPerigee = (40 + 23 * (sv % 4)) * kRadiansPerDegree;
        // Within a plane the four satellites are 90 degrees apart in mean anomaly, and each plane
        // shifts them by 11 degrees more.
        a.meanAnomaly = (sv % 4 * 90 + plane * 11 - 160) * kRadiansPerDegree;
        a.toa = kBenchAlmanacToa;
        a.week = kBenchAlmanacWeek;
    }
    return set;
}
