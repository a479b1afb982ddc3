#include "engine/AlmanacOrbit.h"

#include "base/Truncate.h"
#include "engine/Datum.h"

#include <cmath>

namespace
{

constexpr double kFullTurn = 6.28318530717959;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr double kThreeQuarterTurn = 4.71238898038469;
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kInt32TurnLimit = 2147483647.0;
constexpr double kSmallEccentricity = 0.1;

// True anomaly from the in-plane coordinates of the unit ellipse centred on the focus.
double TrueAnomaly(double x, double y)
{
    if (x == 0)
        return y >= 0 ? kQuarterTurn : kThreeQuarterTurn;
    const double nu = std::atan(y / x);
    return x < 0 ? nu + kHalfTurn : nu;
}

} // namespace

double Norm2Pi(double x)
{
    const double turns = x / kFullTurn;
    double r = 0;
    if (std::fabs(turns) < kInt32TurnLimit)
        r = x - TruncToInt32(turns) * kFullTurn;
    else
        r = std::fmod(x, kFullTurn); // beyond the 32-bit turn count, or not a number
    while (r < 0)
        r += kFullTurn;
    return r;
}

OrbitConstants MakeOrbitConstants(const GpsAlmanac& almanac)
{
    const double a = almanac.semiMajorAxis;
    const double e = almanac.eccentricity;
    OrbitConstants c;
    c.meanMotion = std::sqrt(kDatum.gm / (a * a * a));
    c.rootOneMinusEccSq = std::sqrt(1 - e * e);
    c.cosInclination = std::cos(almanac.inclination);
    c.sinInclination = std::sin(almanac.inclination);
    c.cosArgPerigee = std::cos(almanac.argPerigee);
    c.sinArgPerigee = std::sin(almanac.argPerigee);
    c.semiMajorAxis = a;
    c.eccentricity = e;
    c.referenceTime = almanac.week * kSecondsPerWeek + almanac.toa;
    c.meanAnomalyAtToa = almanac.meanAnomaly;
    c.nodeRate = almanac.rateRightAscension - kDatum.earthRate;
    c.nodeAtReference = almanac.rightAscension - kDatum.earthRate * almanac.toa;
    c.seriesSinM = e * (1 - e * e * 0.125);
    c.seriesSinMCosM = e * e;
    c.smallEccentricity = std::fabs(e) <= kSmallEccentricity;
    return c;
}

SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, const OrbitConstants& c, GpsTime t)
{
    const double a = almanac.semiMajorAxis;
    const double e = almanac.eccentricity;
    const double dt = t - (almanac.week * kSecondsPerWeek + almanac.toa);

    const double m = Norm2Pi(c.meanMotion * dt + almanac.meanAnomaly);
    // Kepler's equation by its series in e up to the third order, good to about e^3 rad.
    const double eccentricAnomaly =
        Norm2Pi(m + e * (std::sin(m) * (1 - e * e * 0.125) + e * 0.5 * std::sin(2 * m)));
    const double cE = std::cos(eccentricAnomaly);
    const double sE = std::sin(eccentricAnomaly);

    const double u = TrueAnomaly(cE - e, c.rootOneMinusEccSq * sE) + almanac.argPerigee;
    const double r = a * (1 - e * cE);
    const double xPlane = r * std::cos(u);
    const double yPlane = r * std::sin(u);

    const double nodeRate = almanac.rateRightAscension - kDatum.earthRate;
    // The earth's rotation since the start of the week uses the seconds of week, not the full time.
    const double node = Norm2Pi(nodeRate * dt + almanac.rightAscension - kDatum.earthRate * almanac.toa);
    const double cNode = std::cos(node);
    const double sNode = std::sin(node);

    SatelliteState s;
    s.x = xPlane * cNode - yPlane * c.cosInclination * sNode;
    s.y = xPlane * sNode + yPlane * c.cosInclination * cNode;
    s.z = yPlane * c.sinInclination;

    const double k = c.meanMotion * a / (1 - e * cE);
    const double vxPlane = -(c.rootOneMinusEccSq * cE * c.sinArgPerigee + c.cosArgPerigee * sE) * k;
    const double vyPlane = (c.rootOneMinusEccSq * cE * c.cosArgPerigee - c.sinArgPerigee * sE) * k;
    s.vx = vxPlane * cNode - c.cosInclination * vyPlane * sNode - s.y * nodeRate;
    s.vy = s.x * nodeRate + vxPlane * sNode + c.cosInclination * vyPlane * cNode;
    s.vz = vyPlane * c.sinInclination;
    return s;
}
