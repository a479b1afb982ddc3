#include "BerlinZone.h"

#include "engine/TimeZoneRule.h"

#include <gtest/gtest.h>

namespace
{

constexpr double kHour = 3600;

GpsTime Utc(int month, int day, int hour, int minute)
{
    return DateTimeToGpsTime(2026, month, day, hour, minute, 0);
}

// A local reading of 2026 on the same count as the UTC instants.
GpsTime Local(int month, int day, int hour, int minute)
{
    return Utc(month, day, hour, minute);
}

TEST(TimeZoneRule, EachInstantTakesTheOffsetThatAppliesToIt)
{
    const TimeZoneRule berlin = Berlin2026();
    struct Case {
        const char* what;
        GpsTime utc;
        double offset;
        const char* label;
    };
    const Case cases[] = {
        {"winter", Utc(1, 15, 12, 0), kHour, "CET"},
        {"a second before the spring change", BerlinSpringChange2026() - 1, kHour, "CET"},
        {"at the spring change", BerlinSpringChange2026(), 2 * kHour, "CEST"},
        {"summer", Utc(7, 1, 12, 0), 2 * kHour, "CEST"},
        {"a second before the autumn change", BerlinAutumnChange2026() - 1, 2 * kHour, "CEST"},
        {"at the autumn change", BerlinAutumnChange2026(), kHour, "CET"},
        {"before the first change listed", 0, kHour, "CET"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(berlin.OffsetAt(c.utc), c.offset) << c.what;
        EXPECT_EQ(berlin.ToLocal(c.utc), c.utc + c.offset) << c.what;
        EXPECT_EQ(berlin.LabelAt(c.utc), c.label) << c.what;
    }
}

TEST(TimeZoneRule, LocalReadingsGoBackToUtc)
{
    const TimeZoneRule berlin = Berlin2026();
    struct Case {
        const char* what;
        GpsTime local;
        GpsTime utc;
    };
    const Case cases[] = {
        {"winter", Local(1, 15, 12, 0), Utc(1, 15, 11, 0)},
        {"summer", Local(7, 1, 12, 0), Utc(7, 1, 10, 0)},
        {"just before the skipped hour", Local(3, 29, 1, 59), Utc(3, 29, 0, 59)},
        {"in the skipped hour: moved on by it", Local(3, 29, 2, 30), Utc(3, 29, 1, 30)},
        {"just after the skipped hour", Local(3, 29, 3, 0), Utc(3, 29, 1, 0)},
        {"in the repeated hour: the first time", Local(10, 25, 2, 30), Utc(10, 25, 0, 30)},
        {"just after the repeated hour", Local(10, 25, 3, 0), Utc(10, 25, 2, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(berlin.ToUtc(c.local), c.utc) << c.what;
    // Every ten minutes of the two days around each change read back to themselves.
    constexpr int kSteps = 2 * 24 * 6;
    constexpr double kStep = 600;
    for (int i = 0; i < kSteps; ++i) {
        const GpsTime t = Utc(3, 28, 0, 0) + i * kStep;
        ASSERT_EQ(berlin.ToUtc(berlin.ToLocal(t)), t) << t;
    }
    for (int i = 0; i < kSteps; ++i) {
        const GpsTime t = Utc(10, 24, 0, 0) + i * kStep;
        // The hour after the change reads like the one before it, which ToUtc prefers.
        const bool repeated = t >= BerlinAutumnChange2026() && t < BerlinAutumnChange2026() + kHour;
        ASSERT_EQ(berlin.ToUtc(berlin.ToLocal(t)), repeated ? t - kHour : t) << t;
    }
}

TEST(TimeZoneRule, SpansAcrossAChangeDifferOnTheWallClock)
{
    const TimeZoneRule berlin = Berlin2026();
    // 00:00 to 12:00 on the day the clocks go forward lasts 11 hours, on the day they go back 13.
    EXPECT_EQ(berlin.ElapsedSpan(Local(3, 29, 0, 0), 12 * kHour), 11 * kHour);
    EXPECT_EQ(berlin.LocalSpan(berlin.ToUtc(Local(3, 29, 0, 0)), 11 * kHour), 12 * kHour);
    EXPECT_EQ(berlin.ElapsedSpan(Local(10, 25, 0, 0), 12 * kHour), 13 * kHour);
    EXPECT_EQ(berlin.ElapsedSpan(Local(7, 1, 8, 0), 12 * kHour), 12 * kHour);
    // A span that the clocks skip whole cannot be shorter than nothing: it keeps its length.
    EXPECT_EQ(berlin.ElapsedSpan(Local(3, 29, 2, 30), 0.5 * kHour), 0.5 * kHour);

    EXPECT_EQ(berlin.ChangesWithin(Utc(3, 28, 23, 0), Utc(3, 29, 10, 0)),
              std::vector<GpsTime>{BerlinSpringChange2026()});
    EXPECT_TRUE(berlin.ChangesWithin(Utc(4, 1, 0, 0), Utc(4, 2, 0, 0)).empty());
    EXPECT_TRUE(berlin.ChangesWithin(BerlinSpringChange2026(), Utc(4, 2, 0, 0)).empty()); // (from, to]
}

TEST(TimeZoneRule, AFixedOffsetIsOneStretchThatNeverChanges)
{
    const TimeZoneRule fixed = TimeZoneRule::Fixed(-9000.5);
    EXPECT_FALSE(fixed.IsNamed());
    EXPECT_EQ(fixed.Name(), "");
    for (const GpsTime t : {0.0, BerlinSpringChange2026(), Utc(12, 31, 23, 59)}) {
        EXPECT_EQ(fixed.OffsetAt(t), -9000.5);
        EXPECT_EQ(fixed.ToUtc(t), t + 9000.5);
        EXPECT_EQ(fixed.LocalSpan(t, 1234.25), 1234.25);
        EXPECT_EQ(fixed.ElapsedSpan(t, 1234.25), 1234.25);
    }
    EXPECT_EQ(fixed.LabelAt(0), "UTC-2:30");
    EXPECT_TRUE(fixed.ChangesWithin(0, Utc(12, 31, 0, 0)).empty());
    EXPECT_EQ(TimeZoneRule(), TimeZoneRule::Fixed(0));
    EXPECT_EQ(TimeZoneRule("Etc/UTC", {}).OffsetAt(Utc(6, 1, 0, 0)), 0);
}

TEST(TimeZoneRule, OffsetsWithoutALetteredAbbreviationAreWrittenAsNumbers)
{
    struct Case {
        double offset;
        const char* abbreviation;
        const char* label;
    };
    const Case cases[] = {
        {0, "", "UTC"},
        {3600, "", "UTC+1"},
        {-12600, "-0330", "UTC-3:30"},
        {20700, "+0545", "UTC+5:45"},
        {30.9, "", "UTC+0:00:30"},
        {-36000, "HST", "HST"},
        {3600, "Central European Standard Time", "UTC+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeZoneRule("Some/Zone", {{0, c.offset, c.abbreviation}}).LabelAt(0), c.label) << c.offset;
}

} // namespace
