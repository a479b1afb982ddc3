#include "almanac/CMBinDataFile.h"

#include "almanac/MBinFrame.h"

#include <cstring>

namespace
{

// At most this many bytes are held at once; a longer stretch without a whole frame ends the file.
constexpr std::size_t kMaxHeldBytes = kRecordBufferSize - 1;

} // namespace

CMBinDataFile::CMBinDataFile() : buffer_(kRecordBufferSize) {}

std::uint64_t CMBinDataFile::GetPosition() const
{
    const std::size_t waiting = next_ == nullptr ? 0 : validBytes_ - (next_ - buffer_.data());
    return FilePosition() - waiting;
}

int CMBinDataFile::ReadRecord(char* out, unsigned* length)
{
    for (;;) {
        const std::span<const std::uint8_t> frame = NextFrame();
        if (!frame.empty()) {
            std::memcpy(out, frame.data(), frame.size());
            *length = static_cast<unsigned>(frame.size());
            return MBinFrameTypeCode(frame[1]);
        }
        if (!Refill()) {
            *length = 0;
            return kRecordEnd;
        }
    }
}

std::span<const std::uint8_t> CMBinDataFile::NextFrame()
{
    if (next_ == nullptr)
        return {};
    std::uint8_t* const end = buffer_.data() + validBytes_;
    auto* start = static_cast<std::uint8_t*>(std::memchr(next_, kFrameStart, end - next_));
    if (start == nullptr)
        return {};
    next_ = start;
    auto* stop = static_cast<std::uint8_t*>(std::memchr(start, kFrameEnd, end - start));
    if (stop == nullptr)
        return {};
    // A frame starts at the last 0xFE before its 0xFF: earlier ones were noise or a frame cut short.
    for (std::uint8_t* later = start + 1; later < stop; ++later) {
        if (*later == kFrameStart)
            start = later;
    }
    next_ = stop + 1;
    return {start, next_};
}

bool CMBinDataFile::Refill()
{
    const std::size_t kept = next_ == nullptr ? 0 : validBytes_ - (next_ - buffer_.data());
    if (kept > 0)
        std::memmove(buffer_.data(), next_, kept);
    next_ = buffer_.data();
    validBytes_ = kept;
    const std::size_t got = Read(buffer_.data() + kept, kMaxHeldBytes - kept);
    validBytes_ += got;
    return got > 0;
}
