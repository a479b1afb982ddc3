#pragma once

#include "almanac/OrbitRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a RINEX navigation file gave.
struct RinexNavResult {
    OrbitData data;
    long recordsRead = 0;                 // orbit records kept
    long recordsUnused = 0;               // records of the messages and systems a planner does not use
    std::vector<std::string> unusedKinds; // what they were, each once: "SBAS ephemerides"
    long recordsSkipped = 0;              // records that did not make sense
    long firstSkippedLine = 0;            // the line where the first of them starts, 0 when none was
    std::string errorText; // non-empty when the file could not be opened or is no RINEX navigation file
    // The data stopped early: inside a line or a gzip member, at damaged compressed data, or at
    // the size or record cap. The records before the damage are kept; a record the end cut off
    // counts as skipped.
    bool truncated = false;
};

// The caps on what one file may give: bytes of text once inflated, and records kept.
inline constexpr std::uint64_t kRinexNavMaxBytes = std::uint64_t{256} << 20;
inline constexpr long kRinexNavMaxRecords = 2'000'000;

// Reads a RINEX navigation file, version 2.x, 3.0x or 4.0x, plain or gzip-compressed. Keeps the
// ephemerides of GPS, QZSS and NavIC (LNAV), GPS and QZSS CNAV and CNAV-2, Galileo I/NAV and F/NAV,
// BeiDou D1, D2 and B-CNAV1/2/3 and GLONASS FDMA, every time on the GPS scale. Leaves out as unused
// SBAS, GLONASS CDMA and NavIC L1 records and the STO, EOP and ION records of version 4; skips as
// senseless records of a satellite the catalogue does not hold, records with an impossible date
// (before 1980-01-06 or after 2079), an unreadable value or a value outside what its field can
// carry or an orbit can be.
RinexNavResult ReadRinexNavFile(const std::string& path);
// The same over bytes in memory (plain or gzip-compressed).
RinexNavResult ReadRinexNavBytes(const std::uint8_t* data, std::size_t size);
