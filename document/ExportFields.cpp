#include "document/ExportFields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// Room for any double in fixed notation with the few decimals the files use.
constexpr std::size_t kNumberRoom = 350;

// Two digits, with a leading zero.
void AppendTwoDigits(std::string& out, long value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

void AppendFixed(std::string& out, double value, int decimals)
{
    std::array<char, kNumberRoom> text;
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (error == std::errc())
        out.append(text.data(), end);
}

void AppendInteger(std::string& out, long long value)
{
    std::array<char, 24> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc())
        out.append(text.data(), end);
}

void AppendIsoTime(std::string& out, GpsTime t, double offset)
{
    const SplitGpsTime split = SplitTime(std::round(t + offset));
    const CalendarDate date = DayNumberToDate(split.dayNumber);
    const auto seconds = static_cast<long>(split.timeOfDay);
    AppendInteger(out, date.year);
    out += '-';
    AppendTwoDigits(out, date.month);
    out += '-';
    AppendTwoDigits(out, date.day);
    out += 'T';
    AppendTwoDigits(out, seconds / kSecondsPerHour);
    out += ':';
    AppendTwoDigits(out, seconds / kSecondsPerMinute % 60);
    out += ':';
    AppendTwoDigits(out, seconds % 60);

    const long total = std::lround(offset);
    const long magnitude = std::labs(total);
    out += total < 0 ? '-' : '+';
    AppendTwoDigits(out, magnitude / kSecondsPerHour);
    out += ':';
    AppendTwoDigits(out, magnitude / kSecondsPerMinute % 60);
    if (magnitude % kSecondsPerMinute != 0) {
        out += ':';
        AppendTwoDigits(out, magnitude % kSecondsPerMinute);
    }
}

std::string IsoTime(GpsTime t, double offset)
{
    std::string text;
    AppendIsoTime(text, t, offset);
    return text;
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}
