/*
 * Loads and saves the stored almanac set as the encoded GpsAlmanacSetImage, writing through
 * WriteStoreFile.
 */
#include "almanac/AlmanacStoreFile.h"

#include "base/AtomicFile.h"
#include "base/RegularFile.h"

bool ReadAlmanacStoreFile(const std::string& path, GpsAlmanacSet& set)
{
    RegularFile file;
    if (!file.Open(path))
        return false;
    GpsAlmanacSetImage image{};
    const std::size_t bytesRead = file.Read(image.data(), image.size());
    // Only the bytes actually read are decoded, so a short file fills just its leading records.
    DecodeGpsAlmanacSet(std::span<const std::uint8_t>(image).first(bytesRead), set);
    return true;
}

bool WriteAlmanacStoreFile(const std::string& path, const GpsAlmanacSet& set)
{
    return WriteStoreFile(path, EncodeGpsAlmanacSet(set));
}
