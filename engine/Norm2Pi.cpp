#include "engine/Norm2Pi.h"

#include "base/Truncate.h"

#include <cmath>

namespace
{

constexpr double kFullTurn = 6.28318530717959;
constexpr double kInt32TurnLimit = 2147483647.0;

} // namespace

double Norm2Pi(double x)
{
    const double turns = x / kFullTurn;
    double r = 0;
    if (std::fabs(turns) < kInt32TurnLimit)
        r = x - TruncToInt32(turns) * kFullTurn;
    else
        r = std::fmod(x, kFullTurn); // beyond the 32-bit turn count, or not a number
    while (r < 0)
        r += kFullTurn;
    return r;
}
