#pragma once

#include <cstdint>
#include <span>

// The SEM almanac shipped with the program (GPS week 2317, June 2024), used until the user
// imports one of their own.
std::span<const std::uint8_t> SampleAlmanacBytes();
