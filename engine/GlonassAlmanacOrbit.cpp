#include "engine/GlonassAlmanacOrbit.h"

#include "engine/GlonassConstants.h"
#include "engine/GlonassHermite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{

constexpr double kTwoPi = 2 * std::numbers::pi;
// The interface document bounds the period's correction to an hour and the eccentricity to 0.03.
constexpr double kMaxDraconicPeriodDelta = 3600; // s
constexpr double kMaxEccentricity = 0.03;
constexpr int kMaxIterations = 20;
constexpr double kSemiMajorAxisTolerance = 1e-4; // m
constexpr double kAnomalyTolerance = 1e-14;      // rad
constexpr double kSeriesNodeSpacing = 1800;      // s

// What the J2 periodic perturbations add to each element.
struct PeriodicTerms {
    double semiMajorAxis = 0; // m
    double h = 0;
    double l = 0;
    double node = 0;          // rad
    double inclination = 0;   // rad
    double meanLongitude = 0; // rad
};

bool HasOrbit(const GlonassAlmanac& a)
{
    for (double v : {a.ascendingNodeTime, a.ascendingNodeLongitude, a.inclinationDelta, a.draconicPeriodDelta,
                     a.draconicPeriodRate, a.eccentricity, a.argPerigee}) {
        if (!std::isfinite(v))
            return false;
    }
    return std::fabs(a.draconicPeriodDelta) <= kMaxDraconicPeriodDelta && a.eccentricity >= 0 &&
           a.eccentricity <= kMaxEccentricity;
}

double KeplerSemiMajorAxis(double period)
{
    const double turnTime = period / kTwoPi;
    return std::cbrt(kGlonassGm * turnTime * turnTime);
}

// The draconic period over the Keplerian one is 1 - f / a^2 for the semi-major axis a: f (m^2) of the
// inclination, eccentricity and perigee argument.
double DraconicTermFactor(double inclination, double eccentricity, double argPerigee)
{
    const double oneMinusEccSq = 1 - eccentricity * eccentricity;
    const double radiusOverSemiLatus = kGlonassEarthRadius / oneMinusEccSq;
    const double sinI = std::sin(inclination);
    const double atNode = 1 + eccentricity * std::cos(argPerigee);
    return 1.5 * kGlonassJ2 * radiusOverSemiLatus * radiusOverSemiLatus *
           ((2 - 2.5 * sinI * sinI) * oneMinusEccSq * std::sqrt(oneMinusEccSq) / (atNode * atNode) +
            atNode * atNode * atNode / oneMinusEccSq);
}

// The Keplerian period of the osculating semi-major axis differs from the draconic period by terms
// that depend on the axis itself: successive approximations from the draconic period's axis.
double SemiMajorAxis(double draconicPeriod, double inclination, double e, double argPerigee)
{
    const double factor = DraconicTermFactor(inclination, e, argPerigee);
    double a = KeplerSemiMajorAxis(draconicPeriod);
    for (int k = 0; k < kMaxIterations; ++k) {
        const double next = KeplerSemiMajorAxis(draconicPeriod / (1 - factor / (a * a)));
        const bool converged = std::fabs(next - a) < kSemiMajorAxisTolerance;
        a = next;
        if (converged)
            break;
    }
    return a;
}

// Kepler's equation by Newton's method from E = M.
double EccentricAnomaly(double meanAnomaly, double e)
{
    double anomaly = meanAnomaly;
    for (int k = 0; k < kMaxIterations; ++k) {
        const double change = (anomaly - e * std::sin(anomaly) - meanAnomaly) / (1 - e * std::cos(anomaly));
        anomaly -= change;
        if (std::fabs(change) < kAnomalyTolerance)
            break;
    }
    return anomaly;
}

