#include "engine/GlonassEphemerisArc.h"

#include "engine/GlonassOrbit.h"

#include <cmath>

GlonassEphemerisArc::GlonassEphemerisArc(const GlonassEphemeris& ephemeris)
{
    static_assert((kNodes - 1) * kNodeSpacing == 2 * kGlonassArcReach);
    std::array<double, kNodes> times;
    for (int i = 0; i < kNodes; ++i)
        times[i] = ephemeris.reference - kGlonassArcReach + i * kNodeSpacing;
    std::array<std::optional<SatelliteState>, kNodes> states;
    GlonassEphemerisSeries(ephemeris, times.data(), kNodes, states.data());
    for (int i = 0; i < kNodes; ++i) {
        if (!states[i])
            return;
        nodes_[i] = MakeGlonassHermiteNode(times[i], *states[i], {ephemeris.ax, ephemeris.ay, ephemeris.az});
    }
    start_ = times.front();
    end_ = times.back();
}

std::optional<SatelliteState> GlonassEphemerisArc::StateAt(double t) const
{
    const GlonassNodePair nodes = NodesAt(t);
    if (nodes.from == nullptr)
        return std::nullopt;
    return GlonassHermiteState(*nodes.from, *nodes.to, t);
}
