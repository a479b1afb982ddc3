/*
 * Checks what a new document takes at start. Without a profile or data files it predicts from the
 * shipped SEM almanac over a default epoch from 08:00 to 20:00 on the fixed clock's day. With them
 * it reads the epoch, options, deselection and week rollover from the profile, and the almanac set
 * and site from the data folder. Unusable values, in the profile or in a damaged site file, each
 * give way to their own default.
 */
#include "DocumentFixture.h"

#include "almanac/AlmanacStoreFile.h"
#include "document/DataFolder.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "document/SiteFile.h"

#include <cmath>
#include <fstream>

using namespace ProfileKeys;

TEST_F(DocumentTest, FreshStartPredictsFromTheShippedAlmanacOverTodaysDefaultEpoch)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& e = doc.Engine();

    // The shipped SEM file holds PRNs 2 to 32 of week 269, resolved to 2317 by the default settings.
    EXPECT_EQ(e.Available().Count(), 31);
    EXPECT_FALSE(e.Available().Contains(0));
    // Week 269 is below the default limit of 1024, so 2048 is added: 269 + 2048 = 2317. Slot 1 is
    // PRN 2, the file's first.
    EXPECT_EQ(e.Almanacs().slots[1].week, 2317);
    EXPECT_EQ(e.Almanacs().slots[1].toa, 147456u);
    EXPECT_EQ(view.hints, std::vector<int>{kHintAlmanacLoaded});

    // kToday days of 86400 s plus 28800 s is 08:00 on the clock's day; the default epoch runs
    // 43200 s in steps of 360 s, which is 120 steps.
    EXPECT_EQ(e.StartTime(), kToday * 86400.0 + 28800);
    EXPECT_EQ(e.Duration(), 43200);
    EXPECT_EQ(e.TimeStep(), 360);
    EXPECT_EQ(e.CurrentTime(), e.StartTime());
    EXPECT_EQ(e.PreviousTime(), e.StartTime());
    EXPECT_EQ(e.UseCurtain(), 0);
    EXPECT_EQ(e.ElevMinTenths(), 50);
    EXPECT_EQ(e.DopMode3D(), 1);
    EXPECT_EQ(e.DopType(), 0);
    EXPECT_EQ(e.Deselected().Mask(), 0u);
    EXPECT_EQ(e.Site().name, "Point");
    EXPECT_EQ(doc.nextViewIndex, 1);

    // The week rollover settings are written back so that the user finds them.
    EXPECT_EQ(profile.GetInt(kGpsWeekRollover, kIfSemWeekIsLessThan, 0), 1024);
    EXPECT_EQ(profile.GetInt(kGpsWeekRollover, kThenAdd, 0), 2048);
}

TEST_F(DocumentTest, EpochAndOptionsComeFromTheProfile)
{
    // Every option is given a non-default value, and the rollover {512, 1024} replaces the default
    // {1024, 2048}.
    WriteProfileDouble(profile, kOperands, Settings::kLocalMinusUtc.key, 3600);
    WriteProfileDouble(profile, kOperands, Settings::kDuration.key, 86400);
    profile.WriteInt(kOptions, Settings::kUseCurtain.key, 1);
    profile.WriteInt(kOptions, Settings::kEvMin.key, 100);
    profile.WriteInt(kOptions, Settings::kDopMode.key, 0);
    profile.WriteInt(kOptions, Settings::kDopType.key, 2);
    profile.WriteInt(kOptions, kDeselected, 0x5);
    profile.WriteInt(kGpsWeekRollover, kIfSemWeekIsLessThan, 512);
    profile.WriteInt(kGpsWeekRollover, kThenAdd, 1024);
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& e = doc.Engine();

    // 08:00 local at one hour east of Greenwich is 07:00 UTC; the caption shows local time.
    EXPECT_EQ(e.StartTime(), kToday * 86400.0 + 7 * 3600);
    // Twice the duration gives twice the step: 86400 s in steps of 720 s is again 120 steps.
    EXPECT_EQ(e.TimeStep(), 720);
    EXPECT_EQ(doc.EpochCaption(), "From 12/12/2026, 8h 0m 0s To 12/13/2026, 8h 0m 0s (UTC + 01:00:00)");
    EXPECT_EQ(e.UseCurtain(), 1);
    EXPECT_EQ(e.ElevMinTenths(), 100);
    EXPECT_EQ(e.DopMode3D(), 0);
    EXPECT_EQ(e.DopType(), 2);
    EXPECT_EQ(e.Deselected().Mask(), 0x5u);
    EXPECT_EQ(doc.weekRollover.limit, 512);
    EXPECT_EQ(doc.weekRollover.add, 1024);
}

