#include "almanac/OrbitBounds.h"
#include "base/AngleUnits.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kKm = 1000;
constexpr double kGlonassNominalDraconicPeriod = 43200;         // s
constexpr double kEarthGravitationalParameter = 3.986004418e14; // m^3/s^2

// Medium orbits keep within a few hundred kilometres of their nominal radius; geosynchronous and
// inclined geosynchronous ones (BeiDou, QZSS, NavIC) lie near 42 164 km. Galileo's two satellites
// in eccentric orbits (e = 0.16) and QZSS's quasi-zenith orbits (e = 0.075) set those limits.
constexpr std::array<OrbitBounds, kGnssSystemCount> kBounds = {{
    {25'000 * kKm, 28'000 * kKm, 0.05, 40 * kRadiansPerDegree, 70 * kRadiansPerDegree}, // GPS
    {24'000 * kKm, 27'000 * kKm, 0.05, 55 * kRadiansPerDegree, 75 * kRadiansPerDegree}, // GLONASS
    {27'000 * kKm, 31'000 * kKm, 0.25, 40 * kRadiansPerDegree, 70 * kRadiansPerDegree}, // Galileo
    {26'000 * kKm, 44'000 * kKm, 0.1, 0 * kRadiansPerDegree,
     70 * kRadiansPerDegree}, // BeiDou: MEO, IGSO and GEO
    {40'000 * kKm, 44'000 * kKm, 0.1, 0 * kRadiansPerDegree, 60 * kRadiansPerDegree}, // QZSS
    {40'000 * kKm, 44'000 * kKm, 0.1, 0 * kRadiansPerDegree, 40 * kRadiansPerDegree}, // NavIC
}};

// The widest range each field has in any system's message (the interface documents' scale factors
// and bit counts), with room for the files' rounding. A flipped exponent lands far outside.
constexpr double kMaxMeanMotionDelta =
    1e-7; // rad/s: NavIC keeps within 3e-8 (GPS 16 bits of 2^-43 semicircles/s)
constexpr double kMaxMeanMotionDeltaRate = 2e-10; // rad/s^2: CNAV, 23 bits of 2^-57 semicircles/s^2
constexpr double kMaxSemiMajorAxisRate = 10;      // m/s: CNAV, 25 bits of 2^-21 m/s
// A real BeiDou almanac gives -1.2e-7 for one satellite: the node rate is bounded by its field.
constexpr double kMaxNodeRateField = 3e-6;       // rad/s: 24 bits of 2^-43 semicircles/s
constexpr double kMaxInclinationRate = 1e-8;     // rad/s: 14 bits of 2^-43 semicircles/s
constexpr double kMaxAngleCorrection = 2e-3;     // rad: CNAV's Cuc, 21 bits of 2^-30 rad
constexpr double kMaxRadiusCorrection = 5e4;     // m: CNAV's Crs, 24 bits of 2^-8 m
constexpr double kMaxClockDriftRate = 1e-12;     // s/s^2: 8 bits of 2^-55 s/s^2
constexpr double kMaxValidity = kSecondsPerWeek; // s: an almanac's week

// GLONASS: speeds in the Earth-fixed frame stay under 4.3 km/s (the velocity field's range), the
// lunar-solar accelerations under 6.2e-6 m/s^2, the relative frequency bias under 2^-30; the
// almanac's node longitude and perigee lie within half a turn, its inclination correction within
// 0.067 semicircles and its period's rate of change within 2^-8 s per orbit.
constexpr double kMaxGlonassSpeed = 5000;            // m/s
constexpr double kMaxGlonassAcceleration = 1e-4;     // m/s^2
constexpr double kMaxGlonassFrequencyBias = 1e-8;    // gamma_n
constexpr double kMaxGlonassInclinationDelta = 0.25; // rad
constexpr double kMaxGlonassPeriodRate = 0.01;       // s per orbit

bool Within(double value, double low, double high)
{
    return value >= low && value <= high; // false for NaN
}

bool WithinMagnitude(double value, double limit)
{
    return Within(value, -limit, limit);
}

bool IsOrbitInstant(double t)
{
    return Within(t, 0, kLastOrbitInstant);
}

const OrbitBounds& GlonassBounds()
{
    return kBounds[static_cast<std::size_t>(GnssSystem::Glonass)];
}

// A GLONASS position's distance from the Earth's centre (m) that its orbit can reach.
bool IsGlonassOrbitRadius(double radius)
{
    const OrbitBounds& b = GlonassBounds();
    return Within(radius, b.minSemiMajorAxis * (1 - b.maxEccentricity),
                  b.maxSemiMajorAxis * (1 + b.maxEccentricity));
}

