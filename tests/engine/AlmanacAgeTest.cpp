/*
 * Checks how the age of almanac data is judged against a prediction's start. LatestAlmanacDay
 * finds the newest day among valid GPS almanac slots, AlmanacTooOld compares it with the local day
 * of the start under a 60-day limit, and SystemsWithOldAlmanacs judges each other system's orbit
 * data. Day numbers count from the start of GPS week 0, seven to a week. ScopedTimeZone sets the
 * zone, since the local day depends on it.
 */
#include "engine/AlmanacAge.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace
{

GpsAlmanac AlmanacOnDay(int dayNumber, std::uint32_t secondsIntoDay = 0)
{
    GpsAlmanac almanac;
    almanac.valid = 1;
    almanac.week = static_cast<std::uint16_t>(dayNumber / 7);
    // For day 15800 this gives week 2257 and toa 86400, one day into the week.
    almanac.toa = static_cast<std::uint32_t>(dayNumber % 7) * 86400 + secondsIntoDay;
    return almanac;
}

GpsAlmanacSet SetWithLatestDay(int dayNumber)
{
    GpsAlmanacSet set;
    set.slots[3] = AlmanacOnDay(dayNumber - 3);
    // The newest almanac sits at 86399 s, the last second of its day, which must still count as
    // that day.
    set.slots[7] = AlmanacOnDay(dayNumber, 86399);
    return set;
}

TEST(LatestAlmanacDayTest, TakesNewestValidSlot)
{
    // An empty set has no valid slot and gives 0.
    EXPECT_EQ(LatestAlmanacDay(GpsAlmanacSet{}), 0);

    GpsAlmanacSet set = SetWithLatestDay(15800);
    EXPECT_EQ(LatestAlmanacDay(set), 15800);

    set.slots[20] = AlmanacOnDay(16000);
    // A later day in an invalid slot is ignored.
    set.slots[20].valid = 0;
    EXPECT_EQ(LatestAlmanacDay(set), 15800);
}

TEST(AlmanacTooOldTest, SixtyDaysIsTheLimitInUtc)
{
    const ScopedTimeZone zone("UTC");
    const int almanacDay = DateToDayNumber(2024, 5, 1);
    const GpsAlmanacSet set = SetWithLatestDay(almanacDay);
    const auto startOnDay = [](int day) { return day * kSecondsPerDay + 28800; };

    EXPECT_FALSE(AlmanacTooOld(set, startOnDay(almanacDay), 0));
    EXPECT_FALSE(AlmanacTooOld(set, startOnDay(almanacDay + 60), 0));
    EXPECT_TRUE(AlmanacTooOld(set, startOnDay(almanacDay + 61), 0));
    EXPECT_FALSE(AlmanacTooOld(set, startOnDay(almanacDay - 60), 0));
    EXPECT_TRUE(AlmanacTooOld(set, startOnDay(almanacDay - 61), 0));
}

TEST(AlmanacTooOldTest, PredictionDayIsLocal)
{
    const ScopedTimeZone zone("UTC");
    const int almanacDay = DateToDayNumber(2024, 5, 1);
    const GpsAlmanacSet set = SetWithLatestDay(almanacDay);
    // 22:00 UTC on the 60th day is already the 61st day two hours east of Greenwich.
    const GpsTime start = (almanacDay + 60) * kSecondsPerDay + 79200;
    EXPECT_FALSE(AlmanacTooOld(set, start, 0));
    EXPECT_TRUE(AlmanacTooOld(set, start, 7200));
}

TEST(AlmanacTooOldTest, DaylightSavingHourCounts)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows' C library applies no daylight saving rule given in TZ, and the system's "
                    "zone cannot be set for a test: mktime's daylight saving is untested there";
#endif
    const ScopedTimeZone zone(kCentralEuropeanRule);
    const auto warns = [](int year, int month, int day) {
        const int almanacDay = DateToDayNumber(year, month, day);
        return AlmanacTooOld(SetWithLatestDay(almanacDay), (almanacDay + 60) * kSecondsPerDay, 0);
    };
    EXPECT_FALSE(warns(2024, 3, 1)); // summer time begins in between: one hour shorter
    EXPECT_TRUE(warns(2024, 9, 15)); // summer time ends in between: one hour longer
    // May 1 to June 30 crosses no change of summer time and stays within the limit.
    EXPECT_FALSE(warns(2024, 5, 1));
}

} // namespace

// Another system's almanac is too old more than 60 days from the prediction, before or after; its
// newest almanac decides, and a system that has broadcast records is aged by how far the
// prediction runs beyond them instead.
TEST(SystemsWithOldAlmanacsTest, SixtyDaysFromTheNearestAlmanacOfASystemServedByAlmanacs)
{
    constexpr double kDay = 86400;
    const GpsTime start = DateToDayNumber(2024, 5, 1) * kSecondsPerDay;
    // Builds a record for satellite 3 whose reference lies the given number of days before the
    // start; a negative count puts it after.
    const auto kepler = [&](GnssSystem system, double daysBefore, NavMessage message) {
        KeplerRecord r;
        r.sat = {system, 3};
        r.message = message;
        r.reference = start - daysBefore * kDay;
        return r;
    };
    const auto glonass = [&](double daysBefore) {
        GlonassAlmanac a;
        a.slot = 4;
        a.ascendingNodeTime = start - daysBefore * kDay;
        return a;
    };
    const auto only = [](std::initializer_list<GnssSystem> systems) {
        // Flags are indexed by GnssSystem's value, and only the systems listed are set.
        std::array<bool, kGnssSystemCount> selection{};
        for (const GnssSystem s : systems)
            selection[static_cast<std::size_t>(s)] = true;
        return selection;
    };
    const struct {
        const char* name;
        OrbitData data;
        std::array<bool, kGnssSystemCount> old;
    } cases[] = {
        {"nothing", {}, only({})},
        {"a Galileo almanac 59 days before",
         {{kepler(GnssSystem::Galileo, 59, NavMessage::Almanac)}, {}, {}, {}},
         only({})},
        {"a Galileo almanac 61 days before",
         {{kepler(GnssSystem::Galileo, 61, NavMessage::Almanac)}, {}, {}, {}},
         only({GnssSystem::Galileo})},
        {"a BeiDou almanac 61 days after",
         {{kepler(GnssSystem::BeiDou, -61, NavMessage::Almanac)}, {}, {}, {}},
         only({GnssSystem::BeiDou})},
        {"an old and a new Galileo almanac",
         {{kepler(GnssSystem::Galileo, 160, NavMessage::Almanac),
           kepler(GnssSystem::Galileo, 2, NavMessage::Almanac)},
          {},
          {},
          {}},
         only({})},
        {"an old Galileo almanac beside broadcast records",
         {{kepler(GnssSystem::Galileo, 160, NavMessage::Almanac),
           kepler(GnssSystem::Galileo, 150, NavMessage::Inav)},
          {},
          {},
          {}},
         only({})},
        {"a GLONASS almanac 160 days before", {{}, {}, {glonass(160)}, {}}, only({GnssSystem::Glonass})},
        {"GLONASS almanacs beside ephemerides", {{}, {GlonassEphemeris{}}, {glonass(160)}, {}}, only({})},
    };
    // OrbitData lists Kepler records, then GLONASS ephemerides, then GLONASS almanacs. A system's
    // newest almanac decides, and an Inav record or GLONASS ephemerides keep a system unflagged
    // despite old almanacs.
    for (const auto& c : cases)
        EXPECT_EQ(SystemsWithOldAlmanacs(c.data, start), c.old) << c.name;
}
