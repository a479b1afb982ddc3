/*
 * Looks month lengths up in a table indexed from zero, adding February's leap day by the four-year
 * rule alone; months outside 1..12 are refused before indexing.
 */
#include "base/CalendarDays.h"

#include <array>

namespace
{
constexpr std::array<int, 12> kDaysPerMonthTable = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr int kLeapYearCycle = 4;
} // namespace

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > static_cast<int>(kDaysPerMonthTable.size()))
        return 0;
    if (month == kFebruary && year % kLeapYearCycle == 0)
        return 29;
    // Month 4 reads index 3 and gives 30.
    return kDaysPerMonthTable[static_cast<std::size_t>(month - 1)];
}
