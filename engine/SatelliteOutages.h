#pragma once

#include "almanac/OutageResolution.h"
#include "engine/GpsTime.h"
#include "engine/SatelliteCatalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The outages the operators announced, by catalogue satellite: a satellite is out of service at the
// instants of [start, stop) of one of its outages.
class SatelliteOutages
{
  public:
    SatelliteOutages() = default;
    // Outages of satellites the catalogue does not hold are left out.
    explicit SatelliteOutages(std::vector<Outage> outages);

    bool Empty() const { return outages_.empty(); }
    std::size_t Count() const { return outages_.size(); }
    // The outage that takes catalogue satellite `sv` out at `t` (UTC); none while it is in service.
    const Outage* At(int sv, GpsTime t) const;
    // Whether an outage takes `sv` out at some instant of [from, to).
    bool OutDuring(int sv, GpsTime from, GpsTime to) const;
    // The outages of `sv`, by start.
    std::span<const Outage> Of(int sv) const;

  private:
    std::vector<Outage> outages_; // by catalogue index, then start
    // The outages of satellite sv are outages_[first_[sv]] to outages_[first_[sv + 1]].
    std::array<std::uint32_t, kCatalogueSize + 1> first_{};
};
