// Reads arbitrary bytes as the store file: whole leading records are taken, a record that cannot
// place a satellite becomes an empty slot, and the slots behind the file's end stay as they were.
#include "almanac/AlmanacStoreFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

const std::string& ScratchPath()
{
    static const std::string path = "/tmp/zelt-fuzz-store-" + std::to_string(::getpid()) + ".dat";
    return path;
}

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
    std::FILE* out = std::fopen(ScratchPath().c_str(), "wb");
    if (out == nullptr)
        return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    if (!written)
        return 0;

    GpsAlmanacSet set;
    set.slots.fill(Sentinel());
    const bool read = ReadAlmanacStoreFile(ScratchPath(), set);
    std::remove(ScratchPath().c_str());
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
