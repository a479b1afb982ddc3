#pragma once

#include "engine/TimeZoneRule.h"

// Europe/Berlin through 2026, written out by hand from the EU rule (clocks change at 01:00 UTC on
// the last Sundays of March and October), so that the plain layers' tests need no zone database.
inline GpsTime BerlinSpringChange2026()
{
    return DateTimeToGpsTime(2026, 3, 29, 1, 0, 0);
}

inline GpsTime BerlinAutumnChange2026()
{
    return DateTimeToGpsTime(2026, 10, 25, 1, 0, 0);
}

inline TimeZoneRule Berlin2026()
{
    constexpr double kWinter = 3600;
    constexpr double kSummer = 7200;
    return TimeZoneRule("Europe/Berlin", {{0, kWinter, "CET"},
                                          {BerlinSpringChange2026(), kSummer, "CEST"},
                                          {BerlinAutumnChange2026(), kWinter, "CET"}});
}
