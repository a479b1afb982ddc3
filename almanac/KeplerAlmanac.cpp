#include "almanac/KeplerAlmanac.h"

#include "almanac/GpsCalendar.h"
#include "almanac/OrbitBounds.h"

#include <cmath>

KeplerRecord MakeKeplerAlmanac(SatelliteId sat, int gpsWeek, double toa, double systemMinusGpsSeconds)
{
    KeplerRecord record;
    record.sat = sat;
    record.message = NavMessage::Almanac;
    record.reference = GpsWeekStart(gpsWeek) + toa - systemMinusGpsSeconds;
    record.referenceOfWeek = toa;
    record.clockReference = record.reference;
    record.validity = kAlmanacValiditySeconds;
    return record;
}

bool IsUsableKeplerAlmanac(const KeplerRecord& r)
{
    for (const double v :
         {r.reference, r.referenceOfWeek, r.semiMajorAxis, r.eccentricity, r.inclination, r.rightAscension,
          r.argPerigee, r.meanAnomaly, r.rightAscensionRate, r.af0, r.af1}) {
        if (!std::isfinite(v))
            return false;
    }
    return IsOrbitOf(r.sat.system, r.semiMajorAxis, r.eccentricity, r.inclination);
}