// The first-order J2 periodic perturbations at the mean longitude `meanLongitude` (perigee argument
// plus mean anomaly) of an orbit with semi-major axis `a` (m), inclination `inclination` and the
// eccentricity vector h = e sin(omega), l = e cos(omega).
PeriodicTerms PeriodicPerturbations(double a, double inclination, double h, double l, double meanLongitude)
{
    const double radiusOverA = kGlonassEarthRadius / a;
    const double b = 1.5 * kGlonassJ2 * radiusOverA * radiusOverA;
    const double sinI = std::sin(inclination);
    const double cosI = std::cos(inclination);
    const double sinSq = sinI * sinI;
    const double cosSq = cosI * cosI;
    const double k = 1 - 1.5 * sinSq;
    const double L = meanLongitude;
    // The multiples of L by the angle sums.
    const double s1 = std::sin(L), c1 = std::cos(L);
    const double s2 = 2 * s1 * c1, c2 = c1 * c1 - s1 * s1;
    const double s3 = s2 * c1 + c2 * s1, c3 = c2 * c1 - s2 * s1;
    const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
    // The node's series appears in the mean longitude's as well.
    const double nodeSeries = 3.5 * l * s1 - 2.5 * h * c1 - 0.5 * s2 - 7.0 / 6 * l * s3 + 7.0 / 6 * h * c3;

    PeriodicTerms d;
    d.semiMajorAxis = a * (2 * b * k * (l * c1 + h * s1) +
                           b * sinSq * (0.5 * h * s1 - 0.5 * l * c1 + c2 + 3.5 * l * c3 + 3.5 * h * s3));
    d.h = b * k * (s1 + 1.5 * l * s2 - 1.5 * h * c2) -
          0.25 * b * sinSq * (s1 - 7.0 / 3 * s3 + 5 * l * s2 - 8.5 * l * s4 + 8.5 * h * c4 + h * c2) -
          0.5 * b * cosSq * l * s2;
    d.l = b * k * (c1 + 1.5 * l * c2 + 1.5 * h * s2) -
          0.25 * b * sinSq * (-c1 - 7.0 / 3 * c3 - 5 * h * s2 - 8.5 * l * c4 - 8.5 * h * s4 + l * c2) +
          0.5 * b * cosSq * h * s2;
    d.node = -b * cosI * nodeSeries;
    d.inclination = 0.5 * b * sinI * cosI * (-l * c1 + h * s1 + c2 + 7.0 / 3 * l * c3 + 7.0 / 3 * h * s3);
    d.meanLongitude =
        2 * b * k * (1.75 * l * s1 - 1.75 * h * c1) +
        3 * b * sinSq *
            (-7.0 / 24 * h * c1 - 7.0 / 24 * l * s1 - 49.0 / 72 * h * c3 + 49.0 / 72 * l * s3 + 0.25 * s2) +
        b * cosSq * nodeSeries;
    return d;
}

PeriodicTerms Difference(const PeriodicTerms& to, const PeriodicTerms& from)
{
    return {to.semiMajorAxis - from.semiMajorAxis,
            to.h - from.h,
            to.l - from.l,
            to.node - from.node,
            to.inclination - from.inclination,
            to.meanLongitude - from.meanLongitude};
}

// Osculating elements at an instant, the node as an earth-fixed longitude.
struct Elements {
    double a = 0; // m
    double e = 0;
    double argPerigee = 0;    // rad
    double inclination = 0;   // rad
    double node = 0;          // rad
    double meanLongitude = 0; // rad, argPerigee + M
};