double OrbitalPeriodAtRadius(double radius)
{
    return 2 * std::numbers::pi * std::sqrt(radius * radius * radius / kEarthGravitationalParameter);
}

bool IsGlonassSlot(int slot)
{
    return IsCatalogued(SatelliteId{GnssSystem::Glonass, slot});
}

} // namespace

const OrbitBounds& OrbitBoundsOf(GnssSystem system)
{
    return kBounds[static_cast<std::size_t>(system)];
}

bool IsOrbitOf(GnssSystem system, double semiMajorAxis, double eccentricity, double inclination)
{
    const OrbitBounds& b = OrbitBoundsOf(system);
    return Within(semiMajorAxis, b.minSemiMajorAxis, b.maxSemiMajorAxis) &&
           Within(eccentricity, 0, b.maxEccentricity) &&
           Within(inclination, b.minInclination, b.maxInclination);
}

bool IsPlausible(const KeplerRecord& k)
{
    return k.sat.system != GnssSystem::Glonass && IsCatalogued(k.sat) &&
           IsOrbitOf(k.sat.system, k.semiMajorAxis, k.eccentricity, k.inclination) &&
           IsOrbitInstant(k.reference) && IsOrbitInstant(k.clockReference) &&
           Within(k.referenceOfWeek, 0, kSecondsPerWeek) && Within(k.validity, 0, kMaxValidity) &&
           WithinMagnitude(k.rightAscension, kMaxOrbitAngle) &&
           WithinMagnitude(k.argPerigee, kMaxOrbitAngle) && WithinMagnitude(k.meanAnomaly, kMaxOrbitAngle) &&
           WithinMagnitude(k.meanMotionDelta, kMaxMeanMotionDelta) &&
           WithinMagnitude(k.meanMotionDeltaRate, kMaxMeanMotionDeltaRate) &&
           WithinMagnitude(k.semiMajorAxisRate, kMaxSemiMajorAxisRate) &&
           WithinMagnitude(k.inclinationRate, kMaxInclinationRate) &&
           WithinMagnitude(k.rightAscensionRate, kMaxNodeRateField) &&
           WithinMagnitude(k.cuc, kMaxAngleCorrection) && WithinMagnitude(k.cus, kMaxAngleCorrection) &&
           WithinMagnitude(k.cic, kMaxAngleCorrection) && WithinMagnitude(k.cis, kMaxAngleCorrection) &&
           WithinMagnitude(k.crc, kMaxRadiusCorrection) && WithinMagnitude(k.crs, kMaxRadiusCorrection) &&
           WithinMagnitude(k.af0, kMaxClockBias) && WithinMagnitude(k.af1, kMaxClockDrift) &&
           WithinMagnitude(k.af2, kMaxClockDriftRate);
}

bool IsPlausible(const GlonassEphemeris& e)
{
    return IsGlonassSlot(e.slot) && IsFrequencyChannel(e.frequencyChannel) && IsOrbitInstant(e.reference) &&
           IsGlonassOrbitRadius(std::hypot(e.x, e.y, e.z)) &&
           Within(std::hypot(e.vx, e.vy, e.vz), 0, kMaxGlonassSpeed) &&
           Within(std::hypot(e.ax, e.ay, e.az), 0, kMaxGlonassAcceleration) &&
           WithinMagnitude(e.tauN, kMaxClockBias) && WithinMagnitude(e.gammaN, kMaxGlonassFrequencyBias);
}

// The almanac gives the orbit's size through its period.
bool IsPlausible(const GlonassAlmanac& a)
{
    const OrbitBounds& bounds = GlonassBounds();
    const double period = kGlonassNominalDraconicPeriod + a.draconicPeriodDelta;
    return IsGlonassSlot(a.slot) && IsFrequencyChannel(a.frequencyChannel) &&
           IsOrbitInstant(a.ascendingNodeTime) && Within(a.eccentricity, 0, bounds.maxEccentricity) &&
           Within(period, OrbitalPeriodAtRadius(bounds.minSemiMajorAxis),
                  OrbitalPeriodAtRadius(bounds.maxSemiMajorAxis)) &&
           WithinMagnitude(a.ascendingNodeLongitude, kMaxOrbitAngle) &&
           WithinMagnitude(a.argPerigee, kMaxOrbitAngle) &&
           WithinMagnitude(a.inclinationDelta, kMaxGlonassInclinationDelta) &&
           WithinMagnitude(a.draconicPeriodRate, kMaxGlonassPeriodRate) &&
           WithinMagnitude(a.tau, kMaxClockBias);
}
