#include "almanac/ScanNumber.h"

#include <cstdint>

namespace
{

constexpr std::uint32_t kDecimalBase = 10;
constexpr std::uint32_t kHexBase = 16;

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The digit's value in `base`, or `base` when the character is no digit of it.
std::uint32_t DigitValue(char c, std::uint32_t base)
{
    std::uint32_t value = base;
    if (c >= '0' && c <= '9')
        value = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<std::uint32_t>(c - 'A' + 10);
    return value < base ? value : base;
}

const char* SkipSpaceAndSign(const char* pos, const char* end)
{
    while (pos < end && IsSpace(*pos))
        ++pos;
    if (pos < end && *pos == '+')
        ++pos;
    return pos;
}

bool ScanDigits(const char*& pos, const char* end, std::uint32_t base, std::uint32_t max,
                std::uint32_t& value)
{
    const char* at = pos;
    std::uint64_t number = 0;
    for (; at < end && DigitValue(*at, base) < base; ++at) {
        number = number * base + DigitValue(*at, base);
        if (number > max)
            return false;
    }
    if (at == pos)
        return false;
    pos = at;
    value = static_cast<std::uint32_t>(number);
    return true;
}

} // namespace

bool ScanUnsigned(const char*& pos, const char* end, std::uint32_t max, std::uint32_t& value)
{
    const char* at = SkipSpaceAndSign(pos, end);
    if (!ScanDigits(at, end, kDecimalBase, max, value))
        return false;
    pos = at;
    return true;
}

bool ScanHex(const char*& pos, const char* end, std::uint32_t& value)
{
    const char* at = SkipSpaceAndSign(pos, end);
    const bool prefixed = end - at > 2 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X') &&
                          DigitValue(at[2], kHexBase) < kHexBase;
    if (prefixed)
        at += 2;
    if (!ScanDigits(at, end, kHexBase, UINT32_MAX, value))
        return false;
    pos = at;
    return true;
}
