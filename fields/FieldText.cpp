/*
 * Converts between one-byte Latin-1 field texts and UTF-8, and writes and reads decimal numbers
 * through charconv so that the locale never matters. DecodeUtf8 is the shared step: Utf8Prefix and
 * Utf8ToLatin1 both advance by the length it reports, so an invalid byte always advances by one.
 */
#include "fields/FieldText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr char32_t kLastLatin1 = 0xFF;
constexpr char kUnknown = '?';

// One character of a UTF-8 text: its code point and its length in bytes; an invalid byte is a
// character of its own with no code point.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// A continuation byte has the bit pattern 10xxxxxx.
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// For example, 0xC3 0xA9 gives length 2 and code (0x03 << 6) | 0x29 = 0xE9.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < kFirstNonAscii)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        // A stray continuation byte or a byte from 0xF8 up yields the default {0, 1, false}: one
        // invalid byte.
        return {};
    }
    // A sequence cut off by the end of the text is also one invalid byte.
    if (at + length > text.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte))
            return {};
        code = (code << 6) | (byte & 0x3F);
    }
    return {code, length, true};
}

} // namespace

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string utf8;
    // Each byte becomes at most two bytes.
    utf8.reserve(latin1.size() * 2);
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstNonAscii) {
            utf8 += c;
        } else {
            // For example, the degree sign 0xB0 becomes 0xC2 0xB0.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t count)
{
    std::size_t end = 0;
    // Because invalid bytes have length 1 and valid ones fit the text, end never passes
    // utf8.size().
    for (std::size_t taken = 0; taken < count && end < utf8.size(); ++taken)
        end += DecodeUtf8(utf8, end).length;
    return std::string(utf8.substr(0, end));
}

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string latin1;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = DecodeUtf8(utf8, at);
        // Only valid code points up to 0xFF fit one Latin-1 byte.
        latin1 += c.valid && c.code <= kLastLatin1 ? static_cast<char>(c.code) : kUnknown;
        at += c.length;
    }
    return latin1;
}

std::string IntegerText(long long value)
{
    // 24 bytes hold any long long, which is at most 20 characters with its sign.
    std::array<char, 24> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string FixedText(double value, int decimals)
{
    // The largest double has 309 integer digits.
    std::array<char, 400> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

std::string WidestNumberText(bool negative, int width, int decimals)
{
    // For example, width 6 with 2 decimals leaves 3 integer digits. At least one is always kept,
    // even when the width leaves none.
    const auto integerDigits =
        static_cast<std::size_t>(std::max(decimals > 0 ? width - decimals - 1 : width, 1));
    std::string text(integerDigits, '9');
    char fractionDigit = '9';
    // A single integer digit leaves no room for a minus, so the result is all zeros, such as
    // "0.00".
    if (negative && integerDigits < 2) {
        text.front() = '0';
        fractionDigit = '0';
    } else if (negative) {
        text.front() = '-';
    }
    if (decimals > 0) {
        text += '.';
        text.append(static_cast<std::size_t>(decimals), fractionDigit);
    }
    return text;
}

double ReadDecimalText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    std::string number;
    // A plus is dropped rather than copied, since from_chars does not accept a leading '+'.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-')
            number += '-';
        ++at;
    }
    const auto takeDigits = [&]() {
        std::string digits;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            digits += text[at];
        return digits;
    };
    const std::string integerPart = takeDigits();
    std::string fractionPart;
    // Reading stops at the first character that does not fit the shape; anything after it is
    // ignored.
    if (at < text.size() && text[at] == '.') {
        ++at;
        fractionPart = takeDigits();
    }
    // For example, "-", " " and "." all read as 0.
    if (integerPart.empty() && fractionPart.empty())
        return 0;
    // A missing integer part becomes "0", so ".5" is passed on as "0.5".
    number += integerPart.empty() ? "0" : integerPart;
    if (!fractionPart.empty())
        number += "." + fractionPart;
    double value = 0;
    // If the digits exceed the double range, from_chars leaves value at 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}
