/*
 * Checks FormatFieldValue, which writes a value of the given kind into out as the field's display
 * without its padding, in UTF-8, and returns out. Kinds outside the table leave out unchanged, and
 * kind 0 gives empty text. For every other kind the text stays within nineteen characters, with no
 * blank at either end.
 */
#include "fields/FormatFieldValue.h"
#include "base/AngleUnits.h"
#include "fields/FieldKinds.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

TEST(FormatFieldValue, TrimsTheDisplayAndSpeaksUtf8)
{
    struct Row {
        double value;
        FieldKind kind;
        const char* text;
    };
    const Row rows[] = {
        {0, FieldKind::Lat, "0° 0' 0.0000\"N"},
        {-33.5 * kRadiansPerDegree, FieldKind::Lat, "33°30' 0.0000\"S"},
        {-71.25 * kRadiansPerDegree, FieldKind::Long, "71°15' 0.0000\"W"},
        {123.4, FieldKind::Alt, "123.400 m"},
        {0, FieldKind::Date, "jan  6, 1980"},
        {28800, FieldKind::Time, "8h 0m 0s"},
        {1.25, FieldKind::Rot, "1.250000 \""},
        {5, FieldKind::Elev, "5.0 °"},
    };
    for (const Row& row : rows) {
        // out starts non-empty, so the check also shows it is replaced rather than appended to.
        std::string out = "old";
        EXPECT_EQ(FormatFieldValue(row.value, static_cast<int>(row.kind), out), row.text);
        EXPECT_EQ(out, row.text);
    }
}

TEST(FormatFieldValue, KindsOutsideTheTableLeaveTheOutputAlone)
{
    for (const int kind : {-1, 12, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        std::string out = "unchanged";
        // The address comparison shows the returned reference is out itself.
        EXPECT_EQ(&FormatFieldValue(1.0, kind, out), &out);
        EXPECT_EQ(out, "unchanged") << kind;
    }
    std::string out = "old";
    EXPECT_EQ(FormatFieldValue(1.0, 0, out), ""); // the plain kind has no text
}

TEST(FormatFieldValue, NeverLongerThanNineteenCharacters)
{
    for (int kind = 1; kind < kFieldKindCount; ++kind) {
        for (const double value : {-1e300, -123456.789, 0.0, 1e300}) {
            std::string out;
            FormatFieldValue(value, kind, out);
            std::size_t characters = 0;
            for (const char c : out)
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(characters, 19u) << kind << " " << value;
            EXPECT_FALSE(out.empty());
            EXPECT_NE(out.front(), ' ');
            EXPECT_NE(out.back(), ' ');
        }
    }
}

} // namespace
