/*
 * Writes the values of exported files by appending to a caller's buffer. Numbers go through
 * std::to_chars, so the user's locale never changes the decimal point. Times are shifted by the
 * offset, rounded to the second and split into calendar date and time of day with the engine's
 * time functions. Strings are scanned one UTF-8 sequence at a time, so the JSON stays valid
 * whatever bytes a name holds.
 */
#include "document/ExportFields.h"

#include <algorithm>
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
    // The "/ 10 % 10" keeps only the last two digits, so 123 would come out as "23".
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The default range 0x80–0xBF covers any continuation byte. The bounds check makes a sequence
    // cut short at the end of the text count as malformed.
    const auto continuation = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    // The text must be non-empty; the only caller calls this while text is not empty.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 are left out, since they could only encode ASCII in an overlong form.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms and no surrogates.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms and nothing beyond U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    // Bytes 0x80–0xC1 and 0xF5–0xFF never start a sequence.
    return 0;
}

} // namespace

void AppendFixed(std::string& out, double value, int decimals)
{
    // A NaN or infinity leaves the field empty rather than writing "nan" or "inf".
    if (!std::isfinite(value))
        return;
    std::array<char, kNumberRoom> text;
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (error == std::errc())
        out.append(text.data(), end);
}

void AppendInteger(std::string& out, long long value)
{
    // 24 characters hold any 64-bit value, which needs at most 20 characters with its sign.
    std::array<char, 24> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc())
        out.append(text.data(), end);
}

void AppendIsoTime(std::string& out, GpsTime t, double offset)
{
    // Rounding before the split keeps date and time consistent at a carry. For example, 23:59:59.6
    // becomes 00:00:00 of the next day.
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

    // The offset is rounded separately. For example, -19800 s writes "-05:30" and 3661 s writes
    // "+01:01:01".
    const long total = std::lround(offset);
    const long magnitude = std::labs(total);
    // A zero offset writes "+00:00".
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
    // Each pass consumes one well-formed sequence or exactly one bad byte.
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = Utf8SequenceLength(text);
        // Quote and backslash are tested first; being ASCII, their length is 1.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else if (length == 0) {
            out += "\\ufffd"; // a name in another encoding must not make the file unreadable
        } else {
            out.append(text.substr(0, length));
        }
        // The step of at least 1 moves past a malformed byte, so the loop always advances.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    out += '"';
}
