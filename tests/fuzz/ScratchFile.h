#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A private file made for the process, removed with it: its holder's destructor runs while the
// path it removes still exists.
class ScratchPath
{
  public:
    ScratchPath() : path_((std::filesystem::temp_directory_path() / "zeltplan-fuzz-XXXXXX").string())
    {
        const int descriptor = mkstemp(path_.data());
        if (descriptor < 0)
            std::abort();
        close(descriptor);
    }
    ~ScratchPath() { std::remove(path_.c_str()); }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// One private file per fuzzing process, rewritten with each input, for the readers that take a path.
inline const std::string& ScratchFile(const std::uint8_t* data, std::size_t size)
{
    static const ScratchPath scratch;
    const std::string& path = scratch.Path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
    return path;
}
