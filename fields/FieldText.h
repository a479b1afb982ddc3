#pragma once

#include <string>
#include <string_view>

// Field display texts hold one byte per position, in Latin-1 (the degree sign is the byte 0xB0), so
// that every position is a fixed index. The rest of the program speaks UTF-8; these helpers cross
// between the two and classify bytes without the locale (typed bytes may be anything).

inline constexpr char kDegreeSign = '\xB0';

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

constexpr char ToLowerLetter(char c)
{
    return IsUpperLetter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpperLetter(char c)
{
    return IsLowerLetter(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Latin1ToUtf8(std::string_view latin1);

// The first `count` characters of a UTF-8 text (invalid bytes count as one character each).
std::string Utf8Prefix(std::string_view utf8, std::size_t count);

// Characters outside Latin-1, and invalid bytes, become '?'.
std::string Utf8ToLatin1(std::string_view utf8);

// Decimal texts as printf's "%d" and "%.*f" write them in the C locale, whatever the process locale.
std::string IntegerText(long long value);
std::string FixedText(double value, int decimals); // value finite

// The number of largest magnitude and the given sign whose fixed-point text fits `width`
// characters; 0 when a negative number has no room for its sign.
std::string WidestNumberText(bool negative, int width, int decimals);

// Reads a text of blanks, an optional sign, digits, and an optional point with digits (the shape the
// field stretches have after normalisation); a text without any digit reads as 0.
double ReadDecimalText(std::string_view text);
