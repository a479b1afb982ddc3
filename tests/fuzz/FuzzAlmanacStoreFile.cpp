// Reads arbitrary bytes as the store file: whole leading records are taken, a record that cannot
// place a satellite becomes an empty slot, and the slots behind the file's end stay as they were.
#include "ScratchFile.h"
#include "almanac/AlmanacStoreFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

GpsAlmanac Sentinel()
{
    GpsAlmanac a;
    a.valid = 1;
    a.semiMajorAxis = 26559710.0;
    a.eccentricity = 0.01;
    a.health = 0xBEEF;
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = ScratchFile(data, size);
    GpsAlmanacSet set;
    set.slots.fill(Sentinel());
    const bool read = ReadAlmanacStoreFile(path, set);
    if (!read)
        __builtin_trap();

    const std::size_t wholeRecords = std::min<std::size_t>(size / kGpsAlmanacImageSize, kSatelliteCount);
    for (std::size_t slot = 0; slot < set.slots.size(); ++slot) {
        const GpsAlmanac& a = set.slots[slot];
        if (slot >= wholeRecords) {
            if (!(a == Sentinel()))
                __builtin_trap();
            continue;
        }
        if (a.valid == 0)
            continue;
        // A slot read as valid is plausible and is exactly the record in the file.
        const GpsAlmanacImage image = EncodeGpsAlmanac(a);
        if (!IsPlausibleAlmanac(a) ||
            std::memcmp(image.data(), data + slot * kGpsAlmanacImageSize, image.size()) != 0)
            __builtin_trap();
    }
    return 0;
}
