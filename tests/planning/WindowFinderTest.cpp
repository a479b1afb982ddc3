/*
 * Checks the observation-window finder against a reconstruction built from the prediction engine
 * itself. For each parameterised site, EngineInstants replays the scan's steps through a second
 * engine loaded with the same inputs, recording the usable satellites and the DOP at each instant.
 * BruteForceWindows then groups the qualifying instants into maximal runs, and the test compares
 * those runs with FindObservationWindows window by window. Outage notices are imported between a
 * first, baseline scan and the compared one, so the notices can be shown to change the result.
 * Further tests cover the minimum-length filter, a scan stopped part way through Advance, an empty
 * almanac, criteria clamped into range, and ApplicableCriteria.
 */
#include "../document/DocumentFixture.h"
#include "base/AngleUnits.h"

#include "almanac/SilentImportProgress.h"
#include "engine/DopResult.h"
#include "planning/WindowFinder.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace
{

// Test data paths are built from the ZELT_TEST_DATA macro.
const std::string kSem2023 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";
// 2023-10-29 00:00 UTC, the almanac's own week.
const GpsTime kDay2023 = DateTimeToGpsTime(2023, 10, 29, 0, 0, 0);
// Every system's broadcast records of 2023-01-01, about 130 satellites.
const std::string kMergedNavigation =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
const GpsTime kNewYear2023 = DateTimeToGpsTime(2023, 1, 1, 0, 0, 0);
const std::string kNanus = std::string(ZELT_TEST_DATA) + "/notices/gps/";
const std::string kTiles = std::string(ZELT_TEST_DATA) + "/dem/";
const GpsTime kMarch2022 = DateTimeToGpsTime(2022, 3, 17, 7, 0, 0);
// The mean DOP is a sum over up to a day of instants in another order than the oracle's.
constexpr double kMeanDopTolerance = 1e-9;

// One scanned instant as the engine's own samples give it.
struct OracleInstant {
    // Satellites that are available, not deselected and visible at this instant's sample.
    SvSet usable;
    // Empty when the engine gives no DOP at the instant; such an instant never qualifies.
    std::optional<double> dop;
};

// The engine's per-instant results at every step of the span: a second engine whose epochs of 120
// samples are laid end to end on the scan's steps, read through its sample cache and DopAt.
std::vector<OracleInstant> EngineInstants(const CZeltDoc& doc, GpsTime start, const WindowCriteria& c)
{
    const PredictionEngine& source = doc.Engine();
    FakeUi ui;
    // The SetEpoch calls below go to this separate engine, not to the document's own engine, which
    // the finder under test reads.
    PredictionEngine engine(ui);
    engine.LoadPredictionInputs(source);
    // An epoch of kEpochSampleCount samples spans one interval fewer, so each epoch covers
    // intervals × step seconds.
    const int intervals = kEpochSampleCount - 1;
    const double duration = intervals * c.stepSeconds;

    // The loop runs to last inclusive, so the span's end instant is also evaluated. For example, 2
    // days at 60 s gives last = 2880, which is 2881 instants.
    const long last = static_cast<long>(c.days * kSecondsPerDay) / c.stepSeconds;
    std::vector<OracleInstant> instants;
    for (long i = 0; i <= last; ++i) {
        // k wraps before reaching intervals, so each epoch's final sample is never read; the next
        // epoch starts on that same instant, and each instant is evaluated once.
        const int k = static_cast<int>(i % intervals);
        if (k == 0) {
            const GpsTime first = start + i * c.stepSeconds;
            engine.SetEpoch(first, duration, first);
            // Both sides must evaluate the same instants: 120 steps of whole seconds give back the step.
            EXPECT_EQ(engine.TimeStep(), c.stepSeconds);
        }
        OracleInstant instant;
        // The loop walks the set with First and Next, which advances sv in place; it stops when sv
        // goes negative.
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            if (!engine.Deselected().Contains(sv) && engine.IsVisibleAtSample(sv, k))
                instant.usable.Add(sv);
        }
        instant.dop = engine.DopAt(k);
        instants.push_back(instant);
    }
    return instants;
}

