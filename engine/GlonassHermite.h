#pragma once

#include "engine/SatelliteState.h"

#include <array>

// A state of the rotating frame with its acceleration, at an instant: a node of the interpolation.
struct GlonassHermiteNode {
    double t = 0; // GPS scale
    SatelliteState state;
    std::array<double, 3> acceleration{}; // m/s^2
};

// The nodes either side of an instant; null where there are none.
struct GlonassNodePair {
    const GlonassHermiteNode* from = nullptr;
    const GlonassHermiteNode* to = nullptr;
};

// The node of `state` at `t`, its acceleration from GlonassAcceleration.
GlonassHermiteNode MakeGlonassHermiteNode(double t, const SatelliteState& state,
                                          const std::array<double, 3>& extraAcceleration);

// The state at `t` on the quintic polynomial through the positions, velocities and accelerations of
// two nodes (from.t < to.t), the velocity its rate. A GLONASS orbit sampled every 15 minutes comes
// back to within about 2 cm, every 30 minutes to within a metre or two.
SatelliteState GlonassHermiteState(const GlonassHermiteNode& from, const GlonassHermiteNode& to, double t);
