/*
 * Drives CZeltDoc's command handlers through the DocumentTest fixture. Each test checks what a
 * command stores, in the site file or the profile, and which hints reach the view. It also checks
 * whether the engine's cached samples for one satellite survive. SetUp fills one epoch sample and
 * the current-time sample, so a test can see which commands clear the cache, which clear only the
 * current sample, and which only repaint.
 */
#include "DocumentFixture.h"

#include "document/DataFolder.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "document/SiteFile.h"
#include "engine/DopResult.h"

#include <filesystem>

using namespace ProfileKeys;

namespace
{

constexpr int kSv = 4; // PRN 5, in the shipped almanac

} // namespace

// Each test runs on a fresh document with two samples filled and the recorded hints cleared.
class CommandTest : public DocumentTest
{
  protected:
    void SetUp() override
    {
        doc = &MakeDocument();
        // Cleared so that each test counts only the hints its own commands send.
        view.hints.clear();
        // Fill one epoch sample and the current-time sample so that invalidations can be seen.
        doc->Engine().Sample(kSv, kEpochSample);
        doc->Engine().Sample(kSv, kCurrentSlot);
    }

    // A nonzero flag means the sample is still filled; a command that clears the cache leaves it
    // zero.
    bool EpochSampleKept() const { return doc->Engine().SampleFlags(kSv, kEpochSample) != 0; }
    bool CurrentSampleKept() const { return doc->Engine().SampleFlags(kSv, kCurrentSlot) != 0; }

    // Also used to refill the sample after the first clear in ANewPositionOrCurtainClearsTheCache.
    static constexpr int kEpochSample = 10;
    CZeltDoc* doc = nullptr;
};

