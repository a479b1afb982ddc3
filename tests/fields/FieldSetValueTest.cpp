/*
 * Checks what a field shows and keeps after SetValue for each kind. Angles wrap and round to
 * ten-thousandths of a second, longitude lies between west and east 180, and times and dates come
 * from whole seconds and day numbers. Values too wide for their stretch show the widest text that
 * fits. Each table row goes through ExpectShown, which builds a fresh field of that kind, sets the
 * value and compares both the UTF-8 display and the stored value, so a display may be clamped
 * while GetValue still returns the exact input. The last two tests cover the count field and show
 * that SetValue leaves the caret and the current stretch alone.
 */
#include "base/AngleUnits.h"
#include "fields/CFieldUint.h"
#include "fields/FieldKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{

// NaN and infinity are values no field can show; they check the zero display and the
// widest-that-fits display.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One table row: the kind of field to create, the value given to SetValue, and the full padded
// display expected, leading and trailing blanks included.
struct Shown {
    FieldKind kind;
    double value;
    std::string display; // UTF-8
};

void ExpectShown(const std::vector<Shown>& rows)
{
    for (const Shown& row : rows) {
        // All rows of a test share one loop, so the trace labels any failure with the row's kind
        // and value.
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.kind) << " value " << row.value);
        const auto field = CreateField(row.kind);
        field->SetValue(row.value);
        EXPECT_EQ(field->DisplayUtf8(), row.display);
        // NaN never compares equal to itself, so a stored NaN is checked with isnan instead of
        // EXPECT_EQ.
        if (std::isnan(row.value)) {
            EXPECT_TRUE(std::isnan(field->GetValue()));
        } else {
            EXPECT_EQ(field->GetValue(), row.value); // never clamped
        }
    }
}

TEST(FieldSetValue, DegreeKindsRoundToTenThousandthsOfASecondWithCarries)
{
    ExpectShown({
        {FieldKind::Lat, 0, "   0° 0' 0.0000\"N "},
        {FieldKind::Lat, -33.5 * kRadiansPerDegree, "  33°30' 0.0000\"S "},
        {FieldKind::Lat, 10.999999999 * kRadiansPerDegree, "  11° 0' 0.0000\"N "},
        {FieldKind::Lat, (45 + 59.0 / 60 + 59.99994 / 3600) * kRadiansPerDegree, "  45°59'59.9999\"N "},
        {FieldKind::Lat, 12.3456789 * kRadiansPerDegree, "  12°20'44.4440\"N "},
        {FieldKind::Lat, -0.0, "   0° 0' 0.0000\"N "},
        {FieldKind::Skew, -90 * kRadiansPerDegree, " 270° 0' 0.0000\"  "},
        {FieldKind::Skew, 720.25 * kRadiansPerDegree, "   0°15' 0.0000\"  "},
    });
}

// Longitude wraps into the west and east halves. 200 becomes 160 W; 540.5 minus 360 is 180.5,
// shown as 179°30' W; -725 plus 720 is -5, shown as 5° W. Both 180 and -180 show as 180 E.
TEST(FieldSetValue, LongitudeIsShownBetweenWestAndEast180)
{
    ExpectShown({
        {FieldKind::Long, 200 * kRadiansPerDegree, " 160° 0' 0.0000\"W "},
        {FieldKind::Long, 180 * kRadiansPerDegree, " 180° 0' 0.0000\"E "},
        {FieldKind::Long, -180 * kRadiansPerDegree, " 180° 0' 0.0000\"E "},
        {FieldKind::Long, -0.5 * kRadiansPerDegree, "   0°30' 0.0000\"W "},
        {FieldKind::Long, 540.5 * kRadiansPerDegree, " 179°30' 0.0000\"W "},
        {FieldKind::Long, -725 * kRadiansPerDegree, "   5° 0' 0.0000\"W "},
    });
}

// Time rounds to the nearest second before splitting: 3599.6 rounds to 3600 and shows 1h 0m 0s,
// while 3599.4 gives 3599. A negative time shows its magnitude, so -5400 shows 1h30m.
TEST(FieldSetValue, TimeShowsWholeSecondsOfTheMagnitude)
{
    ExpectShown({
        {FieldKind::Time, 86400, "   24h 0m 0s      "},
        {FieldKind::Time, 3599.6, "    1h 0m 0s      "},
        {FieldKind::Time, 3599.4, "    0h59m59s      "},
        {FieldKind::Time, -5400, "    1h30m 0s      "},
        {FieldKind::Time, 28800, "    8h 0m 0s      "},
    });
}

// Elevation keeps one decimal with rounding of the stored binary value: 10.25 shows 10.2, and
// 10.35, stored just below .35, shows 10.3. A tiny negative altitude rounds to 0.000 without a
// minus.
TEST(FieldSetValue, SingleNumbersAreWrittenAsTheyAreWhenTheyFit)
{
    ExpectShown({
        {FieldKind::Alt, 1234.5678, "       1234.568 m "},
        {FieldKind::Alt, 50000, "      50000.000 m "}, // above the typing range
        {FieldKind::Alt, -0.0004, "          0.000 m "},
        {FieldKind::Xm, -123456789.5, " -123456789.500 m "},
        {FieldKind::Scale, 0.9999996, "  0.999999600000  "},
        {FieldKind::Rot, -12.5, "      -12.500000 \" "},
        {FieldKind::Elev, 10.25, "         10.2 °   "},
        {FieldKind::Elev, 10.35, "         10.3 °   "},
        {FieldKind::User, 7, "          7.000 m "},
    });
}

