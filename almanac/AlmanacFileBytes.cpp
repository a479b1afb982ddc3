#include "almanac/AlmanacFileBytes.h"

#include "almanac/CDataFile.h"
#include "base/RegularFile.h"

#include <cerrno>

std::optional<std::vector<std::uint8_t>> ReadAlmanacFileBytes(const std::string& path, std::string& errorText)
{
    int error = 0;
    std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(path, kMaxAlmanacFileBytes, &error);
    if (!bytes)
        errorText =
            error == EFBIG ? path + " is too large for an almanac file." : FileOpenErrorText(path, error);
    return bytes;
}
