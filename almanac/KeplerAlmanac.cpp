#include "almanac/KeplerAlmanac.h"

#include "almanac/GpsCalendar.h"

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
