#include "engine/AlmanacOrbit.h"

#include "engine/Datum.h"
#include "engine/Truncate.h"

#include <cmath>

namespace
{

constexpr double kFullTurn = 6.28318530717959;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr double kThreeQuarterTurn = 4.71238898038469;
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kInt32TurnLimit = 2147483647.0;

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

SatelliteState AlmanacOrbit(const GpsAlmanac& almanac, GpsTime t)
{
    const double a = almanac.semiMajorAxis;
    const double e = almanac.eccentricity;
    const double omega = almanac.argPerigee;
    const double dt = t - (almanac.week * kSecondsPerWeek + almanac.toa);

    const double meanMotion = std::sqrt(kDatum.gm / (a * a * a));
    const double m = Norm2Pi(meanMotion * dt + almanac.meanAnomaly);
    // Kepler's equation by its series in e up to the third order, good to about e^3 rad.
    const double eccentricAnomaly =
        Norm2Pi(m + e * (std::sin(m) * (1 - e * e * 0.125) + e * 0.5 * std::sin(2 * m)));
    const double cE = std::cos(eccentricAnomaly);
    const double sE = std::sin(eccentricAnomaly);
    const double rootOneMinusEsq = std::sqrt(1 - e * e);

    const double u = TrueAnomaly(cE - e, rootOneMinusEsq * sE) + omega;
    const double r = a * (1 - e * cE);
    const double xPlane = r * std::cos(u);
    const double yPlane = r * std::sin(u);

    const double nodeRate = almanac.rateRightAscension - kDatum.earthRate;
    // The earth's rotation since the start of the week uses the seconds of week, not the full time.
    const double node = Norm2Pi(nodeRate * dt + almanac.rightAscension - kDatum.earthRate * almanac.toa);
    const double cNode = std::cos(node);
    const double sNode = std::sin(node);
    const double cInc = std::cos(almanac.inclination);
    const double sInc = std::sin(almanac.inclination);

    SatelliteState s;
    s.x = xPlane * cNode - yPlane * cInc * sNode;
    s.y = xPlane * sNode + yPlane * cInc * cNode;
    s.z = yPlane * sInc;

    const double k = meanMotion * a / (1 - e * cE);
    const double vxPlane = -(rootOneMinusEsq * cE * std::sin(omega) + std::cos(omega) * sE) * k;
    const double vyPlane = (rootOneMinusEsq * cE * std::cos(omega) - std::sin(omega) * sE) * k;
    s.vx = vxPlane * cNode - cInc * vyPlane * sNode - s.y * nodeRate;
    s.vy = s.x * nodeRate + vxPlane * sNode + cInc * vyPlane * cNode;
    s.vz = vyPlane * sInc;
    return s;
}
