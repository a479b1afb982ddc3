#pragma once

#include <cstdint>

// One satellite seen from the site at one instant of a series, with what a search over many instants
// needs: the angles in radians and in the cache's tenths, range, range rate and the unit line of sight.
struct SatelliteSample {
    double azimuthRad = 0;     // [0, 2 pi) from north through east
    double elevationRad = 0;   // -pi/2..pi/2
    std::int32_t azTenths = 0; // tenths of a degree, truncated toward zero, as the sample cache holds them
    std::int32_t elTenths = 0;
    double rangeM = 0;
    double rangeRate = 0; // m/s, positive while the satellite recedes
    double north = 0;     // unit line of sight in the local frame
    double east = 0;
    double up = 0;
};
