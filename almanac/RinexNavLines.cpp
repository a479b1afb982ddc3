#include "almanac/RinexNavLines.h"

#include <cstring>

namespace
{

constexpr std::size_t kBufferSize = std::size_t{256} << 10;
static_assert(kBufferSize > 2 * RinexNavLines::kMaxLineLength);

std::string_view WithoutCarriageReturn(const char* text, std::size_t length)
{
    if (length > 0 && text[length - 1] == '\r')
        --length;
    return {text, length};
}

} // namespace

RinexNavLines::RinexNavLines(GzipStream& stream) : stream_(stream), buffer_(kBufferSize) {}

// Moves the unread bytes to the front and reads more after them; false when nothing more came.
bool RinexNavLines::Refill()
{
    const std::size_t unread = end_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, unread);
    begin_ = 0;
    end_ = unread;
    const std::size_t got = stream_.Read(buffer_.data() + end_, buffer_.size() - end_);
    end_ += got;
    return got > 0;
}

bool RinexNavLines::Next(std::string_view& line)
{
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (dropping_) {
            begin_ = newline != nullptr ? static_cast<std::size_t>(newline - buffer_.data()) + 1 : end_;
            dropping_ = newline == nullptr;
            if (dropping_ && !Refill())
                return false;
            continue;
        }
        if (newline != nullptr && static_cast<std::size_t>(newline - start) <= kMaxLineLength) {
            line = WithoutCarriageReturn(start, static_cast<std::size_t>(newline - start));
            begin_ += static_cast<std::size_t>(newline - start) + 1;
            lastLineEnded_ = true;
            ++lineNumber_;
            return true;
        }
        if (end_ - begin_ > kMaxLineLength) {
            line = std::string_view(start, kMaxLineLength);
            begin_ += kMaxLineLength;
            dropping_ = true;
            lastLineEnded_ = true;
            ++lineNumber_;
            return true;
        }
        if (!Refill()) {
            if (begin_ == end_)
                return false;
            line = WithoutCarriageReturn(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            lastLineEnded_ = false;
            ++lineNumber_;
            return true;
        }
    }
}
