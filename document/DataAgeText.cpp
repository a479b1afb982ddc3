/*
 * Formats a day count with one decimal when its magnitude is below ten, whole days otherwise.
 */
#include "document/DataAgeText.h"

#include "base/Printf.h"

#include <cmath>

namespace
{

constexpr double kWholeDaysAge = 10;

} // namespace

std::string DataAgeText(double days)
{
    return Printf(std::fabs(days) < kWholeDaysAge ? "%.1f" : "%.0f", days);
}
