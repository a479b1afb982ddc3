#pragma once

#include "almanac/OrbitRecords.h"
#include "engine/GlonassHermite.h"

#include <array>
#include <limits>
#include <optional>

// How far either side of tb a record's arc reaches: a record is broadcast every 30 minutes for the
// quarter hour either side of tb, and the arc bridges a missing neighbour.
inline constexpr double kGlonassArcReach = 1800; // s

// The broadcast orbit of one record as a receiver keeps it: integrated once (GlonassEphemerisState)
// to nodes every 15 minutes from tb - kGlonassArcReach to tb + kGlonassArcReach, and interpolated
// between them (GlonassHermiteState), within about 2 cm of the integration at every instant and
// at the nodes equal to it.
class GlonassEphemerisArc
{
  public:
    explicit GlonassEphemerisArc(const GlonassEphemeris& ephemeris);

    // None for a record without an orbit (see GlonassEphemerisState) or an instant (GPS scale) not
    // within the reach.
    std::optional<SatelliteState> StateAt(double t) const;
    // The nodes either side of `t`, under the same conditions. Inline: a series of instants asks for
    // each one's.
    GlonassNodePair NodesAt(double t) const
    {
        // Read apart from the nodes, whose memory only the two wanted need to bring in.
        const double sinceStart = t - start_;
        // Also false for an instant that is not a number, and for a record without an orbit.
        if (!(sinceStart >= 0 && t <= end_))
            return {};
        // The nodes passed, counted without a division.
        int from = 0;
        for (int k = 1; k < kNodes - 1; ++k)
            from += static_cast<int>(sinceStart >= k * kNodeSpacing);
        return {&nodes_[from], &nodes_[from + 1]};
    }

  private:
    static constexpr int kNodes = 5;
    static constexpr double kNodeSpacing = 900; // s
    // The first and the last node's times; not a number for a record without an orbit.
    double start_ = std::numeric_limits<double>::quiet_NaN();
    double end_ = std::numeric_limits<double>::quiet_NaN();
    std::array<GlonassHermiteNode, kNodes> nodes_;
};
