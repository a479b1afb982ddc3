/*
 * Finds STX-to-ETX records in buffered text. ReadRecord takes whole records from NextRecord; when
 * none is left, Refill first drops any text cut off by a NUL (DropCutText), then moves the
 * unconsumed tail to the buffer start and reads more behind it. All of these, and GetPosition,
 * share next_ and validBytes_.
 */
#include "almanac/CMVarDataFile.h"

#include "almanac/MVarRecord.h"

#include <algorithm>
#include <cstring>

namespace
{

// Room for the text and its closing NUL.
constexpr std::size_t kMaxHeldBytes = kRecordBufferSize - 1;

} // namespace

CMVarDataFile::CMVarDataFile() : buffer_(kRecordBufferSize, '\0') {}

std::uint64_t CMVarDataFile::GetPosition() const
{
    // Bytes that are loaded but not yet consumed are subtracted, so the position names the first
    // unconsumed byte.
    const std::size_t waiting = next_ == nullptr ? 0 : validBytes_ - (next_ - buffer_.data());
    return FilePosition() - waiting;
}

int CMVarDataFile::ReadRecord(char* out, unsigned* length)
{
    for (;;) {
        const std::string_view record = NextRecord();
        if (!record.empty()) {
            // A record is at most kMaxHeldBytes long, so the record plus its NUL fits in
            // kRecordBufferSize.
            std::memcpy(out, record.data(), record.size());
            out[record.size()] = '\0';
            *length = static_cast<unsigned>(record.size());
            return MVarRecordKindCode(out, record.size());
        }
        if (!Refill()) {
            *length = 0;
            return kRecordEnd;
        }
    }
}

void CMVarDataFile::DropCutText()
{
    if (next_ == nullptr)
        return;
    const char* loadedEnd = buffer_.data() + validBytes_;
    // strlen stops at the first NUL. Reaching loadedEnd means the loaded text holds no NUL of its
    // own.
    if (next_ + std::strlen(next_) == loadedEnd)
        return;
    NoteDropped(GetPosition(),
                static_cast<long>(std::count(static_cast<const char*>(next_), loadedEnd, kRecordEtx)));
    next_ = nullptr;
}

std::string_view CMVarDataFile::NextRecord()
{
    if (next_ == nullptr)
        return {};
    // strchr stops at the buffer's first NUL, so text after an embedded NUL is never searched.
    char* start = std::strchr(next_, kRecordStx);
    if (start == nullptr)
        return {};
    next_ = start;
    char* stop = std::strchr(start, kRecordEtx);
    if (stop == nullptr)
        return {};
    // A record starts at the last STX before its ETX.
    for (char* later = start + 1; later < stop; ++later) {
        if (*later == kRecordStx)
            start = later;
    }
    next_ = stop + 1;
    return {start, next_};
}

bool CMVarDataFile::Refill()
{
    DropCutText();
    const std::size_t kept = next_ == nullptr ? 0 : std::strlen(next_);
    if (kept > 0)
        std::memmove(buffer_.data(), next_, kept);
    next_ = buffer_.data();
    // When the kept text already fills kMaxHeldBytes, nothing is read and false ends the file.
    const std::size_t got = Read(buffer_.data() + kept, kMaxHeldBytes - kept);
    validBytes_ = kept + got;
    // The buffer is one byte larger than kMaxHeldBytes, so this closing NUL always fits.
    buffer_[validBytes_] = '\0';
    return got > 0;
}
