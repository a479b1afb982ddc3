#include "almanac/OrbitBounds.h"
#include "base/AngleUnits.h"

#include <array>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kKm = 1000;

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

bool Within(double value, double low, double high)
{
    return value >= low && value <= high; // false for NaN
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

bool IsGlonassOrbitRadius(double radius)
{
    const OrbitBounds& b = OrbitBoundsOf(GnssSystem::Glonass);
    return Within(radius, b.minSemiMajorAxis * (1 - b.maxEccentricity),
                  b.maxSemiMajorAxis * (1 + b.maxEccentricity));
}
