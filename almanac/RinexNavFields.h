#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The fixed-column fields of RINEX navigation lines. A field lies at a fixed place whether or not
// the writer left a space before it, so values that run together ("-1.234D-05-4.567D+02") read
// apart; a field beyond the end of a shortened line, or all blank, is zero.

// The width of a broadcast-orbit value (Fortran D19.12).
inline constexpr std::size_t kOrbitFieldWidth = 19;

// The field's text without the blanks around it.
std::string_view TrimmedField(std::string_view line, std::size_t start, std::size_t width);
// A real in Fortran or C notation ('D' or 'E' exponent); none when the text is no finite number.
std::optional<double> RealField(std::string_view line, std::size_t start, std::size_t width);
// A whole number, blank being zero; none when the text is no whole number.
std::optional<int> IntegerField(std::string_view line, std::size_t start, std::size_t width);

// A calendar instant as seconds since 1980-01-06 00:00:00 of the same time scale; none for an
// impossible date or time, or one before 1980-01-06 or after 2079.
std::optional<double> CalendarSeconds(int year, int month, int day, int hour, int minute, double second);