// The maximal runs of qualifying instants, kept when long enough.
std::vector<ObservationWindow> BruteForceWindows(const std::vector<OracleInstant>& instants, GpsTime start,
                                                 const WindowCriteria& c)
{
    std::vector<ObservationWindow> windows;
    // Counts the usable satellites of each system through CatalogueSystem, and fails as soon as
    // any system is below its entry in minPerSystem.
    const auto systemsMet = [&](const SvSet& usable) {
        std::array<int, kGnssSystemCount> counts{};
        for (int sv = usable.First(); sv >= 0; usable.Next(sv))
            ++counts[static_cast<std::size_t>(CatalogueSystem(sv))];
        for (std::size_t s = 0; s < counts.size(); ++s) {
            if (counts[s] < c.minPerSystem[s])
                return false;
        }
        return true;
    };
    const auto qualifies = [&](const OracleInstant& s) {
        // The DOP is dereferenced only after the check that it is present, which the && order
        // guarantees.
        return s.usable.Count() >= c.minSats && systemsMet(s.usable) && s.dop && *s.dop > 0 &&
               *s.dop <= c.maxDop;
    };
    // i moves either past one non-qualifying instant or, after a run, to j, the first instant that
    // does not qualify.
    for (std::size_t i = 0; i < instants.size();) {
        if (!qualifies(instants[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        ObservationWindow w;
        w.minSats = std::numeric_limits<int>::max(); // every system counts: more than 32
        // The mask starts with every bit set, so ANDing each instant's mask keeps only the
        // satellites usable at every instant of the run.
        w.usableThroughout.SetMask(~0u);
        double sum = 0;
        for (; j < instants.size() && qualifies(instants[j]); ++j) {
            w.minSats = std::min(w.minSats, instants[j].usable.Count());
            w.maxDop = std::max(w.maxDop, *instants[j].dop);
            sum += *instants[j].dop;
            w.usableThroughout.SetMask(w.usableThroughout.Mask() & instants[j].usable.Mask());
        }
        w.start = start + static_cast<double>(i) * c.stepSeconds;
        // end is the last qualifying instant (j - 1), not the first one that fails; a run of one
        // instant starts and ends at the same time.
        w.end = start + static_cast<double>(j - 1) * c.stepSeconds;
        w.meanDop = sum / static_cast<double>(j - i);
        // With minMinutes at 0, every run is kept, a single instant included.
        if (w.DurationS() >= c.minMinutes * 60.0)
            windows.push_back(w);
        i = j;
    }
    return windows;
}

// One site and set of criteria for the parameterised test; the fields after shape have defaults,
// so most rows stop at shape.
struct FinderCase {
    const char* name;
    double latitudeDeg;
    double longitudeDeg;
    bool curtain;
    // A satellite bit mask passed to SetDeselectedMask.
    std::uint32_t deselected;
    int maskTenths;
    int dopType;
    WindowCriteria criteria;
    // What the row is there to show.
    enum Shape { kSeveral, kWholeSpan, kNone } shape;
    // The orbit file and the scan's start.
    const std::string* file = &kSem2023;
    ImportType type = ImportType::Sem;
    GpsTime start = kDay2023 + 7 * 3600;
    // Outage notices imported after the orbits.
    std::vector<std::string> notices{};
    // Elevation tiles whose ground hides satellites.
    TerrainChoice terrain{};
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const FinderCase& c)
{
    return os << c.name;
}

class WindowFinderTest : public DocumentTest, public ::testing::WithParamInterface<FinderCase>
{
  protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    CZeltDoc& DocumentWithAlmanac(const std::string& file = kSem2023, ImportType type = ImportType::Sem)
    {
        CZeltDoc& doc = MakeDocument();
        SilentImportProgress progress;
        std::string error;
        EXPECT_TRUE(doc.OnOpenDocument(file, type, progress, error)) << error;
        return doc;
    }

    // A wall east and a block of low sky north, on a 15 degree lower limit.
    static CObstructionArray TestCurtain()
    {
        // Each obstruction is a four-corner outline.
        CObstructionArray curtain;
        curtain.elevLowTenths = 150;
        curtain.obstructions.push_back(CObstruction{{{600, 0}, {1200, 0}, {1200, 500}, {600, 500}}});
        curtain.obstructions.push_back(CObstruction{{{3300, 0}, {3900, 0}, {3900, 300}, {3300, 300}}});
        return curtain;
    }
};

TEST_P(WindowFinderTest, AgreesWithTheEngineAtEveryStep)
{
    const FinderCase& c = GetParam();
    CZeltDoc& doc = DocumentWithAlmanac(*c.file, c.type);
    // The site is copied, given the row's coordinates converted from degrees to radians, and then
    // confirmed.
    SiteRecord site = doc.Site();
    site.latitude = c.latitudeDeg * kRadiansPerDegree;
    site.longitude = c.longitudeDeg * kRadiansPerDegree;
    if (c.curtain)
        site.curtain = TestCurtain();
    doc.OnSiteConfirmed(site);
    SetUseCurtain(doc, c.curtain);
    // Terrain is loaded only for rows that list tiles, and those rows are skipped when GDAL is
    // absent.
    if (!c.terrain.tiles.empty()) {
#ifndef ZELT_HAVE_GDAL
        GTEST_SKIP() << "the tiles are read through GDAL, which this build does without";
#endif
        std::string error;
        ASSERT_EQ(doc.OnTerrainConfirmed(c.terrain, error), CZeltDoc::TerrainFailure::kNone) << error;
    }
    SetDeselectedMask(doc, c.deselected);
    SetMaskTenths(doc, c.maskTenths);
    // The DOP type is set on the document before either scan, so the baseline scan and the
    // compared scan use the same type.
    doc.OnDopType(c.dopType);
    // The notices must change what the scan finds.
    const auto meanDops = [](const std::vector<ObservationWindow>& windows) {
        std::vector<double> dops;
        for (const ObservationWindow& w : windows)
            dops.push_back(w.meanDop);
        return dops;
    };
    // Baseline scan before any notice is imported; it is compared only for rows that have notices.
    const std::vector<double> withoutNotices = meanDops(FindObservationWindows(doc, c.criteria, c.start));
    for (const std::string& notice : c.notices) {
        SilentImportProgress progress;
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(notice, ImportType::Nanu, progress, error)) << error;
    }
    const GpsTime start = c.start;

    // The reconstruction is built after the notices, from the same document the finder scans.
    const auto expected = BruteForceWindows(EngineInstants(doc, start, c.criteria), start, c.criteria);
    const std::vector<ObservationWindow> found = FindObservationWindows(doc, c.criteria, start);

    // ASSERT stops the test on a size mismatch, before the loop indexes both vectors.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        const ObservationWindow& f = found[i];
        const ObservationWindow& e = expected[i];
        EXPECT_EQ(f.start, e.start);
        EXPECT_EQ(f.end, e.end);
        EXPECT_EQ(f.minSats, e.minSats);
        EXPECT_EQ(f.maxDop, e.maxDop);
        // Only the mean DOP is compared with a tolerance, because its sum is taken in a different
        // order.
        EXPECT_NEAR(f.meanDop, e.meanDop, kMeanDopTolerance);
        EXPECT_EQ(f.usableThroughout.Mask(), e.usableThroughout.Mask());
        // Independently of the reconstruction, each window must meet the criteria, contain no
        // deselected satellite, and keep out every satellite whose outage overlaps it.
        EXPECT_GE(f.minSats, c.criteria.minSats);
        EXPECT_LE(f.maxDop, c.criteria.maxDop);
        EXPECT_GE(f.DurationS(), c.criteria.minMinutes * 60.0);
        EXPECT_EQ(f.usableThroughout.Mask() & doc.Engine().Deselected().Mask(), 0u);
        for (int sv = f.usableThroughout.First(); sv >= 0; f.usableThroughout.Next(sv)) {
            // An outage may end exactly at the window's start but may not start exactly at its
            // end.
            for (const Outage& outage : doc.Engine().Outages().Of(sv))
                EXPECT_TRUE(outage.stop <= f.start || outage.start > f.end) << "satellite " << sv;
        }
    }

    if (!c.notices.empty()) {
        // Without this check, a notice that changed nothing would pass the comparison above
        // unnoticed.
        EXPECT_NE(meanDops(found), withoutNotices);
    }

    const GpsTime spanEnd = start + c.criteria.days * kSecondsPerDay;
    switch (c.shape) {
    case FinderCase::kSeveral:
        EXPECT_GE(found.size(), 3u);
        break;
    // The whole span gives exactly one window, from the start to start plus days.
    case FinderCase::kWholeSpan:
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().start, start);
        EXPECT_EQ(found.front().end, spanEnd);
        break;
    case FinderCase::kNone:
        EXPECT_TRUE(found.empty());
        break;
    }
}

