#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The error number given for a path that names a device, a FIFO or a socket: reading one could
// block forever or never end. A folder keeps its own EISDIR.
inline constexpr int kNotRegularFile = -2;

// A regular file open for reading. It is opened without blocking, refused unless it is a regular
// file, and never read past the length it had when it was opened. Paths are UTF-8 (see WidePath.h).
class RegularFile
{
  public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // False when the file cannot be opened or is not a regular file; Error() then says why
    // (the system's error number, or kNotRegularFile).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return descriptor_ >= 0; }
    int Error() const { return error_; }
    // The length measured at open.
    std::uint64_t Length() const { return length_; }

    // Reads up to `count` bytes; fewer only at the measured end or after a read error (Failed()).
    std::size_t Read(void* into, std::size_t count);
    bool Failed() const { return failed_; }

  private:
    int descriptor_ = -1;
    int error_ = 0;
    bool failed_ = false;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
};

// The whole content of a regular file of at most `maxBytes`; nothing when it cannot be opened, is
// not a regular file, is larger or cannot be read. `error`, when given, gets the error number
// (EFBIG for a file over the cap).
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                                         int* error = nullptr);
