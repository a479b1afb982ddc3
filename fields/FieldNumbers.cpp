#include "fields/FieldNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kFullCircle = 360.0;
constexpr int kSixty = 60;

} // namespace

double FiniteValue(double x)
{
    if (std::isnan(x))
        return 0;
    const double largest = std::numeric_limits<double>::max();
    return std::clamp(x, -largest, largest);
}

double ReduceDegrees(double degrees)
{
    // fmod is the exact x - trunc(x / 360) * 360, with no rounding even for huge angles.
    double reduced = std::fmod(degrees, kFullCircle);
    if (reduced < 0)
        reduced += kFullCircle;
    return reduced;
}

Sexagesimal SplitSexagesimal(double magnitude, int stepsPerSecond)
{
    Sexagesimal parts;
    parts.whole = std::trunc(magnitude);
    const double minutes = (magnitude - parts.whole) * kSixty;
    parts.minutes = static_cast<int>(minutes);
    const double secondSteps = (minutes - parts.minutes) * kSixty * stepsPerSecond;
    // Half up, then cut: this exact rounding decides where the seconds carry.
    parts.secondSteps = static_cast<int>(secondSteps + 0.5); // NOLINT(bugprone-incorrect-roundings)
    if (parts.secondSteps >= kSixty * stepsPerSecond) {
        parts.secondSteps = 0;
        ++parts.minutes;
    }
    if (parts.minutes >= kSixty) {
        parts.minutes = 0;
        parts.whole += 1;
    }
    return parts;
}