// Each row's criteria are positional: days, minSats, maxDop, minMinutes, stepSeconds and optional
// per-system minima. MidLatitudePdop, for example, asks for 2 days, at least 9 satellites, a DOP
// of at most 2.2, windows of at least 30 minutes and 60 s steps. Test names come from each row's
// name, so the names must be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Sites, WindowFinderTest,
                         ::testing::Values(FinderCase{"MidLatitudePdop",
                                                      47.268405889,
                                                      -1.490905,
                                                      false,
                                                      0,
                                                      100,
                                                      kDopPdop,
                                                      {2, 9, 2.2, 30, 60},
                                                      FinderCase::kSeveral},
                                           FinderCase{"SouthernCurtainDeselected",
                                                      -33.9,
                                                      18.4,
                                                      true,
                                                      (1u << 4) | (1u << 20),
                                                      50,
                                                      kDopGdop,
                                                      {1, 7, 3.0, 20, 30},
                                                      FinderCase::kSeveral},
                                           FinderCase{"HighNorthHdopLongStep",
                                                      69.6,
                                                      18.9,
                                                      false,
                                                      0,
                                                      150,
                                                      kDopHdop,
                                                      {3, 6, 2.0, 60, 600},
                                                      FinderCase::kSeveral},
                                           FinderCase{"LenientCoversTheSpan",
                                                      47.268405889,
                                                      -1.490905,
                                                      false,
                                                      0,
                                                      50,
                                                      kDopGdop,
                                                      {2, 4, 20.0, 0, 120},
                                                      FinderCase::kWholeSpan},
                                           FinderCase{"TooManySatellites",
                                                      -33.9,
                                                      18.4,
                                                      false,
                                                      0,
                                                      50,
                                                      kDopGdop,
                                                      {1, 16, 99.0, 0, 60},
                                                      FinderCase::kNone},
                                           // The file's day and the day after it, where every
                                           // record is carried beyond its span.
                                           FinderCase{"EverySystemBroadcast",
                                                      47.268405889,
                                                      -1.490905,
                                                      false,
                                                      0,
                                                      100,
                                                      kDopPdop,
                                                      {2, 32, 0.85, 20, 60},
                                                      FinderCase::kSeveral,
                                                      &kMergedNavigation,
                                                      ImportType::Rinex,
                                                      kNewYear2023},
                                           // Plenty in all, but Galileo and BeiDou each at least 9.
                                           FinderCase{"MinimaPerSystem",
                                                      1.3,
                                                      103.8,
                                                      false,
                                                      0,
                                                      100,
                                                      kDopPdop,
                                                      {1, 20, 3.0, 15, 60, {0, 0, 9, 9, 0, 0}},
                                                      FinderCase::kSeveral,
                                                      &kMergedNavigation,
                                                      ImportType::Rinex,
                                                      kNewYear2023},
                                           // PRN 30 out of service from 14:34 to 19:20 on the
                                           // day scanned, by its forecast and then its summary.
                                           FinderCase{"AnnouncedOutage",
                                                      47.268405889,
                                                      -1.490905,
                                                      false,
                                                      0,
                                                      100,
                                                      kDopPdop,
                                                      {1, 6, 3.0, 20, 60},
                                                      FinderCase::kSeveral,
                                                      &kSem2023,
                                                      ImportType::Sem,
                                                      kMarch2022,
                                                      {kNanus + "2022009.nnu", kNanus + "2022012.nnu"}},
                                           // In a valley under Mount Washington, with the curtain.
                                           FinderCase{"MountainsAndCurtain",
                                                      44.2573,
                                                      -71.2530,
                                                      true,
                                                      0,
                                                      50,
                                                      kDopPdop,
                                                      {1, 5, 6.0, 20, 60},
                                                      FinderCase::kSeveral,
                                                      &kSem2023,
                                                      ImportType::Sem,
                                                      kDay2023 + 7 * 3600,
                                                      {},
                                                      {{kTiles + "N44W072.hgt.zip"}, {2, 30000}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every window at or over the minimum length is kept, every shorter one dropped, also at the span's end.
TEST_F(WindowFinderTest, KeepsOnlyWindowsOfTheMinimumLength)
{
    CZeltDoc& doc = DocumentWithAlmanac();
    SetMaskTenths(doc, 100);
    doc.OnDopType(kDopPdop);
    const GpsTime start = kDay2023;
    // Scans one day from midnight with no minimum length, so every qualifying run is reported.
    WindowCriteria all{1, 9, 2.2, 0, 60};
    const auto every = FindObservationWindows(doc, all, start);
    ASSERT_GE(every.size(), 4u);
    double shortest = every.front().DurationS();
    for (const auto& w : every)
        shortest = std::min(shortest, w.DurationS());

    WindowCriteria longer = all;
    // The new minimum exceeds the shortest window. For example, a shortest window of 1740 s gives
    // 29 + 1 = 30 minutes, or 1800 s, so at least that window is dropped, which is why kept must
    // be smaller.
    longer.minMinutes = static_cast<int>(shortest / 60) + 1;
    const auto kept = FindObservationWindows(doc, longer, start);
    std::size_t expected = 0;
    // Only the length rule changed, so the kept count must equal the number of first-scan windows
    // that reach the new minimum.
    for (const auto& w : every)
        expected += w.DurationS() >= longer.minMinutes * 60.0 ? 1 : 0;
    EXPECT_EQ(kept.size(), expected);
    EXPECT_LT(kept.size(), every.size());
}

// A scan stopped after two slices, as the dialog's Cancel stops it, keeps the windows that closed
// before the stop; one still open there has no known end.
TEST_F(WindowFinderTest, AStoppedScanKeepsTheWindowsClosedBeforeTheStop)
{
    constexpr int kSlice = 1440;
    CZeltDoc& doc = DocumentWithAlmanac();
    SetMaskTenths(doc, 100);
    doc.OnDopType(kDopPdop);
    const WindowCriteria criteria{31, 9, 2.2, 0, 60};
    WindowFinder finder(doc.Engine(), criteria, kDay2023);
    // Advance returns false while the span is unfinished; each call here scans one slice of
    // kSlice.
    ASSERT_FALSE(finder.Advance(kSlice));
    const double first = finder.Progress();
    ASSERT_FALSE(finder.Advance(kSlice));
    const double second = finder.Progress();
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, second);
    EXPECT_LT(second, 0.1);

    // Converts the progress fraction back to a time, as a share of the whole 31-day span after the
    // start.
    const GpsTime stop = kDay2023 + second * criteria.days * kSecondsPerDay;
    const std::vector<ObservationWindow> stopped = finder.Windows();
    ASSERT_FALSE(stopped.empty());
    WindowCriteria scanned = criteria;
    // Two days cover the stretch scanned before the stop, so the complete scan's windows, taken in
    // order, should begin with the stopped scan's.
    scanned.days = 2;
    const auto complete = FindObservationWindows(doc, scanned, kDay2023);
    ASSERT_LE(stopped.size(), complete.size());
    for (std::size_t i = 0; i < stopped.size(); ++i) {
        // Every kept window closed before the stop and matches its counterpart exactly, so
        // stopping drops only the window still open.
        EXPECT_LT(stopped[i].end, stop);
        EXPECT_EQ(stopped[i].start, complete[i].start);
        EXPECT_EQ(stopped[i].end, complete[i].end);
    }
}

TEST_F(WindowFinderTest, ANoAlmanacSkyHasNoWindowAndAFullScanEndsAtOne)
{
    CZeltDoc& doc = MakeDocument();
    std::string error;
    // A committed empty almanac set leaves no satellite to see.
    ASSERT_TRUE(doc.CommitAlmanacSet(GpsAlmanacSet{}, error)) << error;
    // Even these lenient criteria find nothing with no satellites. The loop runs until Advance
    // reports that the span is done.
    WindowFinder finder(doc.Engine(), WindowCriteria{1, 1, 99, 0, 600}, kDay2023);
    while (!finder.Advance(100)) {
    }
    EXPECT_TRUE(finder.Windows().empty());
    // A finished scan reports progress of exactly 1.0.
    EXPECT_EQ(finder.Progress(), 1.0);
}

// A step of 0 or a span of thousands of days would hang or overflow: the finder keeps to the ranges.
TEST_F(WindowFinderTest, BringsCriteriaIntoTheirRanges)
{
    CZeltDoc& doc = MakeDocument();
    // Each field is out of range and comes back clamped: days 1000 to 31, minSats 0 to 1, maxDop
    // -1 to 0.1, minMinutes -5 to 0, and a step of 0 to 10.
    const WindowFinder finder(doc.Engine(), WindowCriteria{1000, 0, -1, -5, 0}, kDay2023);
    EXPECT_EQ(finder.Criteria(), (WindowCriteria{31, 1, 0.1, 0, 10}));
    EXPECT_EQ(finder.End(), kDay2023 + 31 * kSecondsPerDay);
}

} // namespace

namespace
{

// A system that is not shown has no usable satellite: its minimum would let no window through.
TEST(WindowCriteriaTest, AsksNoMinimumOfASystemNotShown)
{
    WindowCriteria c;
    c.minPerSystem = {4, 3, 100, 0, 2, 0};
    // Systems 1 and 4 are not shown, so their minima become 0. The shown systems keep theirs,
    // except that 100 is lowered to kMaxSystemSats.
    const WindowCriteria applied = ApplicableCriteria(c, {true, false, true, true, false, true});
    EXPECT_EQ(applied.minPerSystem, (SystemMinima{4, 0, kMaxSystemSats, 0, 0, 0}));
}

} // namespace
