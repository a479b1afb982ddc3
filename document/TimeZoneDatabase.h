#pragma once

#include "engine/TimeZoneRule.h"

#include <optional>
#include <string>

// The named time zones that the platform knows, as rules the plain layers can use.
class TimeZoneDatabase
{
  public:
    virtual ~TimeZoneDatabase() = default;
    // The rule of the zone with IANA id `id` ("Europe/Berlin"); none for an id the system lacks.
    virtual std::optional<TimeZoneRule> Find(const std::string& id) const = 0;
};
