#include "engine/GlonassEphemerisArc.h"

#include "engine/GlonassOrbit.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kNodeSpacing = 900; // s

} // namespace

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
    valid_ = true;
}

GlonassNodePair GlonassEphemerisArc::NodesAt(double t) const
{
    const double sinceStart = t - nodes_.front().t;
    // Also false for an instant that is not a number.
    if (!valid_ || !(sinceStart >= 0 && t <= nodes_.back().t))
        return {};
    const int from = std::min(static_cast<int>(sinceStart / kNodeSpacing), kNodes - 2);
    return {&nodes_[from], &nodes_[from + 1]};
}

std::optional<SatelliteState> GlonassEphemerisArc::StateAt(double t) const
{
    const GlonassNodePair nodes = NodesAt(t);
    if (nodes.from == nullptr)
        return std::nullopt;
    return GlonassHermiteState(*nodes.from, *nodes.to, t);
}
