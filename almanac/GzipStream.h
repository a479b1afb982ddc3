#pragma once

#include "base/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct z_stream_s;

// The bytes of a file or of a buffer in memory, inflated on the way when they are gzip-compressed
// (one member or several, as concatenated .gz files give) and passed through otherwise. Reads in
// bounded pieces and gives out at most `limit` bytes, so neither a large file nor a compression bomb
// is ever held whole.
class GzipStream
{
  public:
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t{256} << 20;

    // Why Read gave nothing more.
    enum class End {
        None,     // still reading
        Complete, // the data ended where it should
        Cut,      // the compressed data stopped inside a member
        Damaged,  // the compressed data is corrupt, or the file could not be read
        Limit,    // `limit` bytes were given out and more would follow
    };

    explicit GzipStream(std::uint64_t limit = kDefaultLimit);
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;
    ~GzipStream();

    // False when the file cannot be opened or is not a regular file; `error` then has the text the
    // user sees.
    bool OpenFile(const std::string& path, std::string& error);
    // The bytes must outlive the reading.
    void OpenMemory(const std::uint8_t* data, std::size_t size);

    // Up to `capacity` bytes; 0 once the stream has ended (see GetEnd).
    std::size_t Read(char* into, std::size_t capacity);
    End GetEnd() const { return end_; }
    bool IsCompressed() const { return compressed_; }

  private:
    void Start();
    // Makes at least `wanted` unread input bytes available when the input holds them.
    void FillInput(std::size_t wanted);
    std::size_t PendingInput() const { return static_cast<std::size_t>(inputEnd_ - inputPos_); }
    std::size_t ReadPlain(char* into, std::size_t capacity);
    std::size_t Inflate(char* into, std::size_t capacity);
    bool NextMemberFollows();

    std::uint64_t limit_;
    std::uint64_t givenOut_ = 0;
    End end_ = End::Complete;
    bool compressed_ = false;

    RegularFile file_;
    bool fromFile_ = false;
    std::vector<std::uint8_t> fileBuffer_;
    const std::uint8_t* inputPos_ = nullptr;
    const std::uint8_t* inputEnd_ = nullptr;

    std::unique_ptr<z_stream_s> zlib_;
    bool zlibReady_ = false;
};
