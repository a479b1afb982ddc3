#pragma once

#include "almanac/GpsCalendar.h"
#include "almanac/OrbitRecords.h"
#include "almanac/SatelliteId.h"

#include <numbers>

// What the orbit of a navigation satellite of each system can be: a record outside these bounds
// comes from a damaged or foreign file and would place a satellite nowhere a receiver looks.
struct OrbitBounds {
    double minSemiMajorAxis; // m
    double maxSemiMajorAxis;
    double maxEccentricity;
    double minInclination; // rad
    double maxInclination;
};

const OrbitBounds& OrbitBoundsOf(GnssSystem system);

// A Keplerian orbit of `system`: every number finite and within the system's bounds.
bool IsOrbitOf(GnssSystem system, double semiMajorAxis, double eccentricity, double inclination);

// Rates and clock terms no navigation satellite comes near: the node turns by well under a degree
// a day, and a clock is steered within a millisecond of its system's time.
inline constexpr double kMaxNodeRate = 1e-7;   // rad/s
inline constexpr double kMaxClockBias = 0.01;  // s
inline constexpr double kMaxClockDrift = 1e-6; // s/s

// An angle of the orbit (node, perigee, anomaly): the messages give them within half a turn, some
// writers within a whole one.
inline constexpr double kMaxOrbitAngle = 2 * std::numbers::pi * (1 + 1e-12);

// The GPS-scale instant 2080-01-01 00:00, where the years the files' dates and the calendar reach end.
inline constexpr double kLastOrbitInstant = *DaysFromGpsEpoch(2080, 1, 1) * kSecondsPerDay;

// Whether every field of a record lies within what its message can carry and an orbit can be. A
// record of an uncatalogued satellite, of GLONASS in Keplerian form, or with a number no message
// holds is not.
bool IsPlausible(const KeplerRecord& record);
bool IsPlausible(const GlonassEphemeris& ephemeris);
bool IsPlausible(const GlonassAlmanac& almanac);
