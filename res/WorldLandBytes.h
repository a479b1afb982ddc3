#pragma once

#include <cstdint>
#include <span>

// The land outlines of the world map (Natural Earth 1:50m, public domain), as written by
// tools/make-world-map: "ZWL1", a u32 ring count, then per ring a u32 point count and its points
// as little-endian (i16 longitude, i16 latitude) in hundredths of a degree.
std::span<const std::uint8_t> WorldLandBytes();
