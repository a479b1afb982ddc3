#pragma once

// The geodetic datum of every computation: WGS 84. The record is constant-initialised, so it is
// complete before any code runs and needs no fill at start-up.
struct Datum {
    char name[24];
    double gm;             // earth's gravitational constant, m^3/s^2
    double earthRate;      // earth rotation rate, rad/s
    double semiMajorAxis;  // a, metres
    double eccentricitySq; // e^2 = 2f - f^2, f = 1/298.257223563
    double oneMinusEccSq;  // 1 - e^2
};

inline constexpr Datum kDatum = {"WGS84",   3.986005e14,           7.2921151467e-5,
                                 6378137.0, 0.0066943799901413165, 0.9933056200098587};
