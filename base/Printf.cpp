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
    std::array<char, kShortText> buffer;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    if (length <= 0)
        return {};
    if (static_cast<std::size_t>(length) < buffer.size())
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    // Writes the terminating zero into the string's own terminator.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