TEST_F(DocumentTest, StoredValuesThatCannotBeUsedFallBackToDefaults)
{
    // Each value is unusable in its own way: a binary value of the wrong length, a zero duration,
    // a NaN start, and an addition of 70000, which is refused.
    profile.WriteBinary(kOperands, Settings::kLocalMinusUtc.key,
                        {0x10, 0x0E, 0x00, 0x00}); // four bytes: not a double
    WriteProfileDouble(profile, kOperands, Settings::kDuration.key, 0);
    WriteProfileDouble(profile, kOperands, Settings::kStartTime.key, std::nan(""));
    profile.WriteInt(kGpsWeekRollover, kThenAdd, 70000);
    CZeltDoc& doc = MakeDocument();

    // Each falls back on its own default without taking the others along: an offset of 0, 12
    // hours, 08:00 and 2048.
    EXPECT_EQ(doc.Engine().TimeZone().OffsetAt(doc.Engine().StartTime()), 0);
    EXPECT_EQ(doc.Engine().Duration(), 43200);
    EXPECT_EQ(doc.Engine().StartTime(), kToday * 86400.0 + 28800);
    EXPECT_EQ(doc.weekRollover.add, 2048);
}

TEST_F(DocumentTest, StoredAlmanacAndSiteAreReadAtStart)
{
    // The stores go into the data/ folder below the data folder, made here first.
    std::filesystem::create_directories(std::filesystem::path(DataFolder()) / "data");
    GpsAlmanacSet set;
    for (int slot : {4, 9}) {
        GpsAlmanac& a = set.slots[static_cast<std::size_t>(slot)];
        a.valid = 1;
        a.semiMajorAxis = 26559710.0;
        a.eccentricity = 0.01;
        a.inclination = 0.96;
        a.week = 2400;
    }
    // Only slots 4 and 9 are valid, so the available mask read at start has just those two bits.
    ASSERT_TRUE(WriteAlmanacStoreFile(AlmanacStorePath(DataFolder()), set));
    SiteRecord site;
    site.name = "Pillar 7";
    site.latitude = -0.5;
    site.longitude = 2.0;
    site.altitude = 12.5;
    site.curtain.elevLowTenths = 100;
    ASSERT_TRUE(WriteSiteFile(SiteStorePath(DataFolder()), site));

    CZeltDoc& doc = MakeDocument();
    EXPECT_EQ(doc.Engine().Available().Mask(), (1u << 4) | (1u << 9));
    EXPECT_EQ(doc.Engine().Site().name, "Pillar 7");
    EXPECT_EQ(doc.Engine().Site().latitude, -0.5);
    EXPECT_EQ(doc.Engine().Site().curtain.elevLowTenths, 100);
    // The derived position follows the stored one.
    EXPECT_LT(doc.Engine().Site().ecefZ, 0);
}

TEST_F(DocumentTest, DamagedSiteFileLeavesTheDefaultSite)
{
    std::filesystem::create_directories(std::filesystem::path(DataFolder()) / "data");
    // A site store whose bytes are no site record; reading it fails and the default site "Point"
    // stays.
    std::ofstream(SiteStorePath(DataFolder()), std::ios::binary) << "\x05Hello\x01\x02";
    CZeltDoc& doc = MakeDocument();
    EXPECT_EQ(doc.Engine().Site().name, "Point");
    EXPECT_DOUBLE_EQ(doc.Engine().Site().latitude, 0.8249893149302);
}