// The almanac's elements `sinceNode` seconds after its node: the secular drift to the instant, then
// the periodic terms of the instant less those of the current orbit's node. None once the period's
// rate has carried the current orbit's period more than an hour off the nominal.
std::optional<Elements> ElementsAt(const GlonassAlmanac& almanac, double sinceNode)
{
    // Whole orbits since the almanac's node, and the period of the current one.
    const double meanPeriod = kGlonassNominalDraconicPeriod + almanac.draconicPeriodDelta;
    const double orbits = std::floor(sinceNode / meanPeriod);
    const double period = meanPeriod + (2 * orbits + 1) * almanac.draconicPeriodRate;
    if (!(std::fabs(period - kGlonassNominalDraconicPeriod) <= kMaxDraconicPeriodDelta))
        return std::nullopt;
    const double n = kTwoPi / period;
    const double e = almanac.eccentricity;
    const double inclination = kGlonassNominalInclination + almanac.inclinationDelta;
    const double a = SemiMajorAxis(period, inclination, e, almanac.argPerigee);

    // Secular drift of node and perigee; the node's longitude also turns with the earth.
    const double radiusOverP = kGlonassEarthRadius / (a * (1 - e * e));
    const double j2Rate = kGlonassJ2 * n * radiusOverP * radiusOverP;
    const double cosI = std::cos(inclination);
    const double node =
        almanac.ascendingNodeLongitude - (1.5 * j2Rate * cosI + kGlonassEarthRate) * sinceNode;
    const double argPerigee = almanac.argPerigee - 0.75 * j2Rate * (1 - 5 * cosI * cosI) * sinceNode;

    // Mean longitude at the current orbit's ascending node, and now.
    const double atNodeE = -2 * std::atan2(std::sqrt(1 - e) * std::sin(argPerigee / 2),
                                           std::sqrt(1 + e) * std::cos(argPerigee / 2));
    const double atNodeL = argPerigee + atNodeE - e * std::sin(atNodeE);
    const double sinceOrbitStart =
        sinceNode - orbits * meanPeriod - orbits * orbits * almanac.draconicPeriodRate;
    const double nowL = atNodeL + n * sinceOrbitStart;

    const double h = e * std::sin(argPerigee);
    const double l = e * std::cos(argPerigee);
    const PeriodicTerms d = Difference(PeriodicPerturbations(a, inclination, h, l, nowL),
                                       PeriodicPerturbations(a, inclination, h, l, atNodeL));
    return Elements{a + d.semiMajorAxis,
                    std::hypot(h + d.h, l + d.l),
                    std::atan2(h + d.h, l + d.l),
                    inclination + d.inclination,
                    node + d.node,
                    nowL + d.meanLongitude};
}

// Position and velocity on the osculating ellipse, in the rotating frame.
SatelliteState EarthFixedState(const Elements& el)
{
    const double e = el.e;
    const double eccentricAnomaly =
        EccentricAnomaly(std::remainder(el.meanLongitude - el.argPerigee, kTwoPi), e);
    const double rootOneMinusEccSq = std::sqrt(1 - e * e);
    const double cosE = std::cos(eccentricAnomaly);
    const double sinE = std::sin(eccentricAnomaly);
    const double u = std::atan2(rootOneMinusEccSq * sinE, cosE - e) + el.argPerigee;
    const double r = el.a * (1 - e * cosE);
    // The elements are osculating: the velocity is their ellipse's, at its own mean motion, in the
    // non-rotating frame; only the earth's turn is taken off.
    const double eccentricRate = std::sqrt(kGlonassGm / (el.a * el.a * el.a)) / (1 - e * cosE);
    const double rRate = el.a * e * sinE * eccentricRate;
    const double uRate = rootOneMinusEccSq / (1 - e * cosE) * eccentricRate;

    const double cosU = std::cos(u), sinU = std::sin(u);
    const double cosNode = std::cos(el.node), sinNode = std::sin(el.node);
    const double cosI = std::cos(el.inclination), sinI = std::sin(el.inclination);
    const auto toEarthFixed = [&](double p, double q) {
        return std::array<double, 3>{p * cosNode - q * sinNode * cosI, p * sinNode + q * cosNode * cosI,
                                     q * sinI};
    };
    const auto position = toEarthFixed(r * cosU, r * sinU);
    const auto velocity = toEarthFixed(rRate * cosU - r * uRate * sinU, rRate * sinU + r * uRate * cosU);
    return {position[0],
            position[1],
            position[2],
            velocity[0] + kGlonassEarthRate * position[1],
            velocity[1] - kGlonassEarthRate * position[0],
            velocity[2]};
}

} // namespace

