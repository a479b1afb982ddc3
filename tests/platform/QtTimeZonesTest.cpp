#include "platform/QtTimeZones.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

// Zones by name with their offset on a summer and a winter day: the zones Qt lists, the ones it reads
// from the database without listing them (GMT, Etc/*), and "UTC", for which Qt 6.4 gives no offset data.
TEST(QtTimeZones, FindsEveryZoneOfTheDatabaseWithItsTrueOffset)
{
    const GpsTime summer = DateTimeToGpsTime(2024, 7, 1, 12, 0, 0);
    const GpsTime winter = DateTimeToGpsTime(2024, 1, 1, 12, 0, 0);
    const struct {
        const char* id;
        double summerOffset;
        double winterOffset;
    } cases[] = {
        {"UTC", 0, 0},
        {"GMT", 0, 0},
        {"Etc/UTC", 0, 0},
        {"Etc/GMT+5", -5 * 3600, -5 * 3600}, // the database's signs are POSIX's: west is plus
        {"Etc/GMT-3", 3 * 3600, 3 * 3600},
        {"Europe/Berlin", 2 * 3600, 1 * 3600},
        {"Asia/Kolkata", 5.5 * 3600, 5.5 * 3600},
    };
    for (const auto& c : cases) {
        const std::optional<TimeZoneRule> rule = SystemTimeZones().Find(c.id);
        ASSERT_TRUE(rule.has_value()) << c.id;
        EXPECT_EQ(rule->Name(), c.id);
        EXPECT_EQ(rule->OffsetAt(summer), c.summerOffset) << c.id;
        EXPECT_EQ(rule->OffsetAt(winter), c.winterOffset) << c.id;
    }
}

TEST(QtTimeZones, RefusesWhatNamesNoZone)
{
    for (const char* id : {"", "Mars/Olympus_Mons", "Europe/Berlin/", "/Europe/Berlin", "Europe//Berlin",
                           "../../etc/passwd", "Etc/../UTC", "Europe/Berlin\n", "Europe/\x1b[2J",
                           "Europe/Berlin_Berlin_Berlin_Berlin_Berlin_Berlin_Berlin_Berlin_Berlin"}) {
        EXPECT_FALSE(SystemTimeZones().Find(id).has_value()) << id;
    }
}

} // namespace
