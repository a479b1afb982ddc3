#pragma once

#include "almanac/GpsAlmanac.h"

#include <array>
#include <cstddef>

inline constexpr int kSatelliteCount = 32;

// The almanacs of the 32 GPS PRNs: slot i holds PRN i + 1.
struct GpsAlmanacSet {
    std::array<GpsAlmanac, kSatelliteCount> slots{};

    bool operator==(const GpsAlmanacSet&) const = default;
};

inline constexpr std::size_t kGpsAlmanacSetImageSize = kSatelliteCount * kGpsAlmanacImageSize;