// Overflow keeps the lower stretches where they still mean something. 1e9 seconds saturates the
// hours at 99, but its minutes and seconds come from 1e9 mod 3600 = 2800, that is 46m40s. A
// negative number loses one position to its sign, so -1e7 shows -99999.999 against 999999.999.
TEST(FieldSetValue, NumbersTooWideForTheirStretchShowTheWidestThatFits)
{
    ExpectShown({
        {FieldKind::Alt, 1e7, "     999999.999 m "},
        {FieldKind::Alt, -1e7, "     -99999.999 m "},
        {FieldKind::Alt, kInfinity, "     999999.999 m "},
        {FieldKind::Alt, -std::numeric_limits<double>::max(), "     -99999.999 m "},
        {FieldKind::Scale, -0.5, "  0.000000000000  "}, // no room for a sign
        {FieldKind::Lat, 100.5 * kRadiansPerDegree, "  99°30' 0.0000\"N "},
        {FieldKind::Lat, -kInfinity, "  99° 0' 0.0000\"S "},
        {FieldKind::Time, 1e9, "   99h46m40s      "},
        {FieldKind::Time, 1e300, "   99h 0m 0s      "},
    });
}

// A NaN date shows day 0, jan 6, 1980, and a NaN longitude takes the east letter.
TEST(FieldSetValue, NaNIsShownAsZero)
{
    ExpectShown({
        {FieldKind::Lat, kNaN, "   0° 0' 0.0000\"N "},
        {FieldKind::Long, kNaN, "   0° 0' 0.0000\"E "},
        {FieldKind::Alt, kNaN, "          0.000 m "},
        {FieldKind::Date, kNaN, "  jan  6, 1980    "},
        {FieldKind::Time, kNaN, "    0h 0m 0s      "},
    });
}

// Day numbers count from jan 6, 1980 as day 0, so 54 is feb 29, 1980 and -10 falls in december
// 1979. Fractions of a day are dropped, as 0.99 shows.
TEST(FieldSetValue, DatesAreWrittenFromTheDayNumber)
{
    ExpectShown({
        {FieldKind::Date, 0, "  jan  6, 1980    "},
        {FieldKind::Date, 0.99, "  jan  6, 1980    "},
        {FieldKind::Date, 54, "  feb 29, 1980    "},
        {FieldKind::Date, 14336, "  apr  7, 2019    "},
        {FieldKind::Date, -10, "  dec 27, 1979    "},
        // Beyond the dates the conversion gets right the nearest one is shown.
        {FieldKind::Date, 36580, "  feb 29, 2080    "},
        {FieldKind::Date, 1e12, "  feb 29, 2080    "},
        {FieldKind::Date, -1e12, "  mar  1, 1900    "},
    });
}

// Every day the field can show, against the standard library's civil calendar.
TEST(FieldSetValue, EveryShownDateMatchesTheCivilCalendar)
{
    using namespace std::chrono;
    // Lower-case three-letter names as the field shows them, indexed by month number minus one.
    static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    const auto field = CreateField(FieldKind::Date);
    const sys_days epoch = 1980y / January / 6;
    // The ends -29165 and 36579 are mar 1, 1900 and feb 29, 2080, the dates shown for -1e12 and
    // 1e12 above, so every day in the loop is one the field shows as itself.
    for (int day = -29165; day <= 36579; ++day) {
        const year_month_day date{epoch + days{day}};
        char expected[32];
        // The expected text uses the same padded layout as the display, with the day right-aligned
        // in two places.
        std::snprintf(expected, sizeof expected, "  %s %2u, %4d    ", kMonths[unsigned(date.month()) - 1],
                      unsigned(date.day()), int(date.year()));
        field->SetValue(day);
        // ASSERT stops at the first mismatch instead of reporting every day that follows.
        ASSERT_EQ(field->Display(), expected) << "day " << day;
    }
}

// The default count field shows three positions, so 150 shows 99 while GetValue still returns 150.
// With the default range, -0.7 shows 0.
TEST(FieldSetValue, UintRoundsToTheNearestCount)
{
    CFieldUint field;
    field.SetValue(41.6);
    EXPECT_EQ(field.Display(), " 42");
    field.SetValue(-0.7);
    EXPECT_EQ(field.Display(), "  0");
    field.SetValue(150);
    EXPECT_EQ(field.Display(), " 99");
    EXPECT_EQ(field.GetValue(), 150);
    CFieldUint signedRange(-50, 50);
    signedRange.SetValue(-5); // -4.5 cut toward zero
    EXPECT_EQ(signedRange.Display(), " -4");
    // -500 shows -9, the widest negative that fits beside its sign in three positions.
    signedRange.SetValue(-500);
    EXPECT_EQ(signedRange.Display(), " -9");
}

// SetValue rewrites the text but leaves the caret position and the current stretch as they were.
TEST(FieldSetValue, KeepsTheCaretWhereItWas)
{
    const auto field = CreateField(FieldKind::Lat);
    field->SetCaret(12);
    field->SetCurrent(2);
    field->SetValue(1.0);
    EXPECT_EQ(field->Caret(), 12);
    EXPECT_EQ(field->Current(), 2);
}

} // namespace
