#include "engine/GlonassMeanElements.h"

#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassConstants.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kTwoPi = 2 * std::numbers::pi;
// The fit stops once the almanac orbit passes this close to the record's position. Each round shrinks
// the mismatch mostly a thousandfold; seven or eight rounds bring every record of a day's file from a
// first guess kilometres off to below it.
constexpr double kFitTolerance = 1e-3; // m
constexpr int kMaxFitRounds = 12;

// Osculating elements in the inertial frame that coincides with the earth-fixed one at the instant.
struct Elements {
    double a = 0;             // m
    double h = 0;             // e sin(omega)
    double l = 0;             // e cos(omega)
    double inclination = 0;   // rad
    double node = 0;          // rad, earth-fixed longitude of the ascending node
    double meanLongitude = 0; // omega + M, rad
};

using Vector = std::array<double, 3>;

Vector Cross(const Vector& p, const Vector& q)
{
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}

double Dot(const Vector& p, const Vector& q)
{
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}

double Wrapped(double angle)
{
    return std::remainder(angle, kTwoPi);
}

Elements Osculating(const Vector& r, const Vector& earthFixedVelocity)
{
    const Vector v = {earthFixedVelocity[0] - kGlonassEarthRate * r[1],
                      earthFixedVelocity[1] + kGlonassEarthRate * r[0], earthFixedVelocity[2]};
    const double radius = std::sqrt(Dot(r, r));
    const Vector w = Cross(r, v);
    const double wNorm = std::sqrt(Dot(w, w));
    Elements el;
    el.a = 1 / (2 / radius - Dot(v, v) / kGlonassGm);
    el.inclination = std::acos(w[2] / wNorm);
    el.node = std::atan2(w[0], -w[1]);
    // The eccentricity vector in the orbit's frame: towards the node and 90 degrees on.
    const Vector toNode = {std::cos(el.node), std::sin(el.node), 0};
    const Vector normal = {w[0] / wNorm, w[1] / wNorm, w[2] / wNorm};
    const Vector onward = Cross(normal, toNode);
    const double rv = Dot(r, v);
    const double vSqMinus = Dot(v, v) - kGlonassGm / radius;
    Vector e;
    for (std::size_t k = 0; k < e.size(); ++k)
        e[k] = (vSqMinus * r[k] - rv * v[k]) / kGlonassGm;
    el.l = Dot(e, toNode);
    el.h = Dot(e, onward);
    const double ecc = std::hypot(el.h, el.l);
    const double argPerigee = std::atan2(el.h, el.l);
    const double u = std::atan2(Dot(r, onward), Dot(r, toNode));
    const double trueAnomaly = u - argPerigee;
    const double eccentricAnomaly = 2 * std::atan2(std::sqrt(1 - ecc) * std::sin(trueAnomaly / 2),
                                                   std::sqrt(1 + ecc) * std::cos(trueAnomaly / 2));
    el.meanLongitude = argPerigee + eccentricAnomaly - ecc * std::sin(eccentricAnomaly);
    return el;
}

} // namespace

std::optional<GlonassAlmanac> GlonassEphemerisAlmanac(const GlonassEphemeris& ephemeris)
{
    const double tb = ephemeris.reference;
    const Vector r = {ephemeris.x, ephemeris.y, ephemeris.z};
    for (double v : {ephemeris.x, ephemeris.y, ephemeris.z, ephemeris.vx, ephemeris.vy, ephemeris.vz, tb}) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    if (std::sqrt(Dot(r, r)) <= kGlonassEarthRadius)
        return std::nullopt;
    const Elements target = Osculating(r, {ephemeris.vx, ephemeris.vy, ephemeris.vz});
    if (!(target.a > kGlonassEarthRadius))
        return std::nullopt; // not a bound orbit

    // First guess: the osculating elements taken as the almanac's, the node passed at tb.
    GlonassAlmanac almanac;
    almanac.slot = ephemeris.slot;
    almanac.frequencyChannel = ephemeris.frequencyChannel;
    almanac.health = ephemeris.health;
    almanac.healthy = ephemeris.healthy;
    almanac.ascendingNodeTime = tb;
    almanac.ascendingNodeLongitude = target.node;
    almanac.inclinationDelta = target.inclination - kGlonassNominalInclination;
    almanac.eccentricity = std::hypot(target.h, target.l);
    almanac.argPerigee = std::atan2(target.h, target.l);
    const double keplerPeriod = kTwoPi * std::sqrt(target.a * target.a * target.a / kGlonassGm);
    almanac.draconicPeriodDelta =
        keplerPeriod * GlonassDraconicPeriodRatio(target.a, target.inclination, almanac.eccentricity,
                                                  almanac.argPerigee) -
        kGlonassNominalDraconicPeriod;

    // Then each element moved by the mismatch of the almanac orbit's osculating elements at tb.
    for (int round = 0; round < kMaxFitRounds; ++round) {
        const auto s = GlonassAlmanacState(almanac, tb);
        if (!s)
            return std::nullopt;
        if (std::hypot(s->x - r[0], s->y - r[1], s->z - r[2]) < kFitTolerance)
            return almanac;
        const Elements model = Osculating({s->x, s->y, s->z}, {s->vx, s->vy, s->vz});
        const double period = kGlonassNominalDraconicPeriod + almanac.draconicPeriodDelta;
        const double h = almanac.eccentricity * std::sin(almanac.argPerigee) + target.h - model.h;
        const double l = almanac.eccentricity * std::cos(almanac.argPerigee) + target.l - model.l;
        almanac.draconicPeriodDelta += 1.5 * period * (target.a - model.a) / target.a;
        almanac.eccentricity = std::hypot(h, l);
        almanac.argPerigee = std::atan2(h, l);
        almanac.inclinationDelta += target.inclination - model.inclination;
        almanac.ascendingNodeLongitude += Wrapped(target.node - model.node);
        almanac.ascendingNodeTime -= Wrapped(target.meanLongitude - model.meanLongitude) / kTwoPi * period;
    }
    return std::nullopt;
}

std::optional<SatelliteState> GlonassExtendedState(const GlonassEphemeris& ephemeris, double t)
{
    const auto almanac = GlonassEphemerisAlmanac(ephemeris);
    return almanac ? GlonassAlmanacState(*almanac, t) : std::nullopt;
}