double GlonassDraconicPeriodRatio(double a, double inclination, double eccentricity, double argPerigee)
{
    return 1 - DraconicTermFactor(inclination, eccentricity, argPerigee) / (a * a);
}

std::optional<SatelliteState> GlonassAlmanacState(const GlonassAlmanac& almanac, double t)
{
    const double sinceNode = t - almanac.ascendingNodeTime;
    if (!HasOrbit(almanac) || !std::isfinite(sinceNode))
        return std::nullopt;
    const std::optional<Elements> elements = ElementsAt(almanac, sinceNode);
    if (!elements)
        return std::nullopt;
    return EarthFixedState(*elements);
}

std::optional<SatelliteState> GlonassAlmanacInterpolation::StateAt(const GlonassAlmanac& almanac, double t)
{
    const GlonassNodePair nodes = NodesAt(almanac, t);
    if (nodes.from == nullptr)
        return std::nullopt;
    return GlonassHermiteState(*nodes.from, *nodes.to, t);
}

GlonassNodePair GlonassAlmanacInterpolation::NodesAt(const GlonassAlmanac& almanac, double t)
{
    const double cell = std::floor(t / kSeriesNodeSpacing);
    if (!std::isfinite(cell))
        return {};
    // Instants minutes apart mostly share their half hour with the one before.
    if (cell == latestCell_ && kept_[latest_].almanac == almanac)
        return latestNodes_;
    KeptAlmanac& kept = Kept(almanac);
    // The next half hour has the next place: finding its node leaves this one's.
    const GlonassHermiteNode* from = Node(kept, cell);
    const GlonassHermiteNode* to = Node(kept, cell + 1);
    latestCell_ = cell;
    latestNodes_ = from != nullptr && to != nullptr ? GlonassNodePair{from, to} : GlonassNodePair{};
    return latestNodes_;
}

GlonassAlmanacInterpolation::KeptAlmanac& GlonassAlmanacInterpolation::Kept(const GlonassAlmanac& almanac)
{
    if (latest_ < kept_.size() && kept_[latest_].almanac == almanac)
        return kept_[latest_];
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (kept_[i].almanac == almanac) {
            latest_ = i;
            return kept_[i];
        }
    }
    // A new almanac takes the place after the latest one's: the places are taken in turn.
    if (kept_.size() < kKeptAlmanacs) {
        latest_ = kept_.size();
        kept_.emplace_back();
    } else {
        latest_ = (latest_ + 1) % kKeptAlmanacs;
        kept_[latest_] = KeptAlmanac();
    }
    kept_[latest_].almanac = almanac;
    return kept_[latest_];
}

const GlonassHermiteNode* GlonassAlmanacInterpolation::Node(KeptAlmanac& kept, double cell)
{
    // Cells beyond 2^52 half hours share a place, which only costs them the keeping.
    constexpr double kLargestPlaced = 4503599627370496.0;
    const auto whole = static_cast<std::int64_t>(std::clamp(cell, -kLargestPlaced, kLargestPlaced));
    constexpr auto kPlaces = static_cast<std::int64_t>(kKeptHalfHours);
    KeptNode& k = kept.nodes[static_cast<std::size_t>((whole % kPlaces + kPlaces) % kPlaces)];
    if (k.cell != cell) {
        const double at = cell * kSeriesNodeSpacing;
        const std::optional<SatelliteState> s = GlonassAlmanacState(kept.almanac, at);
        k.cell = cell;
        k.node = s ? std::optional(MakeGlonassHermiteNode(at, *s, {})) : std::nullopt;
    }
    return k.node ? &*k.node : nullptr;
}
