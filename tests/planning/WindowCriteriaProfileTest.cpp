#include "planning/WindowCriteriaProfile.h"
#include "document/MemoryProfile.h"
#include "document/ProfileKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace ProfileKeys;

TEST(WindowCriteriaProfile, WrittenCriteriaReadBack)
{
    MemoryProfile profile;
    EXPECT_EQ(ReadWindowCriteria(profile), WindowCriteria{});
    const WindowCriteria c{.days = 31, .minSats = 4, .maxDop = 12.5, .minMinutes = 0, .stepSeconds = 600};
    WriteWindowCriteria(profile, c);
    EXPECT_EQ(ReadWindowCriteria(profile), c);
}

// A stored value outside its range reads as the default; the values next to it stay.
TEST(WindowCriteriaProfile, ValuesOutOfRangeReadAsTheDefault)
{
    struct Row {
        const char* key;
        int value;
    };
    const Row rows[] = {
        {kSearchDays, 0},        {kSearchDays, 32},         {kSearchMinSats, 0},
        {kSearchMinSats, 33},    {kSearchMinMinutes, -1},   {kSearchMinMinutes, kMaxWindowMinutes + 1},
        {kSearchStepSeconds, 9}, {kSearchStepSeconds, 601},
    };
    const WindowCriteria stored{.days = 3, .minSats = 8, .maxDop = 2.0, .minMinutes = 20, .stepSeconds = 30};
    for (const Row& row : rows) {
        MemoryProfile profile;
        WriteWindowCriteria(profile, stored);
        profile.WriteInt(kWindowSearch, row.key, row.value);
        const WindowCriteria read = ReadWindowCriteria(profile);
        const WindowCriteria defaults;
        WindowCriteria expected = stored;
        const std::string key = row.key;
        if (key == kSearchDays)
            expected.days = defaults.days;
        else if (key == kSearchMinSats)
            expected.minSats = defaults.minSats;
        else if (key == kSearchMinMinutes)
            expected.minMinutes = defaults.minMinutes;
        else
            expected.stepSeconds = defaults.stepSeconds;
        EXPECT_EQ(read, expected) << row.key << " = " << row.value;
    }
    for (const double dop : {0.0, 100.0, std::numeric_limits<double>::quiet_NaN()}) {
        MemoryProfile profile;
        WriteWindowCriteria(profile, stored);
        WriteProfileDouble(profile, kWindowSearch, kSearchMaxDop, dop);
        EXPECT_EQ(ReadWindowCriteria(profile).maxDop, WindowCriteria{}.maxDop) << dop;
    }
}

} // namespace
