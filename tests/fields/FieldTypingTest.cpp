/*
 * Drives the latitude, longitude, time, date, elevation and scale fields through FieldKeyboard,
 * typing text at display positions and checking the display, value, caret and refusal that follow.
 * Typing into a stretch rewrites only that stretch. A value beyond its range is kept as typed:
 * InRange turns false and Refusal names the low and high bounds, while the keyboard counts no
 * beep. Letters choose the hemisphere and the month, digits flow from one stretch into the next
 * over fixed characters, and a keystroke on a fixed character is refused, leaving text and value
 * alone.
 */
#include "FieldKeyboard.h"
#include "base/AngleUnits.h"

#include "engine/GpsTime.h"
#include "fields/CFieldDate.h"
#include "fields/CFieldElev.h"
#include "fields/CFieldLat.h"
#include "fields/CFieldLong.h"
#include "fields/CFieldScale.h"
#include "fields/CFieldSkew.h"
#include "fields/CFieldTime.h"
#include "fields/FieldText.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace
{

// One minute of arc in radians, for building values with whole minutes.
constexpr double kArcMinute = kRadiansPerDegree / 60;

// Latitude positions: degrees 2..3, minutes 5..6, seconds 8..14 (point 10), hemisphere 16.
constexpr int kLatDegrees = 2;
// Longitude shows its minutes and seconds in the same columns, so these positions serve both angle
// fields.
constexpr int kMinutes = 5;
constexpr int kSeconds = 8;
constexpr int kHemisphere = 16;
// Date positions: month 2..4, day 6..7, year 10..13.
constexpr int kMonth = 2;
// The units digit of the year; retyping it changes only the year.
constexpr int kYearLastDigit = 13;

TEST(FieldTyping, HemisphereLetterChangesTheSign)
{
    CFieldLat latitude;
    latitude.SetValue(-33.5 * kRadiansPerDegree);
    EXPECT_EQ(latitude.DisplayUtf8(), "  33°30' 0.0000\"S ");
    FieldKeyboard keys(latitude);

    // The hemisphere letter is case-insensitive and flips only the sign: 33°30' S becomes N with
    // the same magnitude. A letter of the other axis, e for latitude or n for longitude, is
    // refused.
    EXPECT_TRUE(keys.TypeAt(kHemisphere, "n"));
    EXPECT_EQ(latitude.DisplayUtf8(), "  33°30' 0.0000\"N ");
    EXPECT_DOUBLE_EQ(latitude.GetValue(), 33.5 * kRadiansPerDegree);

    EXPECT_TRUE(keys.TypeAt(kHemisphere, "S"));
    EXPECT_EQ(latitude.At(kHemisphere), 'S');
    EXPECT_DOUBLE_EQ(latitude.GetValue(), -33.5 * kRadiansPerDegree);

    EXPECT_FALSE(keys.TypeAt(kHemisphere, "e"));
    EXPECT_EQ(latitude.DisplayUtf8(), "  33°30' 0.0000\"S ");
    EXPECT_DOUBLE_EQ(latitude.GetValue(), -33.5 * kRadiansPerDegree);

    CFieldLong longitude;
    FieldKeyboard longitudeKeys(longitude);
    // After two digits in the longitude's degrees, the caret jumps over the degree sign on 4 to
    // the minutes on 5.
    EXPECT_TRUE(longitudeKeys.TypeAt(2, "12"));
    EXPECT_EQ(longitude.Caret(), kMinutes);
    EXPECT_TRUE(longitudeKeys.TypeAt(kHemisphere, "w"));
    EXPECT_EQ(longitude.DisplayUtf8(), "  12° 0' 0.0000\"W ");
    EXPECT_DOUBLE_EQ(longitude.GetValue(), -12 * kRadiansPerDegree);
    EXPECT_FALSE(longitudeKeys.TypeAt(kHemisphere, "n"));
}

TEST(FieldTyping, DigitsFlowFromDegreesIntoMinutesAndSecondsStepOverThePoint)
{
    CFieldLat latitude;
    latitude.SetValue(0);
    FieldKeyboard keys(latitude);
    // The four digits fill degrees 45 and minutes 12, and the caret ends on the seconds with the
    // third stretch, index 2, current. Typing 75 from position 9 puts 7 in the seconds' units,
    // steps over the point on 10, puts 5 in the first decimal and leaves the caret on 12.
    EXPECT_TRUE(keys.TypeAt(kLatDegrees, "4512"));
    EXPECT_EQ(latitude.Caret(), kSeconds);
    EXPECT_EQ(latitude.Current(), 2);
    EXPECT_TRUE(keys.TypeAt(kSeconds + 1, "75"));
    EXPECT_EQ(latitude.Caret(), kSeconds + 4);
    EXPECT_EQ(latitude.DisplayUtf8(), "  45°12' 7.5000\"N ");
    EXPECT_DOUBLE_EQ(latitude.GetValue(), (45 + 12 / 60.0 + 7.5 / 3600) * kRadiansPerDegree);
    EXPECT_EQ(keys.ui.beeps, 0);
}

// Beyond the largest whole value (90 degrees, 24 hours) the field keeps what was typed and refuses
// it, naming the first stretch's range; typing the minutes and seconds to zero makes it whole.
TEST(FieldTyping, BeyondTheLargestWholeValueIsRefused)
{
    CFieldLat latitude;
    latitude.SetValue(89.5 * kRadiansPerDegree);
    FieldKeyboard latitudeKeys(latitude);
    // A 9 over the 8 gives 99°30', shown without a beep. The 0 then makes 90°30', and Refusal
    // names 90° as the high bound. Zeroing the minutes' tens makes exactly 90°, which is in range.
    EXPECT_TRUE(latitudeKeys.TypeAt(kLatDegrees, "9"));
    EXPECT_EQ(latitude.DisplayUtf8(), "  99°30' 0.0000\"N ");
    EXPECT_EQ(latitudeKeys.ui.beeps, 0);
    EXPECT_TRUE(latitudeKeys.TypeAt(kLatDegrees + 1, "0"));
    EXPECT_EQ(latitude.DisplayUtf8(), "  90°30' 0.0000\"N ");
    EXPECT_FALSE(latitude.InRange());
    ASSERT_TRUE(latitude.Refusal().has_value());
    EXPECT_EQ(Latin1ToUtf8(latitude.Refusal()->high), "90°");
    EXPECT_TRUE(latitudeKeys.TypeAt(kMinutes, "0"));
    EXPECT_TRUE(latitude.InRange());
    EXPECT_DOUBLE_EQ(latitude.GetValue(), 90 * kRadiansPerDegree);

    CFieldLong longitude;
    longitude.SetValue(-(179 * kRadiansPerDegree + 30 * kArcMinute));
    FieldKeyboard longitudeKeys(longitude);
    EXPECT_TRUE(longitudeKeys.TypeAt(2, "8"));
    EXPECT_EQ(longitude.DisplayUtf8(), " 189°30' 0.0000\"W ");
    EXPECT_FALSE(longitude.InRange());
    EXPECT_EQ(Latin1ToUtf8(longitude.Refusal()->high), "180°");

    CFieldTime time;
    time.SetValue(23.5 * 3600 + 12);
    FieldKeyboard timeKeys(time);
    // 23h30m12s with a 4 in the hours' units becomes 24h30m12s. Typing 0000 from position 6 clears
    // the minutes and seconds across the m, giving exactly 86400 seconds.
    EXPECT_TRUE(timeKeys.TypeAt(4, "4"));
    EXPECT_EQ(time.Display(), "   24h30m12s      ");
    EXPECT_FALSE(time.InRange());
    EXPECT_EQ(time.Refusal()->high, "24h");
    EXPECT_TRUE(timeKeys.TypeAt(6, "0000"));
    EXPECT_TRUE(time.InRange());
    EXPECT_EQ(time.GetValue(), 86400);
}

TEST(FieldTyping, MinutesAreRewrittenAndRefusedBeyondTheirRange)
{
    CFieldLat latitude;
    latitude.SetValue(10 * kRadiansPerDegree + 59 * kArcMinute);
    FieldKeyboard keys(latitude);
    // A digit on the minutes' tens rewrites only that place, so 59' becomes 39'. Minutes of 9 show
    // as ' 9', so a 9 on the tens gives 99'. That value is refused with bounds 0' and 59', yet
    // counts neither as a beep nor as a refused keystroke.
    EXPECT_TRUE(keys.TypeAt(kMinutes, "3"));
    EXPECT_EQ(latitude.DisplayUtf8(), "  10°39' 0.0000\"N ");
    EXPECT_DOUBLE_EQ(latitude.GetValue(), 10 * kRadiansPerDegree + 39 * kArcMinute);
    EXPECT_EQ(keys.ui.beeps, 0);

    latitude.SetValue(10 * kRadiansPerDegree + 9 * kArcMinute);
    EXPECT_EQ(latitude.DisplayUtf8(), "  10° 9' 0.0000\"N ");
    EXPECT_TRUE(keys.TypeAt(kMinutes, "9")); // 99
    EXPECT_EQ(latitude.DisplayUtf8(), "  10°99' 0.0000\"N ");
    EXPECT_FALSE(latitude.InRange());
    EXPECT_EQ(Latin1ToUtf8(latitude.Refusal()->low), "0'");
    EXPECT_EQ(Latin1ToUtf8(latitude.Refusal()->high), "59'");
    EXPECT_EQ(keys.ui.beeps, 0);
    EXPECT_EQ(keys.refused, 0);
}

TEST(FieldTyping, TimeMinutesAndSeconds)
{
    CFieldTime time;
    time.SetValue(8 * 3600);
    FieldKeyboard keys(time);
    // Digits from 6 fill the minutes, skip the m on 8 and fill the seconds. A letter on the
    // seconds is refused.
    EXPECT_TRUE(keys.TypeAt(6, "4530"));
    EXPECT_EQ(time.Display(), "    8h45m30s      ");
    EXPECT_DOUBLE_EQ(time.GetValue(), 8 * 3600 + 45 * 60 + 30);
    EXPECT_FALSE(keys.TypeAt(9, "x"));
    EXPECT_EQ(time.Display(), "    8h45m30s      ");
}

TEST(FieldTyping, ADayBeyondTheMonthIsRefused)
{
    // 2008 is a leap year and 2007 is not, so after jan 31 becomes feb 31, the day typed to bring
    // it back into range is 29 or 28.
    for (const int year : {2008, 2007}) {
        SCOPED_TRACE(year);
        CFieldDate date;
        date.SetValue(DateToDayNumber(year, 1, 31));
        FieldKeyboard keys(date);
        EXPECT_TRUE(keys.TypeAt(kMonth, "f"));
        EXPECT_EQ(date.Display(), "  feb 31, " + std::to_string(year) + "    ");
        EXPECT_FALSE(date.InRange());
        EXPECT_EQ(keys.ui.beeps, 0);
        EXPECT_TRUE(keys.TypeAt(6, year == 2008 ? "29" : "28"));
        EXPECT_TRUE(date.InRange());
        EXPECT_EQ(date.GetValue(), DateToDayNumber(year, 2, year == 2008 ? 29 : 28));
    }

    CFieldDate leap;
    leap.SetValue(DateToDayNumber(2008, 2, 29));
    FieldKeyboard keys(leap);
    // Feb 29, 2008 with the year's last digit changed to 7 becomes feb 29, 2007, which that year
    // lacks.
    EXPECT_TRUE(keys.TypeAt(kYearLastDigit, "7"));
    EXPECT_EQ(leap.Display(), "  feb 29, 2007    ");
    EXPECT_FALSE(leap.InRange());
}

TEST(FieldTyping, AYearOutsideItsRangeIsRefused)
{
    CFieldDate date;
    date.SetValue(DateToDayNumber(2008, 3, 1));
    FieldKeyboard keys(date);
    // A 1 over the year's first digit gives 1008, outside 1980..2035. Typing 2 back restores the
    // exact day number.
    EXPECT_TRUE(keys.TypeAt(10, "1"));
    EXPECT_EQ(date.Display(), "  mar  1, 1008    ");
    ASSERT_TRUE(date.Refusal().has_value());
    EXPECT_EQ(date.Refusal()->low, "1980");
    EXPECT_EQ(date.Refusal()->high, "2035");
    EXPECT_TRUE(keys.TypeAt(10, "2"));
    EXPECT_TRUE(date.InRange());
    EXPECT_EQ(date.GetValue(), DateToDayNumber(2008, 3, 1));
    EXPECT_EQ(keys.ui.beeps, 0);
}

// Retyping a digit recomputes the value from the shown date: it must give back the day number.
TEST(FieldTyping, RetypedDatesGiveBackTheirDayNumber)
{
    CFieldDate date;
    FieldKeyboard keys(date);
    const int lastDay = DateToDayNumber(2035, 12, 31);
    // Retyping the digit already shown leaves the text as it was, so the recomputed value must
    // equal the day set. This walks every day from 0 to dec 31, 2035.
    for (int day = 0; day <= lastDay; ++day) {
        date.SetValue(day);
        const char lastDigit = date.At(kYearLastDigit);
        ASSERT_TRUE(keys.TypeAt(kYearLastDigit, std::string(1, lastDigit)));
        ASSERT_EQ(date.GetValue(), day);
    }
    EXPECT_EQ(keys.ui.beeps, 0);
}

TEST(FieldTyping, MonthLettersCompleteTheName)
{
    struct Row {
        const char* before;
        int position; // 0..2 within the name
        char typed;
        const char* after; // nullptr: refused
    };
    // In these rows a letter keeps the letters before it and picks a month matching them and the
    // typed letter. The current month stays if it matches; otherwise the first match in calendar
    // order is taken, so mar with j gives jan and jun with a gives apr. Upper case is accepted,
    // and a letter with no match is refused.
    const Row rows[] = {
        {"dec", 0, 'j', "jan"},   {"jul", 0, 'j', "jul"},   {"jun", 0, 'j', "jun"},
        {"mar", 0, 'j', "jan"},   {"aug", 0, 'a', "aug"},   {"jun", 0, 'a', "apr"},
        {"may", 0, 'm', "may"},   {"jan", 0, 'm', "mar"},   {"jan", 0, 'd', "dec"},
        {"jan", 0, 'f', "feb"},   {"jan", 0, 'n', "nov"},   {"jan", 0, 'o', "oct"},
        {"jan", 0, 's', "sep"},   {"dec", 0, 'A', "apr"},   {"jan", 0, 'b', nullptr},
        {"jan", 0, '1', nullptr}, {"jan", 1, 'u', "jun"},   {"jul", 1, 'u', "jul"},
        {"jun", 1, 'a', "jan"},   {"may", 1, 'a', "may"},   {"aug", 1, 'p', "apr"},
        {"apr", 1, 'u', "aug"},   {"dec", 1, 'e', "dec"},   {"feb", 1, 'e', "feb"},
        {"mar", 1, 'a', "mar"},   {"nov", 1, 'o', "nov"},   {"oct", 1, 'c', "oct"},
        {"sep", 1, 'e', "sep"},   {"jan", 1, 'x', nullptr}, {"mar", 2, 'y', "may"},
        {"jun", 2, 'l', "jul"},   {"jun", 2, 'g', nullptr}, {"jun", 2, 'L', "jul"},
        {"jun", 2, ' ', nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.before << " " << row.position << " " << row.typed);
        CFieldDate date;
        int month = 1;
        while (MonthName(month) != std::string(row.before))
            ++month;
        date.SetValue(DateToDayNumber(2010, month, 1));
        FieldKeyboard keys(date);
        const bool accepted = keys.TypeAt(kMonth + row.position, std::string(1, row.typed));
        if (row.after == nullptr) {
            EXPECT_FALSE(accepted);
            // A refused letter must leave both the month name and the value unchanged.
            EXPECT_EQ(date.Display().substr(kMonth, 3), row.before);
            EXPECT_EQ(date.GetValue(), DateToDayNumber(2010, month, 1));
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(date.Display().substr(kMonth, 3), row.after);
            int expected = 1;
            while (MonthName(expected) != std::string(row.after))
                ++expected;
            EXPECT_EQ(date.GetValue(), DateToDayNumber(2010, expected, 1));
        }
    }
}

TEST(FieldTyping, RealsOutsideTheirRangeAreKeptAndRefused)
{
    CFieldElev elevation;
    elevation.SetValue(45);
    FieldKeyboard elevationKeys(elevation);
    // A 9 on position 8 turns 45.0 into 945.0, which is kept as typed while the refusal names 89.9
    // ° as the high bound.
    EXPECT_TRUE(elevationKeys.TypeAt(8, "9")); // 945.0
    EXPECT_EQ(elevation.DisplayUtf8(), "        945.0 °   ");
    EXPECT_DOUBLE_EQ(elevation.GetValue(), 945);
    EXPECT_EQ(Latin1ToUtf8(elevation.Refusal()->high), "89.9 °");
    EXPECT_EQ(elevationKeys.ui.beeps, 0);

    CFieldScale scale;
    scale.SetValue(1.2);
    FieldKeyboard scaleKeys(scale);
    // A blank on the scale's single integer position reads as 0, giving 0.2, which is out of
    // range. Typing 1 restores 1.2.
    EXPECT_TRUE(scaleKeys.TypeAt(2, " ")); // 0.2
    EXPECT_EQ(scale.GetValue(), 0.2);
    EXPECT_FALSE(scale.InRange());
    EXPECT_TRUE(scaleKeys.TypeAt(2, "1"));
    EXPECT_EQ(scale.Display(), "  1.200000000000  ");
    EXPECT_TRUE(scale.InRange());
    EXPECT_EQ(scaleKeys.ui.beeps, 0);
    EXPECT_FALSE(scaleKeys.TypeAt(2, "-")); // no room for a sign in one position
}

TEST(FieldTyping, AKeystrokeOnAFixedCharacterIsRefused)
{
    CFieldLat latitude;
    latitude.SetValue(0.5);
    const std::string before = latitude.Display();
    FieldKeyboard keys(latitude);
    // Positions 0, 1, 4, 7, 10, 15 and 17 are the leading blanks, the degree sign, the minute
    // mark, the point, the second mark and the trailing blank of the latitude layout.
    for (const int fixed : {0, 1, 4, 7, 10, 15, 17}) {
        latitude.SetCaret(fixed);
        latitude.SetCurrent(2);
        EXPECT_FALSE(keys.Type('5')) << fixed;
    }
    EXPECT_EQ(latitude.Display(), before);
    EXPECT_EQ(latitude.GetValue(), 0.5);
}

} // namespace
