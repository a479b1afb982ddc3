#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// One private file per fuzzing process, rewritten with each input, for the readers that take a path.
inline const std::string& ScratchFile(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zeltplan-fuzz-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0)
            std::abort();
        close(descriptor);
        std::atexit([] { std::remove(path.c_str()); });
        return pattern;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
    return path;
}
