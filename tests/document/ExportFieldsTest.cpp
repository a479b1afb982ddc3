/*
 * Checks the text formats used by the exports: fixed-point numbers, integers, ISO 8601 times with
 * their offset, and JSON strings.
 */
#include "document/ExportFields.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Fixed(double value, int decimals)
{
    // The leading x shows that AppendFixed appends to the text rather than replacing it.
    std::string text = "x";
    AppendFixed(text, value, decimals);
    return text;
}

} // namespace

TEST(ExportFields, NumbersHaveTheirDecimalsRoundedToNearest)
{
    // Rounding goes to the nearest value. A negative value that rounds to zero keeps its sign, and
    // the exact tie 2.5 gives 2. 1e300 is written in full after the x: 301 digits, a point and one
    // decimal.
    EXPECT_EQ(Fixed(1.23449, 3), "x1.234");
    EXPECT_EQ(Fixed(1.2345001, 3), "x1.235");
    EXPECT_EQ(Fixed(-0.0004, 3), "x-0.000");
    EXPECT_EQ(Fixed(29967465.3704, 3), "x29967465.370");
    EXPECT_EQ(Fixed(2.5, 0), "x2");
    EXPECT_EQ(Fixed(1e300, 1).size(), 1 + 301 + 2u);
    std::string integer;
    AppendInteger(integer, -2147483649LL);
    EXPECT_EQ(integer, "-2147483649");
}

TEST(ExportFields, IsoTimesCarryTheirOffset)
{
    const GpsTime t = DateTimeToGpsTime(2024, 6, 4, 4, 0, 0);
    const struct {
        GpsTime t;
        double offset;
        const char* text;
    } rows[] = {
        {t, 7200, "2024-06-04T06:00:00+02:00"},
        {t, 0, "2024-06-04T04:00:00+00:00"},
        {t, -5 * 3600 - 1800, "2024-06-03T22:30:00-05:30"},
        {t, 20 * 3600 + 2700 + 30, "2024-06-05T00:45:30+20:45:30"},
        {t + 0.5, 0, "2024-06-04T04:00:01+00:00"},
        {t - 0.4, 0, "2024-06-04T04:00:00+00:00"},
        {DateTimeToGpsTime(2024, 12, 31, 23, 59, 59) + 0.6, 0, "2025-01-01T00:00:00+00:00"},
    };
    // Times round to the nearest whole second (+0.5 up, -0.4 down), which can carry into the next
    // year; offsets with minutes and seconds are written in full.
    for (const auto& row : rows)
        EXPECT_EQ(IsoTime(row.t, row.offset), row.text);
}

TEST(ExportFields, JsonStringsEscapeQuotesBackslashesAndControls)
{
    std::string text;
    AppendJsonString(text, "Hut \"A\"\\2\n\t\x01\x7f caf\xc3\xa9");
    EXPECT_EQ(text, "\"Hut \\\"A\\\"\\\\2\\u000a\\u0009\\u0001\x7f caf\xc3\xa9\"");

    // A Windows-1252 name, a cut sequence, an overlong slash, a surrogate, and a four-byte character.
    text.clear();
    AppendJsonString(text, "caf\xe9 \xe2\x82 \xc0\xaf \xed\xa0\x80 \xf0\x9f\x9b\xb0");
    EXPECT_EQ(text, "\"caf\\ufffd \\ufffd\\ufffd \\ufffd\\ufffd \\ufffd\\ufffd\\ufffd \xf0\x9f\x9b\xb0\"");
}
