#pragma once

#include "engine/KeplerOrbit.h"

#include <array>

// RK4 at this step lands within 6 cm of a 5 s integration 15 minutes from tb and within 11 cm
// 30 minutes away (every record of 2023-01-01; 60 s steps: under 2 mm), against broadcast orbits
// good to a few metres, at a third of the cost.
inline constexpr double kGlonassIntegrationStep = 180; // s

// The acceleration (m/s^2) of a state of the rotating PZ-90 frame under the central body, the J2
// term, the centrifugal and Coriolis terms and a constant extra acceleration.
std::array<double, 3> GlonassAcceleration(const SatelliteState& s, const std::array<double, 3>& extra);

// A GLONASS state vector carried through time under GlonassAcceleration by 4th-order Runge-Kutta.
// The integration walks a grid of whole steps (kGlonassIntegrationStep unless a check that needs
// less than metres asks for longer ones) from the epoch and lands on an
// instant with one shorter step off the grid, so that an instant's state does not depend on the
// instants asked before it. Instants asked in order away from the epoch continue the walk where the
// last one left it; any other instant starts it again from the epoch.
class GlonassStateIntegrator
{
  public:
    GlonassStateIntegrator(const SatelliteState& atEpoch, const std::array<double, 3>& extraAcceleration,
                           double step = kGlonassIntegrationStep);

    // The state `dt` seconds after the epoch (before it when negative). `dt` must be finite; the caller
    // bounds it, and with it the number of steps.
    SatelliteState StateAt(double dt);

  private:
    using Vector = std::array<double, 6>;

    Vector Rates(const Vector& s) const;
    Vector Step(const Vector& s, double h) const;

    Vector epochState_;
    std::array<double, 3> extra_;
    double step_;
    long gridSteps_ = 0; // signed whole steps from the epoch to gridState_
    Vector gridState_;
};
