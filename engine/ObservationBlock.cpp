#include "engine/ObservationBlock.h"

void ObserveState(const SatelliteState& s, const PredictionSite& site, ObservationBlock& out, int row)
{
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
