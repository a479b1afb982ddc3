#include "almanac/RinexNavFields.h"

#include "almanac/GpsCalendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace
{

constexpr int kLastYear = 2079;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr double kSecondsPerMinute = 60;
// 23:59:60 is a leap second on the UTC and GLONASS scales.
constexpr double kLastSecond = 61;

// The longest field any line has, with room to spare.
constexpr std::size_t kLongestField = 40;

// The field's text without a leading '+', which from_chars takes no more than the writers' blanks.
std::string_view NumberText(std::string_view line, std::size_t start, std::size_t width)
{
    std::string_view text = TrimmedField(line, start, width);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::string_view TrimmedField(std::string_view line, std::size_t start, std::size_t width)
{
    if (start >= line.size())
        return {};
    const std::string_view text = line.substr(start, width);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<double> RealField(std::string_view line, std::size_t start, std::size_t width)
{
    const std::string_view text = NumberText(line, start, width);
    if (text.empty())
        return 0.0;
    if (text.size() > kLongestField)
        return std::nullopt;
    std::array<char, kLongestField> local{};
    std::transform(text.begin(), text.end(), local.begin(),
                   [](char c) { return c == 'D' || c == 'd' ? 'E' : c; });
    double value = 0;
    const char* end = local.data() + text.size();
    const auto [stop, error] = std::from_chars(local.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> IntegerField(std::string_view line, std::size_t start, std::size_t width)
{
    const std::string_view text = NumberText(line, start, width);
    if (text.empty())
        return 0;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> CalendarSeconds(int year, int month, int day, int hour, int minute, double second)
{
    if (year > kLastYear || hour < 0 || hour >= kHoursPerDay || minute < 0 || minute >= kMinutesPerHour ||
        !(second >= 0) || !(second < kLastSecond))
        return std::nullopt;
    const std::optional<int> days = DaysFromGpsEpoch(year, month, day);
    if (!days)
        return std::nullopt;
    const int minutes = (*days * kHoursPerDay + hour) * kMinutesPerHour + minute;
    return minutes * kSecondsPerMinute + second;
}
