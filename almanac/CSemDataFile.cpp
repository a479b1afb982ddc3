#include "almanac/CSemDataFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

// End of the first empty line in [text, end) (the character behind its line end), or null. The
// text may hold NULs.
const char* FindBlockEnd(const char* text, const char* end)
{
    for (const char* lf = text; (lf = static_cast<const char*>(std::memchr(lf, '\n', end - lf))) != nullptr;
         ++lf) {
        if (end - lf > 1 && lf[1] == '\n')
            return lf + 2;
        if (end - lf > 2 && lf[1] == '\r' && lf[2] == '\n')
            return lf + 3;
    }
    return nullptr;
}

// The blocks in [text, end): each ends at an empty line, and where the file ends, the rest is a
// block when it holds more than NULs and white space.
long CountBlocks(const char* text, const char* end, bool fileEnds)
{
    long count = 0;
    for (const char* block; (block = FindBlockEnd(text, end)) != nullptr; text = block)
        ++count;
    const auto isText = [](char c) { return c != '\0' && std::isspace(static_cast<unsigned char>(c)) == 0; };
    if (fileEnds && std::any_of(text, end, isText))
        ++count;
    return count;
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
            if (const char* end = FindBlockEnd(next_, textEnd_))
                return HandOut(static_cast<std::size_t>(end - next_), false, out, length);
            DropCutText();
            // The last block needs no empty line behind it.
            if (next_ != nullptr && AtEnd())
                return HandOut(static_cast<std::size_t>(textEnd_ - next_), true, out, length);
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

void CSemDataFile::DropCutText()
{
    const char* loadedEnd = buffer_.get() + loaded_;
    if (textEnd_ == loadedEnd)
        return;
    NoteDropped(GetPosition(), CountBlocks(next_, loadedEnd, AtEnd()));
    next_ = nullptr;
}

bool CSemDataFile::Refill()
{
    char* buffer = buffer_.get();
    const std::size_t kept = next_ != nullptr ? static_cast<std::size_t>(textEnd_ - next_) : 0;
    std::memmove(buffer, next_ != nullptr ? next_ : buffer, kept);
    // A block that fills the whole buffer leaves no room: nothing is read and the file ends here.
    const std::size_t got = Read(buffer + kept, kRecordBufferSize - 1 - kept);
    loaded_ = kept + got;
    buffer[loaded_] = '\0';
    next_ = buffer;
    textEnd_ = buffer + std::strlen(buffer);
    return got != 0;
}
