#include "almanac/CSemDataFile.h"

#include <cstring>

namespace
{

// End of the first empty line at or after `text` (the character behind its line end), or null.
// `text` is NUL-terminated.
const char* FindBlockEnd(const char* text)
{
    for (const char* lf = std::strchr(text, '\n'); lf != nullptr; lf = std::strchr(lf + 1, '\n')) {
        if (lf[1] == '\n')
            return lf + 2;
        if (lf[1] == '\r' && lf[2] == '\n')
            return lf + 3;
    }
    return nullptr;
}

} // namespace

CSemDataFile::CSemDataFile() : buffer_(std::make_unique<char[]>(kRecordBufferSize)) {}

std::uint64_t CSemDataFile::GetPosition() const
{
    return FilePosition() - WaitingBytes();
}

std::size_t CSemDataFile::WaitingBytes() const
{
    return next_ != nullptr ? loaded_ - static_cast<std::size_t>(next_ - buffer_.get()) : 0;
}

int CSemDataFile::ReadRecord(char* out, unsigned* length)
{
    for (;;) {
        if (next_ != nullptr) {
            if (const char* end = FindBlockEnd(next_))
                return HandOut(static_cast<std::size_t>(end - next_), false, out, length);
            // The last block needs no empty line behind it.
            if (AtEnd())
                return HandOut(std::strlen(next_), true, out, length);
        }
        // Every refill either reads at least one byte or ends the file, so this loop ends.
        if (!Refill()) {
            *length = 0;
            return kRecordEnd;
        }
    }
}

int CSemDataFile::HandOut(std::size_t size, bool last, char* out, unsigned* length)
{
    const int type = GetPosition() == 0 ? kRecordHeader : kRecordAlmanac;
    std::memcpy(out, next_, size);
    out[size] = '\0';
    *length = static_cast<unsigned>(size);
    next_ = last ? nullptr : next_ + size;
    return type;
}

bool CSemDataFile::Refill()
{
    char* buffer = buffer_.get();
    const std::size_t kept = next_ != nullptr ? std::strlen(next_) : 0;
    std::memmove(buffer, next_ != nullptr ? next_ : buffer, kept);
    // A block that fills the whole buffer leaves no room: nothing is read and the file ends here.
    const std::size_t got = Read(buffer + kept, kRecordBufferSize - 1 - kept);
    loaded_ = kept + got;
    buffer[loaded_] = '\0';
    next_ = buffer;
    return got != 0;
}
