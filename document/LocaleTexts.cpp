/*
 * Implements the fixed English locale with printf formatting and built-in English month and
 * weekday names, so the output never depends on the system's locale. LongDate works out the
 * weekday itself. A month out of 1..12 falls back to the numeric short date.
 */
#include "document/LocaleTexts.h"

#include <array>
#include <cstdio>

namespace
{

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Day of the week by Sakamoto's method; 0 = Sunday.
int DayOfWeek(int year, int month, int day)
{
    // Counting January and February in the previous year places the leap day at the end of the
    // counted year. For 2026-12-31: 2026 + 506 - 20 + 5 + 4 + 31 = 2552, and 2552 % 7 = 4, which
    // is Thursday.
    static constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        year -= 1;
    const int weekday =
        (year + year / 4 - year / 100 + year / 400 + kOffsets[static_cast<std::size_t>(month - 1)] + day) % 7;
    // The "+ 7" step keeps the result in 0..6 when a negative year makes % negative.
    return (weekday + 7) % 7;
}

} // namespace

std::string EnglishLocaleTexts::ShortDate(int year, int month, int day) const
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02d/%02d/%04d", month, day, year);
    // snprintf truncates to the buffer, and the string ends at its terminator.
    return text.data();
}

std::string EnglishLocaleTexts::LongDate(int year, int month, int day) const
{
    // The month is checked first because it indexes both tables; the day is not checked.
    if (month < 1 || month > 12)
        return ShortDate(year, month, day);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s, %s %d, %d",
                  kWeekdayNames[static_cast<std::size_t>(DayOfWeek(year, month, day))],
                  kMonthNames[static_cast<std::size_t>(month - 1)], day, year);
    return text.data();
}

std::string EnglishLocaleTexts::TimeOfDay(int hour, int minute, int second) const
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", hour, minute, second);
    return text.data();
}

std::string EnglishLocaleTexts::MonthName(int month) const
{
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";
}
