#pragma once

// A satellite's ECEF position (metres) and velocity in the rotating frame (m/s).
struct SatelliteState {
    double x = 0;
    double y = 0;
    double z = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
};
