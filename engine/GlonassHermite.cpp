#include "engine/GlonassHermite.h"

#include "engine/GlonassStateIntegrator.h"
#include "engine/ScalarOps.h"

#include <array>
#include <cstddef>

namespace
{
#include "engine/GlonassHermiteModel-inl.h"
} // namespace

GlonassHermiteNode MakeGlonassHermiteNode(double t, const SatelliteState& state,
                                          const std::array<double, 3>& extraAcceleration)
{
    return {t, state, GlonassAcceleration(state, extraAcceleration)};
}

SatelliteState GlonassHermiteState(const GlonassHermiteNode& from, const GlonassHermiteNode& to, double t)
{
    const SatelliteState& s0 = from.state;
    const SatelliteState& s1 = to.state;
    const HermiteNodes<double> nodes{from.t,
                                     to.t - from.t,
                                     {s0.x, s0.y, s0.z},
                                     {s0.vx, s0.vy, s0.vz},
                                     from.acceleration,
                                     {s1.x, s1.y, s1.z},
                                     {s1.vx, s1.vy, s1.vz},
                                     to.acceleration};
    std::array<double, 3> position;
    std::array<double, 3> velocity;
    HermiteState(ScalarOps(), nodes, t, position, velocity);
    return {position[0], position[1], position[2], velocity[0], velocity[1], velocity[2]};
}
