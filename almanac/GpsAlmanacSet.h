#pragma once

#include "almanac/GpsAlmanac.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kSatelliteCount = 32;

// The almanacs of the 32 GPS PRNs: slot i holds PRN i + 1.
struct GpsAlmanacSet {
    std::array<GpsAlmanac, kSatelliteCount> slots{};

    bool operator==(const GpsAlmanacSet&) const = default;
};

inline constexpr std::size_t kGpsAlmanacSetImageSize = kSatelliteCount * kGpsAlmanacImageSize;
using GpsAlmanacSetImage = std::array<std::uint8_t, kGpsAlmanacSetImageSize>;

// The 32 record images of the set, slot by slot, as the store files keep them.
GpsAlmanacSetImage EncodeGpsAlmanacSet(const GpsAlmanacSet& set);
// Fills the slots of `set` that `image` holds whole (a short image only its leading ones); a record
// whose numbers cannot place a satellite is taken as an empty slot.
void DecodeGpsAlmanacSet(std::span<const std::uint8_t> image, GpsAlmanacSet& set);
