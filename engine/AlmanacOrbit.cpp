#include "engine/AlmanacOrbit.h"

#include "base/Truncate.h"

#include <cmath>

namespace
{

constexpr double kFullTurn = 6.28318530717959;
constexpr double kInt32TurnLimit = 2147483647.0;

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
    return MakeKeplerTerms(almanac);
}

SatelliteState AlmanacOrbit(const GpsAlmanac& /*almanac*/, const OrbitConstants& constants, GpsTime t)
{
    return KeplerPosition(constants, t);
}

void ObserveBlock(const GpsAlmanac& /*almanac*/, const OrbitConstants& constants, const PredictionSite& site,
                  const GpsTime* times, int count, ObservationBlock& out)
{
    ObserveKeplerBlock(constants, site, times, count, out);
}

void ObservePlain(const GpsAlmanac& /*almanac*/, const OrbitConstants& constants, const PredictionSite& site,
                  GpsTime t, ObservationBlock& out, int row)
{
    const SatelliteState s = KeplerPosition(constants, t);
    const SightLine sight = site.LineOfSight(s.x, s.y, s.z);
    out.satX[row] = s.x;
    out.satY[row] = s.y;
    out.satZ[row] = s.z;
    out.range[row] = sight.range;
    // The site is fixed in the earth frame: the range rate is the satellite velocity along the sight.
    out.rangeRate[row] = s.vx * sight.unitX + s.vy * sight.unitY + s.vz * sight.unitZ;
    out.elevation[row] = sight.elevation;
    out.azimuth[row] = sight.azimuth;
    out.north[row] = sight.north;
    out.east[row] = sight.east;
    out.up[row] = sight.up;
}
