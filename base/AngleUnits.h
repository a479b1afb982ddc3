#pragma once

#include <numbers>

// The program's angle units. Three factors keep the rounded values that the stored settings, the
// tenths on screen and the almanac page have always been computed with, so that no value that lies
// on a boundary moves: change them and displayed tenths and minutes may change by one.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
inline constexpr double kTenthsPerRadian = 572.957795130823;    // tenths of a degree
inline constexpr double kRadiansPerMinute = 0.0002908882086657; // an arc minute, as the site dialog picks
inline constexpr double kAlmanacDegreesPerRadian = 57.2957795130823; // the almanac page's degrees
inline constexpr double kDegreesPerTenth = 0.1;
