/*
 * Tests how window-search criteria are saved to and loaded from a profile. Each test writes
 * criteria, or raw stored values, into an in-memory profile, reads them back with
 * ReadWindowCriteria for a DOP type, and compares the result with the expected criteria. Together
 * the tests check four things: the round trip, that the DOP limit is tied to its own DOP type,
 * that per-system minima text is read only as a whole, and that an out-of-range number falls back
 * to its default while its neighbours keep their stored values.
 */
#include "planning/WindowCriteriaProfile.h"
#include "document/MemoryProfile.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "engine/DopResult.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace ProfileKeys;

TEST(WindowCriteriaProfile, WrittenCriteriaReadBack)
{
    MemoryProfile profile;
    // An empty profile reads as default-constructed criteria, so every missing key yields its
    // default.
    EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop), WindowCriteria{});
    const WindowCriteria c{.days = 31,
                           .minSats = 4,
                           .maxDop = 12.5,
                           .minMinutes = 0,
                           .stepSeconds = 600,
                           .minPerSystem = {4, 0, 2, 0, 0, 1}};
    // The per-system minima are stored as text, and the next check shows the format: only the
    // nonzero counts are written, as a letter and a number joined by commas in array order. For
    // example, {4,0,2,0,0,1} becomes "G4,E2,I1".
    WriteWindowCriteria(profile, c, kDopGdop);
    EXPECT_EQ(profile.GetString(kWindowSearch, kSearchMinPerSystem, ""), "G4,E2,I1");
    EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop), c);
}

// A DOP limit is kept with its DOP type: a PDOP search's limit does not apply to a GDOP one (the DOP
// type goes back to its default on a restart unless saved), while the other criteria do.
TEST(WindowCriteriaProfile, TheDopLimitHoldsForItsOwnDopTypeOnly)
{
    MemoryProfile profile;
    WindowCriteria c;
    c.minSats = 9;
    c.maxDop = 1.5;
    WriteWindowCriteria(profile, c, kDopPdop);
    EXPECT_EQ(ReadWindowCriteria(profile, kDopPdop), c);
    // Read with GDOP after a PDOP write, maxDop falls back to its default, while minSats, which is
    // not tied to a DOP type, keeps 9.
    const WindowCriteria gdop = ReadWindowCriteria(profile, kDopGdop);
    EXPECT_EQ(gdop.maxDop, Settings::kSearchMaxDop.defaultValue);
    EXPECT_EQ(gdop.minSats, 9);
    // Settings written before the type was kept are GDOP's.
    profile.WriteString(kWindowSearch, Settings::kSearchMaxDopType.key, "");
    EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop).maxDop, 1.5);
}

// Stored minima per system read back only when the whole text makes sense.
TEST(WindowCriteriaProfile, MinimaPerSystemAreReadWhole)
{
    // Only three rows give nonzero minima, and "C10,R3" places R at index 1 and C at index 3.
    // Every other row must read as all zeros, including those where a single bad item (a zero, an
    // unknown or repeated letter, 100, a sign, trailing text, a missing count, an empty item) sits
    // among good ones.
    const struct {
        const char* text;
        SystemMinima expected;
    } rows[] = {
        {"", {}},
        {"E4", {0, 0, 4, 0, 0, 0}},
        {"C10,R3", {0, 3, 0, 10, 0, 0}},
        {"E0", {}},
        {"E4,X2", {}},
        {"E4,E5", {}},
        {"E100", {}},
        {"E-1", {}},
        {"E4x", {}},
        {"E", {}},
        {"E4,,G2", {}},
    };
    for (const auto& row : rows) {
        MemoryProfile profile;
        profile.WriteString(kWindowSearch, kSearchMinPerSystem, row.text);
        EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop).minPerSystem, row.expected) << row.text;
    }
}

// A stored value outside its range reads as the default; the values next to it stay.
TEST(WindowCriteriaProfile, ValuesOutOfRangeReadAsTheDefault)
{
    struct Row {
        const char* key;
        int value;
    };
    // Each row puts one key just outside its range: days 0 and 32, minSats 0 and 100, minMinutes
    // -1 and one past its maximum, and stepSeconds 9 and 601.
    const Row rows[] = {
        {Settings::kSearchDays.key, 0},
        {Settings::kSearchDays.key, 32},
        {Settings::kSearchMinSats.key, 0},
        {Settings::kSearchMinSats.key, 100},
        {Settings::kSearchMinMinutes.key, -1},
        {Settings::kSearchMinMinutes.key, Settings::kSearchMinMinutes.max + 1},
        {Settings::kSearchStepSeconds.key, 9},
        {Settings::kSearchStepSeconds.key, 601},
    };
    const WindowCriteria stored{.days = 3, .minSats = 8, .maxDop = 2.0, .minMinutes = 20, .stepSeconds = 30};
    for (const Row& row : rows) {
        MemoryProfile profile;
        WriteWindowCriteria(profile, stored, kDopGdop);
        // Valid criteria are written first and only one key is overwritten, so the expected result
        // differs from the stored criteria in that one field.
        profile.WriteInt(kWindowSearch, row.key, row.value);
        const WindowCriteria read = ReadWindowCriteria(profile, kDopGdop);
        const WindowCriteria defaults;
        WindowCriteria expected = stored;
        // The key is copied into a std::string so that the comparisons below compare text, not
        // pointers.
        const std::string key = row.key;
        if (key == Settings::kSearchDays.key)
            expected.days = defaults.days;
        else if (key == Settings::kSearchMinSats.key)
            expected.minSats = defaults.minSats;
        else if (key == Settings::kSearchMinMinutes.key)
            expected.minMinutes = defaults.minMinutes;
        else
            expected.stepSeconds = defaults.stepSeconds;
        EXPECT_EQ(read, expected) << row.key << " = " << row.value;
    }
    // maxDop is stored as a double, so it is checked separately: 0, 100 and NaN must each read
    // back as the default limit.
    for (const double dop : {0.0, 100.0, std::numeric_limits<double>::quiet_NaN()}) {
        MemoryProfile profile;
        WriteWindowCriteria(profile, stored, kDopGdop);
        WriteProfileDouble(profile, kWindowSearch, Settings::kSearchMaxDop.key, dop);
        EXPECT_EQ(ReadWindowCriteria(profile, kDopGdop).maxDop, WindowCriteria{}.maxDop) << dop;
    }
}

} // namespace
