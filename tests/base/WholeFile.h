#pragma once

#include "base/WidePath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// The bytes of a file a test reads: a fixture, or an output to compare. A file that is missing or
// cannot be read ends the test at once, naming it; an empty text in its place would let a test pass
// on nothing, or step through it by zero bytes forever.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open() || !std::filesystem::is_regular_file(path))
        throw std::runtime_error("cannot read " + Utf8FromPath(path));
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        throw std::runtime_error("could not read " + Utf8FromPath(path) + " to its end");
    return bytes;
}
