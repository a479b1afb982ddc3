#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One satellite's almanac. Angles are radians whatever the file format gave.
struct GpsAlmanac {
    std::uint16_t valid = 0;       // 1 = the slot holds a decoded almanac
    double semiMajorAxis = 0;      // A, metres
    double argPerigee = 0;         // omega, radians
    double meanAnomaly = 0;        // M0 at the reference time, radians
    double eccentricity = 0;       // no unit
    double inclination = 0;        // absolute, radians
    double rightAscension = 0;     // Omega0 at the weekly epoch, radians
    double rateRightAscension = 0; // radians per second
    double af0 = 0;                // clock bias, seconds
    double af1 = 0;                // clock drift, seconds per second
    std::uint32_t toa = 0;         // time of applicability, seconds into the week
    std::uint16_t week = 0;        // reference GPS week after the format's week handling
    std::uint16_t health = 0;      // as the file gives it; 0 = healthy

    bool operator==(const GpsAlmanac&) const = default;
};

// The 82-byte little-endian image of a record, as the store file holds it.
inline constexpr std::size_t kGpsAlmanacImageSize = 82;
using GpsAlmanacImage = std::array<std::uint8_t, kGpsAlmanacImageSize>;

GpsAlmanacImage EncodeGpsAlmanac(const GpsAlmanac& almanac);
GpsAlmanac DecodeGpsAlmanac(const std::uint8_t* image);

// A record a GPS satellite can have: every number finite, the orbit within GPS's bounds, the node's
// rate and the clock terms within what any satellite shows, the time of applicability within its week.
bool IsPlausibleAlmanac(const GpsAlmanac& almanac);
