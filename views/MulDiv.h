#pragma once

#include <cstdint>
#include <limits>

// number × numerator / denominator with a 64-bit product, rounded to the nearest integer with
// halves away from zero, as the Windows MulDiv. A zero denominator or a result beyond 32 bits
// gives -1.
constexpr int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{number} * numerator;
    std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    const std::int64_t twiceRemainder = 2 * (remainder < 0 ? -remainder : remainder);
    const std::int64_t divisor = denominator < 0 ? -std::int64_t{denominator} : std::int64_t{denominator};
    if (twiceRemainder >= divisor)
        quotient += (product < 0) != (denominator < 0) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}
