/*
 * Extracts bit fields from the 24-bit words of an almanac page and scales them into the orbit and
 * clock fields of a GpsAlmanac. GetBits counts bits from the most significant end, GetSignedBits
 * adds the two's-complement sign, and DecodeAlmanacWords applies both over the fixed field layout
 * of the eight words.
 */
#include "almanac/AlmanacWords.h"

namespace
{

constexpr int kWordBits = 24;

// Scale factors of the almanac page, written as the decimal constants they have always been.
constexpr double kEccentricityScale = 4.7683715820313e-7;        // 2^-21
constexpr std::uint32_t kToaScale = 4096;                        // 2^12 seconds
constexpr double kInclinationOffsetScale = 5.9921124526783e-6;   // pi * 2^-19
constexpr double kInclinationReference = 0.942477796076938;      // 0.3 semicircles
constexpr double kRateRightAscensionScale = 1.1429047494275e-11; // pi * 2^-38
constexpr double kSqrtAScale = 0.00048828125;                    // 2^-11
constexpr double kAngleScale = 3.745070282924e-7;                // pi * 2^-23
constexpr double kAf1Scale = 3.6379788070918e-12;                // 2^-38
constexpr double kAf0Scale = 9.5367431640626e-7;                 // 2^-20

} // namespace

std::int32_t SignExtend24(std::uint32_t word)
{
    // Only the low 24 bits count: 0xFFFFFF has bit 23 set and becomes 0xFFFFFF - 0x1000000 = -1.
    word &= 0xFFFFFFu;
    return (word & 0x800000u) != 0 ? static_cast<std::int32_t>(word) - 0x1000000
                                   : static_cast<std::int32_t>(word);
}

std::uint32_t GetBits(std::uint32_t word, int first, int count)
{
    // With bit 0 the most significant, a field ends `shift` bits above the integer's lowest bit.
    // For example, first 8 and count 16 give shift 0, the low 16 bits. `first + count` must not
    // exceed 24.
    const int shift = kWordBits - first - count;
    return (word >> shift) & ((1u << count) - 1u);
}

std::int32_t GetSignedBits(std::uint32_t word, int first, int count)
{
    const std::uint32_t bits = GetBits(word, first, count);
    const std::uint32_t signBit = 1u << (count - 1);
    // A set top bit makes the field negative: the 8 bits 0xFF become 255 - 256 = -1.
    return (bits & signBit) != 0 ? static_cast<std::int32_t>(bits) - static_cast<std::int32_t>(signBit << 1)
                                 : static_cast<std::int32_t>(bits);
}

void DecodeAlmanacWords(const AlmanacWords& w, GpsAlmanac& a)
{
    a.eccentricity = GetBits(w[0], 8, 16) * kEccentricityScale;
    a.toa = GetBits(w[1], 0, 8) * kToaScale;
    a.inclination = GetSignedBits(w[1], 8, 16) * kInclinationOffsetScale + kInclinationReference;
    a.rateRightAscension = GetSignedBits(w[2], 0, 16) * kRateRightAscensionScale;
    a.health = static_cast<std::uint16_t>(GetBits(w[2], 16, 8));
    // The word holds the square root of the semi-major axis, so it is squared here.
    const double sqrtA = GetBits(w[3], 0, 24) * kSqrtAScale;
    a.semiMajorAxis = sqrtA * sqrtA;
    a.rightAscension = GetSignedBits(w[4], 0, 24) * kAngleScale;
    a.argPerigee = GetSignedBits(w[5], 0, 24) * kAngleScale;
    a.meanAnomaly = GetSignedBits(w[6], 0, 24) * kAngleScale;
    a.af1 = GetSignedBits(w[7], 8, 11) * kAf1Scale;
    // af0 is split: its 8 most significant bits lead the word, its 3 least follow af1.
    const std::int32_t af0 = GetSignedBits(w[7], 0, 8) * 8 + static_cast<std::int32_t>(GetBits(w[7], 19, 3));
    // For example, leading bits 0x01 and trailing bits 5 give 1 * 8 + 5 = 13 units of kAf0Scale.
    a.af0 = af0 * kAf0Scale;
}
