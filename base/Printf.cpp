#include "base/Printf.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace
{

// Room for the program's texts: they are written in one pass, longer ones are measured and written
// again.
constexpr std::size_t kShortText = 256;

} // namespace

std::string Printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    std::array<char, kShortText> buffer;
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, again);
    std::string text;
    if (length > 0 && static_cast<std::size_t>(length) < buffer.size()) {
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        // Writes the terminating zero into the string's own terminator.
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(again);
    va_end(arguments);
    return text;
}
