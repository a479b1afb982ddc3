/*
 * Reads a whole almanac file into memory under the size limit and recognises zip archives by their
 * leading signature.
 */
#include "almanac/AlmanacFileBytes.h"

#include "almanac/CDataFile.h"
#include "base/RegularFile.h"

#include <cerrno>

std::optional<std::vector<std::uint8_t>> ReadAlmanacFileBytes(const std::string& path, std::string& errorText)
{
    int error = 0;
    std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxAlmanacFileBytes, &error);
    // EFBIG is reported as a file too large to be an almanac; any other error number gets the
    // shared open-failure text.
    if (!bytes)
        errorText =
            error == EFBIG ? path + " is too large for an almanac file." : FileOpenErrorText(path, error);
    return bytes;
}

bool IsZipArchive(const std::string& path)
{
    constexpr std::string_view kZipMagic = "PK\x03\x04";
    std::string ignored;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadAlmanacFileBytes(path, ignored);
    // A file that cannot be read, or is shorter than the four signature bytes, is not taken as a
    // zip archive.
    return bytes && AlmanacText(bytes->data(), bytes->size()).starts_with(kZipMagic);
}
