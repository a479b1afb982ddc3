#pragma once

#include "almanac/GpsAlmanac.h"
#include "engine/GpsTime.h"

// x reduced to [0, 2 pi): x - trunc(x / 2 pi) * 2 pi, then 2 pi added while negative.
double Norm2Pi(double x);

// A satellite's ECEF position (metres) and velocity in the rotating frame (m/s).
struct SatelliteState {
    double x = 0;
    double y = 0;
    double z = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
};

// The terms of an orbit that do not change with time, worked out once per almanac.
struct OrbitConstants {
    double meanMotion = 0; // rad/s
    double rootOneMinusEccSq = 0;
    double cosInclination = 0;
    double sinInclination = 0;
    double cosArgPerigee = 0;
    double sinArgPerigee = 0;
    // The rest serve the evaluation of many instants, which reads no almanac record.
    double semiMajorAxis = 0; // m
    double eccentricity = 0;
    double referenceTime = 0; // week and toa as a GpsTime
    double meanAnomalyAtToa = 0;
    double nodeRate = 0;        // rate of the right ascension minus the earth's rate, rad/s
    double nodeAtReference = 0; // the node at the reference time, before the drift over dt
    double seriesSinM = 0;      // e (1 - e^2 / 8): the factor of sin M in the eccentric anomaly
    double seriesSinMCosM = 0;  // e^2: the factor of sin M cos M
    // Small enough that E - M stays under 0.11 rad, where a short series gives its sine and cosine.
    bool smallEccentricity = false;
};

OrbitConstants MakeOrbitConstants(const GpsAlmanac& almanac);

// The almanac orbit at `t`: Kepler elements with the node drifting at the almanac's rate, the
// eccentric anomaly from a closed series instead of an iteration, no harmonic corrections.
// `constants` must come from the same almanac.
SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, const OrbitConstants& constants, GpsTime t);
inline SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, GpsTime t)
{
    return AlmanacOrbit(almanac, MakeOrbitConstants(almanac), t);
}
