#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest almanac file the readers take: real ones hold a few tens of kilobytes.
inline constexpr std::uint64_t kMaxAlmanacFileBytes = std::uint64_t{16} * 1024 * 1024;

// The whole content of the almanac file at `path`; none, with `errorText` set to the text the user
// sees, when it cannot be read, is not a regular file or is larger than kMaxAlmanacFileBytes.
std::optional<std::vector<std::uint8_t>> ReadAlmanacFileBytes(const std::string& path,
                                                              std::string& errorText);

// Whether the file at `path` is a zip archive, which holds files instead of being one.
bool IsZipArchive(const std::string& path);

// The file at `path` read by `readBytes(data, size)`; a file that cannot be read gives a result with
// its error text alone.
template <class Result, class ReadBytes> Result ReadAlmanacFile(const std::string& path, ReadBytes readBytes)
{
    Result result;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadAlmanacFileBytes(path, result.errorText);
    return bytes ? readBytes(bytes->data(), bytes->size()) : result;
}

// Bytes read as text; `data` may be null when `size` is 0.
inline std::string_view AlmanacText(const std::uint8_t* data, std::size_t size)
{
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}