TEST_F(CommandTest, ANewSiteNameIsStoredAndRepaintedWithoutRecomputing)
{
    SiteRecord site = doc->Site();
    site.name = "Benchmark 12";
    // A change of name only sends one prediction hint, keeps the cache, and is written to the site
    // file.
    doc->OnSiteConfirmed(site);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    EXPECT_TRUE(EpochSampleKept());
    const auto stored = ReadSiteFile(SiteStorePath(DataFolder()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, "Benchmark 12");
}

TEST_F(CommandTest, ANewPositionOrCurtainClearsTheCache)
{
    SiteRecord moved = doc->Site();
    // A one-unit change of altitude is enough to clear the cache.
    moved.altitude += 1;
    doc->OnSiteConfirmed(moved);
    EXPECT_FALSE(EpochSampleKept());
    EXPECT_EQ(doc->Engine().Site().altitude, moved.altitude);

    doc->Engine().Sample(kSv, 10);
    SiteRecord curtain = doc->Site();
    // A change to the curtain's lower limit alone still counts and clears the refilled sample.
    curtain.curtain.elevLowTenths = 60; // only the curtain's lower limit
    doc->OnSiteConfirmed(curtain);
    EXPECT_FALSE(EpochSampleKept());
    EXPECT_EQ(doc->Engine().Site().curtain.elevLowTenths, 60);
    EXPECT_EQ(view.hints, (std::vector<int>{kHintPredictionChanged, kHintPredictionChanged}));
}

TEST_F(CommandTest, AnUnchangedSiteDoesNothing)
{
    // Confirming the same site sends no hint and writes no site file at all.
    doc->OnSiteConfirmed(doc->Site());
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(std::filesystem::exists(SiteStorePath(DataFolder())));
}

TEST_F(CommandTest, EpochChangeRestartsTheTimesAndIsStored)
{
    // Day kToday in seconds plus 22 h gives a local start of 22:00, with a duration of 4 h. The
    // profile stores the start as seconds of the day (22*3600), and the time step comes out at 120
    // s.
    const double localStart = DocumentTest::kToday * 86400.0 + 22 * 3600;
    doc->OnEpochConfirmed(localStart, 4 * 3600);
    const PredictionEngine& e = doc->Engine();
    EXPECT_EQ(e.StartTime(), localStart);
    EXPECT_EQ(e.Duration(), 4 * 3600);
    EXPECT_EQ(e.TimeStep(), 120);
    EXPECT_EQ(e.CurrentTime(), localStart);
    EXPECT_EQ(e.PreviousTime(), localStart);
    EXPECT_FALSE(EpochSampleKept());
    EXPECT_EQ(GetProfileDouble(profile, kOperands, Settings::kStartTime.key, 0), 22 * 3600);
    EXPECT_EQ(GetProfileDouble(profile, kOperands, Settings::kDuration.key, 0), 4 * 3600);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(CommandTest, AnUnchangedEpochWritesNothingAndSendsNoHint)
{
    // The engine's start is turned back into local time because OnEpochConfirmed takes local time;
    // an unchanged epoch stores no start time in the profile.
    doc->OnEpochConfirmed(doc->Engine().TimeZone().ToLocal(doc->Engine().StartTime()),
                          doc->Engine().Duration());
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(profile.GetBinary(kOperands, Settings::kStartTime.key).has_value());
}

TEST_F(CommandTest, CurrentTimeClearsOnlyItsOwnSample)
{
    const GpsTime start = doc->Engine().StartTime();
    // Setting the time one hour later moves the old current time, the start, into PreviousTime.
    doc->OnCurrentTimeConfirmed(start + 3600);
    EXPECT_EQ(doc->Engine().CurrentTime(), start + 3600);
    EXPECT_EQ(doc->Engine().PreviousTime(), start);
    EXPECT_TRUE(EpochSampleKept());
    EXPECT_FALSE(CurrentSampleKept());
    EXPECT_EQ(view.hints, std::vector<int>{kHintCurrentTimeSet});
}

TEST_F(CommandTest, SteppingStopsAtTheEpochEndsWithABeep)
{
    const PredictionEngine& e = doc->Engine();
    // At the start, stepping back only beeps: no hint is sent and the command is disabled.
    doc->OnDecTime();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(doc->StateOf(kIdDecTime).enabled);

    // 120 increments reach exactly the end, so the fixture's epoch spans 120 steps, and each step
    // sends one hint.
    for (int step = 0; step < 120; ++step)
        doc->OnCommand(kIdIncTime);
    EXPECT_EQ(e.CurrentTime(), e.StartTime() + e.Duration()); // stepping to exactly the end is allowed
    EXPECT_EQ(view.hints.size(), 120u);
    EXPECT_FALSE(doc->StateOf(kIdIncTime).enabled);
    // Stepping past the end beeps and stays put; no stepping clears the epoch sample.
    doc->OnIncTime();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(e.CurrentTime(), e.StartTime() + e.Duration());
    EXPECT_TRUE(EpochSampleKept());
}

TEST_F(CommandTest, TimeZoneMovesTheUtcInstantsAndKeepsTheClockReadings)
{
    const std::string caption = doc->EpochCaption();
    const GpsTime start = doc->Engine().StartTime();
    // A zone of +1 h moves the UTC start back 3600 s, so the local clock reading is unchanged. The
    // caption's last five characters give way to the zone text.
    doc->OnTimeZoneConfirmed(3600);
    EXPECT_EQ(doc->Engine().StartTime(), start - 3600);
    EXPECT_EQ(doc->Engine().CurrentTime(), start - 3600);
    EXPECT_EQ(doc->EpochCaption(), caption.substr(0, caption.size() - 5) + " (UTC + 01:00:00)");
    EXPECT_FALSE(EpochSampleKept());
    EXPECT_EQ(GetProfileDouble(profile, kOperands, Settings::kLocalMinusUtc.key, 0), 3600);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
}

TEST_F(CommandTest, MaskCurtainAndDeselectionRepaintWithoutRecomputing)
{
    doc->OnElevMinConfirmed(5.05); // truncates to 50, the current mask
    EXPECT_TRUE(view.hints.empty());
    doc->OnElevMinConfirmed(10.0);
    EXPECT_EQ(doc->Engine().ElevMinTenths(), 100);
    doc->OnCommand(kIdOptionsUseCurtain);
    EXPECT_EQ(doc->Engine().UseCurtain(), 1);
    EXPECT_TRUE(doc->StateOf(kIdOptionsUseCurtain).checked);
    // Mask, curtain and deselection each send one hint (three in all) and none of them clears the
    // cache.
    SvSet deselected;
    deselected.Add(kSv);
    doc->OnSvsConfirmed(doc->Engine().Available(), deselected);
    EXPECT_TRUE(doc->Engine().Deselected().Contains(kSv));
    EXPECT_TRUE(EpochSampleKept());
    EXPECT_EQ(view.hints, std::vector<int>(3, kHintPredictionChanged));
}

TEST_F(CommandTest, DopTypeAndModeKeepVdopOutOf2D)
{
    // Selecting VDOP disables the 2D command, and the 2D command that follows is ignored, so the
    // mode stays 3D.
    doc->OnCommand(kIdOptionsVdop);
    EXPECT_EQ(doc->Engine().DopType(), kDopVdop);
    EXPECT_EQ(doc->StateOf(kIdOptions2D), (CommandState{false, false, false}));
    doc->OnCommand(kIdOptions2D);
    EXPECT_EQ(doc->Engine().DopMode3D(), 1);

    // The hints come from VDOP, HDOP and 2D. The VDOP command given in 2D mode is ignored, and
    // repeating HDOP sends nothing.
    doc->OnCommand(kIdOptionsHdop);
    doc->OnCommand(kIdOptions2D);
    EXPECT_EQ(doc->Engine().DopMode3D(), 0);
    EXPECT_EQ(doc->StateOf(kIdOptionsVdop), (CommandState{false, false, false}));
    EXPECT_EQ(doc->StateOf(kIdOptions2D), (CommandState{true, false, true}));
    EXPECT_EQ(doc->StateOf(kIdOptionsHdop), (CommandState{true, false, true}));
    doc->OnCommand(kIdOptionsVdop);
    EXPECT_EQ(doc->Engine().DopType(), kDopHdop);
    doc->OnCommand(kIdOptionsHdop); // already selected
    EXPECT_EQ(view.hints, std::vector<int>(3, kHintDopChanged));
    EXPECT_TRUE(EpochSampleKept());
}

TEST_F(CommandTest, DefaultsRestoreWhatWasSaved)
{
    // 12.5 degrees is stored as 125 tenths.
    doc->OnElevMinConfirmed(12.5);
    doc->OnCommand(kIdOptionsTdop);
    doc->OnCommand(kIdOptionsSaveAsDefaults);
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kEvMin.key, 0), 125);
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kDopType.key, 0), kDopTdop);

    doc->OnElevMinConfirmed(30);
    doc->OnCommand(kIdOptionsGdop);
    view.hints.clear();
    // Loading defaults sends one hint, although both the mask and the DOP type change.
    doc->OnCommand(kIdOptionsLoadDefaults);
    EXPECT_EQ(doc->Engine().ElevMinTenths(), 125);
    EXPECT_EQ(doc->Engine().DopType(), kDopTdop);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    EXPECT_TRUE(EpochSampleKept());
}

// With no defaults saved, LoadDefaults falls back to built-in values: no curtain, a mask of 50
// tenths, 3D, DOP type 0 and no satellite deselected.
TEST_F(DocumentTest, LoadDefaultsOnAFreshProfileGivesTheBuiltInOptions)
{
    CZeltDoc& doc = MakeDocument();
    SetUseCurtain(doc, true);
    SetMaskTenths(doc, 300);
    doc.OnDopMode2D();
    doc.OnDopType(2);
    SetDeselectedMask(doc, 7);
    doc.LoadDefaults();
    EXPECT_EQ(doc.Engine().UseCurtain(), 0);
    EXPECT_EQ(doc.Engine().ElevMinTenths(), 50);
    EXPECT_EQ(doc.Engine().DopMode3D(), 1);
    EXPECT_EQ(doc.Engine().DopType(), 0);
    EXPECT_EQ(doc.Engine().Deselected().Mask(), 0u);
}
