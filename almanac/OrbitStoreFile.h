#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/OrbitRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The store file data/orbits.dat: the orbit data the imports left, and the GPS almanac set committed
// with them, which data/almanac.dat copies for earlier versions. Little-endian, in this order:
//   "ZELTORB" and the format version, one byte (2; a file of version 1 is read too)
//   the counts of Kepler records, GLONASS ephemerides and GLONASS almanacs, 32 bits each
//   the records of each kind, every field, fixed size: a satellite as its system byte and number
//   byte, a message kind as one byte, a health word as 32 bits, a flag as one byte 0 or 1, a
//   frequency channel as signed 32 bits, a number as an IEEE double
//   the leap seconds: a flag byte (1 = known) and GPS minus UTC, signed 32 bits
//   from version 2: a flag byte (1 = a GPS almanac set is stored) and then the set's 32 record
//   images, as data/almanac.dat holds them
//   the CRC-32 of everything before it

// What the file holds.
struct OrbitStore {
    OrbitData orbits;
    // The GPS almanac set written in the same commit as the orbits: none in a file of version 1, or
    // where no GPS almanac is stored.
    std::optional<GpsAlmanacSet> gps;

    bool operator==(const OrbitStore&) const = default;
};

// More records than any import of a few weeks of every system gives; a file claiming more is refused.
inline constexpr std::size_t kOrbitStoreRecordCap = 200000;

// The file's bytes; none when the data holds more than kOrbitStoreRecordCap records.
std::optional<std::vector<std::uint8_t>> EncodeOrbitStore(const OrbitStore& store);

// Decodes the bytes into `out`. False, with `out` untouched, for a wrong magic, an unknown version,
// counts the bytes do not hold exactly or beyond the cap, a checksum mismatch or a leap seconds flag
// neither 0 nor 1. A record that cannot place a satellite (a number not finite, a satellite outside
// the catalogue, an orbit outside 10,000 to 50,000 km from the Earth's centre, an eccentricity
// outside [0, 0.5), a GLONASS frequency channel outside -7..+13, a byte naming no value) is dropped
// silently and the rest kept; leap seconds outside 0..100 are taken as unknown; a GPS almanac record
// that cannot place a satellite is an empty slot. A set flag neither 0 nor 1 refuses the file.
bool DecodeOrbitStore(std::span<const std::uint8_t> bytes, OrbitStore& out);

// Reads and decodes the file, never more than the largest file the cap allows. False, with `out`
// untouched, when it cannot be read or decoded; the caller keeps what it had.
bool ReadOrbitStoreFile(const std::string& path, OrbitStore& out);

// Writes the whole data through a temporary file, under the store's lock; false when the file could
// not be written (the previous one is then left as it was) or the data is over the cap.
bool WriteOrbitStoreFile(const std::string& path, const OrbitStore& store);
