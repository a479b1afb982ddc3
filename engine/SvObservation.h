#pragma once

// One satellite seen from the site at one instant.
struct SvObservation {
    double satX = 0; // ECEF position, metres
    double satY = 0;
    double satZ = 0;
    double range = 0;     // site to satellite, metres
    double rangeRate = 0; // m/s, positive while the satellite recedes
    double elevation = 0; // radians, -pi/2..pi/2
    double azimuth = 0;   // radians, [0, 2 pi) from north through east
    double north = 0;     // unit line of sight in the local frame
    double east = 0;
    double up = 0;
};
