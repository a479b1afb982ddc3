#pragma once

// Builds ZORVANE almanac images for tests, written from the file layout's table rather than from
// the reader.

#include "almanac/CZorvaneAlmanacFile.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZorvaneTestEncoder
{

// A usable record of a satellite in a GPS-like orbit.
inline ZorvaneGpsRecord GoodRecord()
{
    ZorvaneGpsRecord r;
    r.eccentricity = 0.0098f;
    r.toa = 405504;
    r.inclination = 0.3056f;
    r.rateRightAscension = -8.1e-10f;
    r.health = 0;
    r.sqrtA = 5153.65;
    r.rightAscension = -0.382;
    r.argPerigee = 0.287;
    r.meanAnomaly = 0.796;
    r.af0 = 1.2e-4f;
    r.af1 = -1.1e-11f;
    r.flag = 0;
    r.almanacWeek = 0x10;
    r.referenceWeek = 1290;
    return r;
}

inline void PutBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The 70-byte big-endian image of a GPS record, written from the file layout's table.
inline std::vector<std::uint8_t> Encode(const ZorvaneGpsRecord& r)
{
    std::vector<std::uint8_t> out;
    PutBigEndian(out, std::bit_cast<std::uint32_t>(r.eccentricity), 4);
    PutBigEndian(out, static_cast<std::uint32_t>(r.toa), 4);
    PutBigEndian(out, std::bit_cast<std::uint32_t>(r.inclination), 4);
    PutBigEndian(out, std::bit_cast<std::uint32_t>(r.rateRightAscension), 4);
    PutBigEndian(out, static_cast<std::uint16_t>(r.health), 2);
    for (double value : {r.sqrtA, r.rightAscension, r.argPerigee, r.meanAnomaly})
        PutBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
    PutBigEndian(out, std::bit_cast<std::uint32_t>(r.af0), 4);
    PutBigEndian(out, std::bit_cast<std::uint32_t>(r.af1), 4);
    PutBigEndian(out, static_cast<std::uint16_t>(r.flag), 2);
    PutBigEndian(out, static_cast<std::uint16_t>(r.almanacWeek), 2);
    PutBigEndian(out, static_cast<std::uint16_t>(r.referenceWeek), 2);
    PutBigEndian(out, 0xA1A2A3A4u, 4);
    PutBigEndian(out, 0xB1B2u, 2);
    return out;
}

// A file of 32 GPS records (PRN i + 1 from records[i], implausible zeros for the rest) and the
// GLONASS part.
inline std::vector<std::uint8_t> EncodeFile(const std::vector<ZorvaneGpsRecord>& records,
                                            std::size_t glonassBytes = 960)
{
    std::vector<std::uint8_t> file;
    for (std::size_t i = 0; i < kSatelliteCount; ++i) {
        const auto image = Encode(i < records.size() ? records[i] : ZorvaneGpsRecord{});
        file.insert(file.end(), image.begin(), image.end());
    }
    file.resize(file.size() + glonassBytes, 0x5A);
    return file;
}

} // namespace ZorvaneTestEncoder
