#include "almanac/AlmanacStoreFile.h"

#include "base/AtomicFile.h"
#include "base/RegularFile.h"

#include <array>

bool ReadAlmanacStoreFile(const std::string& path, GpsAlmanacSet& set)
{
    RegularFile file;
    if (!file.Open(path))
        return false;
    std::array<std::uint8_t, kGpsAlmanacSetImageSize> image{};
    const std::size_t bytesRead = file.Read(image.data(), image.size());
    const std::size_t wholeRecords = bytesRead / kGpsAlmanacImageSize;
    for (std::size_t slot = 0; slot < wholeRecords; ++slot) {
        GpsAlmanac almanac = DecodeGpsAlmanac(image.data() + slot * kGpsAlmanacImageSize);
        if (almanac.valid != 0 && !IsPlausibleAlmanac(almanac))
            almanac.valid = 0;
        set.slots[slot] = almanac;
    }
    return true;
}

bool WriteAlmanacStoreFile(const std::string& path, const GpsAlmanacSet& set)
{
    std::array<std::uint8_t, kGpsAlmanacSetImageSize> image{};
    for (std::size_t slot = 0; slot < set.slots.size(); ++slot) {
        const GpsAlmanacImage record = EncodeGpsAlmanac(set.slots[slot]);
        std::copy(record.begin(), record.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(slot * kGpsAlmanacImageSize));
    }
    return WriteStoreFile(path, image);
}
