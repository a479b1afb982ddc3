#pragma once

#include "almanac/OrbitRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What a RINEX navigation file gave.
struct RinexNavResult {
    OrbitData data;
    long recordsRead = 0;    // orbit records kept
    long recordsSkipped = 0; // records a planner does not use or that did not make sense
    std::string errorText;   // non-empty when the file could not be opened or is no RINEX navigation file
    // The data stopped early: cut inside a record or a gzip member, damaged, or past the size or
    // record caps. The records before the damage are kept.
    bool truncated = false;
};

// The caps on what one file may give: bytes of text once inflated, and records kept.
inline constexpr std::uint64_t kRinexNavMaxBytes = std::uint64_t{256} << 20;
inline constexpr long kRinexNavMaxRecords = 2'000'000;

// Reads a RINEX navigation file, version 2.x, 3.0x or 4.0x, plain or gzip-compressed.
RinexNavResult ReadRinexNavFile(const std::string& path);
// The same over bytes in memory (plain or gzip-compressed).
RinexNavResult ReadRinexNavBytes(const std::uint8_t* data, std::size_t size);
