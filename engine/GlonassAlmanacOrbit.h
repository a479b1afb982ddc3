#pragma once

#include "almanac/OrbitRecords.h"
#include "engine/GlonassHermite.h"
#include "engine/KeplerOrbit.h"

#include <array>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

// The GLONASS almanac orbit of the interface control document: the elements at the first ascending
// node of the almanac's day drift with the secular J2 rates of node and perigee, the period grows by
// its rate each orbit, and the first-order J2 periodic perturbations are added. The periodic terms
// move the satellite by up to about 2 km, the size of a planner's error budget, so they are kept.
// The semi-major axis follows each orbit's period, so the position steps by the change (about a metre
// for a rate of 1e-3 s per orbit) where one orbit ends and the next begins. Instants are on the GPS
// scale; the position is in PZ-90, taken as WGS 84.

// The nominal orbit the almanac's elements are given against.
inline constexpr double kGlonassNominalDraconicPeriod = 43200;                      // s
inline constexpr double kGlonassNominalInclination = 63.0 * std::numbers::pi / 180; // rad

// None for an almanac outside the interface document's bounds: a value not finite, an eccentricity
// outside [0, 0.03], a draconic period more than an hour off the nominal, at the almanac's node or,
// through its rate, in the orbit of `t`.
std::optional<SatelliteState> GlonassAlmanacState(const GlonassAlmanac& almanac, double t);

// GlonassAlmanacState interpolated (GlonassHermiteState) between the model's states at whole half
// hours of the GPS scale, which the instants of a half hour share: within metres of the model (over
// a month: median 0.3 m, max 2 m) at a fraction of its cost for instants minutes apart.
// The nodes are kept for the instants that follow and for later series over the same hours, a bounded
// number: the latest kKeptHalfHours of each of the kKeptAlmanacs almanacs used last. Each result still
// depends on its almanac and instant only.
class GlonassAlmanacInterpolation
{
  public:
    // None where the model has none at either end of the instant's half hour.
    std::optional<SatelliteState> StateAt(const GlonassAlmanac& almanac, double t);
    // The model's nodes either side of `t`, under the same conditions; they hold until the next call.
    GlonassNodePair NodesAt(const GlonassAlmanac& almanac, double t);

  private:
    static constexpr std::size_t kKeptHalfHours = 32;
    static constexpr std::size_t kKeptAlmanacs = 4;
    struct KeptNode {
        double cell = std::numeric_limits<double>::quiet_NaN(); // the half hours from the scale's start
        std::optional<GlonassHermiteNode> node;
    };
    // An almanac's nodes, each half hour in the place its number modulo kKeptHalfHours gives.
    struct KeptAlmanac {
        GlonassAlmanac almanac;
        std::array<KeptNode, kKeptHalfHours> nodes;
    };

    KeptAlmanac& Kept(const GlonassAlmanac& almanac);
    static const GlonassHermiteNode* Node(KeptAlmanac& kept, double cell);

    std::vector<KeptAlmanac> kept_; // grows to kKeptAlmanacs as almanacs come
    std::size_t latest_ = 0;        // the one used last
    // The half hour and the nodes of the latest instant, of kept_[latest_].
    double latestCell_ = std::numeric_limits<double>::quiet_NaN();
    GlonassNodePair latestNodes_;
};

// T_dr / T_osc: the draconic period over the Keplerian period of the osculating semi-major axis `a`
// at the ascending node, for the inclination, eccentricity and perigee argument given.
double GlonassDraconicPeriodRatio(double a, double inclination, double eccentricity, double argPerigee);
