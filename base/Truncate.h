#pragma once

#include <cstdint>
#include <limits>

// Truncation of a double toward zero to a 32-bit integer, the step the time and angle arithmetic is
// built on. Values beyond the 32-bit range saturate and NaN gives 0, where a plain cast would be
// undefined; no supported input reaches either case.
constexpr std::int32_t TruncToInt32(double x)
{
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(x == x))
        return 0;
    if (x <= kLowest)
        return std::numeric_limits<std::int32_t>::min();
    if (x >= kHighest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}

// Truncation toward zero held in an unsigned 16-bit value, wrapping as a 16-bit store does.
constexpr std::uint16_t TruncToUint16(double x)
{
    return static_cast<std::uint16_t>(TruncToInt32(x));
}
