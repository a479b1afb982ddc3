/*
 * Checks the text helpers the fields use: Latin-1 and UTF-8 conversion, cutting UTF-8 by
 * characters, writing numbers as printf does, and reading decimals as scanf would.
 */
#include "fields/FieldText.h"

#include <gtest/gtest.h>

namespace
{

TEST(FieldText, Latin1AndUtf8)
{
    EXPECT_EQ(Latin1ToUtf8("12\xB0 5' N"), "12° 5' N");
    EXPECT_EQ(Latin1ToUtf8("\xB5m\xFF"), "µmÿ");
    // Characters outside Latin-1 become '?'. A truncated or broken sequence gives one '?' per
    // unusable byte, and the byte that follows survives.
    EXPECT_EQ(Utf8ToLatin1("12° µ€"), "12\xB0 \xB5?");
    EXPECT_EQ(Utf8ToLatin1("a\xC2"), "a?");      // cut in the middle of a character
    EXPECT_EQ(Utf8ToLatin1("\xE2\x82z"), "??z"); // a broken sequence
    // The count is in characters, not bytes, and an invalid byte counts as one character.
    EXPECT_EQ(Utf8Prefix("µm²", 2), "µm");
    EXPECT_EQ(Utf8Prefix("m", 2), "m");
    EXPECT_EQ(Utf8Prefix("\xFF\xFEx", 2), "\xFF\xFE");
}

TEST(FieldText, WritesNumbersAsPrintfDoes)
{
    EXPECT_EQ(FixedText(-1234.5678, 3), "-1234.568");
    EXPECT_EQ(FixedText(0.5, 0), "0");
    EXPECT_EQ(IntegerText(-42), "-42");
    // The widest text is the largest magnitude that fits the width and decimals. A negative sign
    // takes one position, and when no place is left before the point the sign is dropped, as width
    // 6 with 4 decimals shows.
    EXPECT_EQ(WidestNumberText(false, 7, 4), "99.9999");
    EXPECT_EQ(WidestNumberText(true, 7, 4), "-9.9999");
    EXPECT_EQ(WidestNumberText(true, 6, 4), "0.0000");
    EXPECT_EQ(WidestNumberText(true, 3, 0), "-99");
}

TEST(FieldText, ReadsNumbersAsScanfWould)
{
    EXPECT_EQ(ReadDecimalText("   -12.250"), -12.25);
    EXPECT_EQ(ReadDecimalText("  +.5"), 0.5);
    EXPECT_EQ(ReadDecimalText("  -.250"), -0.25);
    EXPECT_EQ(ReadDecimalText("  42"), 42);
    // A bare sign, blanks or an empty string each read as 0.
    EXPECT_EQ(ReadDecimalText("   -"), 0);
    EXPECT_EQ(ReadDecimalText("    "), 0);
    EXPECT_EQ(ReadDecimalText(""), 0);
}

} // namespace
