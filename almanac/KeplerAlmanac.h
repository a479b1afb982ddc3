#pragma once

#include "almanac/OrbitRecords.h"

// The Kepler record of an almanac: no harmonic corrections and no rates but the node's, valid for a
// week around its reference time.

inline constexpr double kAlmanacValiditySeconds = 604800;

// The record of `sat` referred to `toa` seconds into `gpsWeek`, the GPS week in which the system's
// own week began, for a system whose time runs `systemMinusGpsSeconds` ahead of GPS time. The clock
// refers to the same instant. The orbit and clock numbers are left for the reader to fill.
KeplerRecord MakeKeplerAlmanac(SatelliteId sat, int gpsWeek, double toa, double systemMinusGpsSeconds = 0);
