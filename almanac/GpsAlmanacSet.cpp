#include "almanac/GpsAlmanacSet.h"

#include <algorithm>

GpsAlmanacSetImage EncodeGpsAlmanacSet(const GpsAlmanacSet& set)
{
    GpsAlmanacSetImage image{};
    for (std::size_t slot = 0; slot < set.slots.size(); ++slot) {
        const GpsAlmanacImage record = EncodeGpsAlmanac(set.slots[slot]);
        std::copy(record.begin(), record.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(slot * kGpsAlmanacImageSize));
    }
    return image;
}

void DecodeGpsAlmanacSet(std::span<const std::uint8_t> image, GpsAlmanacSet& set)
{
    const std::size_t wholeRecords = std::min(image.size() / kGpsAlmanacImageSize, set.slots.size());
    for (std::size_t slot = 0; slot < wholeRecords; ++slot) {
        GpsAlmanac almanac = DecodeGpsAlmanac(image.data() + slot * kGpsAlmanacImageSize);
        if (almanac.valid != 0 && !IsPlausibleAlmanac(almanac))
            almanac.valid = 0;
        set.slots[slot] = almanac;
    }
}
