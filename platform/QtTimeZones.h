#pragma once

#include "document/TimeZoneDatabase.h"

#include <QDateTime>
#include <QTimeZone>

// The system's named time zones through QTimeZone.
class QtTimeZones : public TimeZoneDatabase
{
  public:
    std::optional<TimeZoneRule> Find(const std::string& id) const override;
};

// The one database of the run: it holds no state.
const QtTimeZones& SystemTimeZones();

// The rule of a valid zone over the years that the calendar conversions serve (1980 to 2080); none
// when the zone library gives an offset of a day or more, or none at all.
std::optional<TimeZoneRule> ZoneRule(const QTimeZone& zone);
// A UTC date and time as a GpsTime (seconds since 1980-01-06 00:00, without leap seconds).
GpsTime GpsTimeOfUtc(const QDateTime& utc);
