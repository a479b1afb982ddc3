// Reads arbitrary bytes as the orbit store, as they are and with their checksum made right. A
// refused file leaves the data as it was. What an accepted file gives is stored and read again
// whole, so nothing implausible was let through; and when no record was dropped, the writer makes
// the same header and records of it.
#include "ScratchFile.h"
#include "almanac/OrbitStoreFile.h"
#include "base/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace
{

constexpr std::size_t kVersionOffset = 7;
constexpr std::size_t kCountsOffset = 8; // after the magic and the version
constexpr std::size_t kLeapSecondsSize = 5;
constexpr std::size_t kCrcSize = 4;
constexpr int kSentinelSlot = 99; // a slot no file can give
constexpr int kSentinelLeapSeconds = 12345;

OrbitData Sentinel()
{
    OrbitData data;
    data.glonassAlmanacs.resize(1);
    data.glonassAlmanacs[0].slot = kSentinelSlot;
    data.leapSeconds = kSentinelLeapSeconds;
    return data;
}

bool IsSentinel(const OrbitData& data)
{
    return data.kepler.empty() && data.glonassEphemerides.empty() && data.glonassAlmanacs.size() == 1 &&
           data.glonassAlmanacs[0].slot == kSentinelSlot && data.leapSeconds == kSentinelLeapSeconds;
}

std::uint64_t RecordCount(const OrbitData& data)
{
    return data.kepler.size() + data.glonassEphemerides.size() + data.glonassAlmanacs.size();
}

std::uint64_t CountsInHeader(const std::uint8_t* data)
{
    std::uint64_t total = 0;
    for (std::size_t kind = 0; kind < 3; ++kind)
        total += LittleEndian::ReadU32(data + kCountsOffset + 4 * kind);
    return total;
}

// Where the records of an accepted file end: before the leap seconds, the GPS set's flag (version 2)
// with the set, and the checksum.
std::size_t RecordsEnd(const std::uint8_t* bytes, std::size_t size, bool withSet)
{
    const std::size_t setFlag = bytes[kVersionOffset] >= 2 ? 1 : 0;
    return size - kCrcSize - kLeapSecondsSize - setFlag - (withSet ? kGpsAlmanacSetImageSize : 0);
}

// Reading the bytes refuses them untouched or gives what survives being stored again.
void CheckRead(const std::uint8_t* data, std::size_t size)
{
    OrbitStore read{Sentinel(), std::nullopt};
    if (!ReadOrbitStoreFile(ScratchFile(data, size), read)) {
        if (!IsSentinel(read.orbits) || read.gps)
            __builtin_trap();
        return;
    }

    const auto stored = EncodeOrbitStore(read);
    OrbitStore again;
    if (!stored || !DecodeOrbitStore(*stored, again) ||
        RecordCount(again.orbits) != RecordCount(read.orbits) ||
        again.orbits.leapSeconds != read.orbits.leapSeconds ||
        again.gps.has_value() != read.gps.has_value() || EncodeOrbitStore(again) != stored)
        __builtin_trap();

    // With no record dropped, the writer makes the same counts and records.
    const bool withSet = read.gps.has_value();
    const std::size_t end = RecordsEnd(data, size, withSet);
    if (CountsInHeader(data) == RecordCount(read.orbits) &&
        (end != RecordsEnd(stored->data(), stored->size(), withSet) ||
         !std::equal(data + kCountsOffset, data + end, stored->begin() + kCountsOffset)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRead(data, size);
    // The checksum stops nearly every mutation at the door; with it made right they reach the records.
    if (size >= kCrcSize) {
        std::vector<std::uint8_t> resealed(data, data + size);
        const std::size_t content = size - kCrcSize;
        LittleEndian::WriteU32(
            resealed.data() + content,
            static_cast<std::uint32_t>(crc32(0L, resealed.data(), static_cast<uInt>(content))));
        CheckRead(resealed.data(), resealed.size());
    }
    return 0;
}
