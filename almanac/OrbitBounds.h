#pragma once

#include "almanac/SatelliteId.h"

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

// A GLONASS position's distance from the Earth's centre (m) that its orbit can reach.
bool IsGlonassOrbitRadius(double radius);

// Rates and clock terms no navigation satellite comes near: the node turns by well under a degree
// a day, and a clock is steered within a millisecond of its system's time.
inline constexpr double kMaxNodeRate = 1e-7;   // rad/s
inline constexpr double kMaxClockBias = 0.01;  // s
inline constexpr double kMaxClockDrift = 1e-6; // s/s
