#pragma once

// The real multi-GNSS files and the inputs every orbit-file reader's test feeds it.

#include "ImportTestSupport.h"

#include <cstdint>
#include <random>
#include <string>

namespace OrbitFileTestSupport
{

inline std::string GnssFile(const std::string& name)
{
    return std::string(ZELT_TEST_DATA) + "/gnss/" + name;
}

inline std::string GnssText(const std::string& name)
{
    return ImportTestSupport::ReadWholeFile(GnssFile(name));
}

// Bytes of every value, the same on every run.
inline std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(generator));
    return bytes;
}

// Calls `read(data, size)` over the bytes of `text`.
template <typename Read> auto ReadText(const std::string& text, Read read)
{
    return read(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace OrbitFileTestSupport
