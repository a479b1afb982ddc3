#pragma once

#include "almanac/GpsAlmanac.h"

#include <array>
#include <cstdint>

// The eight 24-bit data words of a navigation-message almanac page (words 3 to 10 of subframe 4 or 5,
// parity removed). Bits are numbered from 0, the most significant, to 23.
using AlmanacWords = std::array<std::uint32_t, 8>;

std::int32_t SignExtend24(std::uint32_t word);
std::uint32_t GetBits(std::uint32_t word, int first, int count);
std::int32_t GetSignedBits(std::uint32_t word, int first, int count);

// Sets every field of `almanac` but `valid` and `week`.
void DecodeAlmanacWords(const AlmanacWords& words, GpsAlmanac& almanac);
