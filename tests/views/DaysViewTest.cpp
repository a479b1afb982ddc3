#include "../document/MergedNavigation.h"
#include "ViewFixture.h"

#include "almanac/SilentImportProgress.h"
#include "planning/WindowCriteriaProfile.h"
#include "planning/WindowFinder.h"
#include "views/DaysView.h"
#include "views/TimeCursor.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <map>

namespace
{

const std::string kSem2023 = std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";

WindowCriteria Criteria(int days, int minSats, double maxDop, int minMinutes)
{
    WindowCriteria c;
    c.days = days;
    c.minSats = minSats;
    c.maxDop = maxDop;
    c.minMinutes = minMinutes;
    return c;
}

// A sky of `days` days where every minute has `count` satellites and a DOP of `dop`.
DaysSky UniformSky(int days, int count, std::optional<float> dop, const WindowCriteria& c)
{
    DaysSky sky;
    sky.criteria = c;
    sky.criteria.days = days;
    const auto minutes = static_cast<std::size_t>(days) * kMinutesPerDay;
    sky.counts.assign(minutes, static_cast<std::uint8_t>(count));
    sky.dops.assign(minutes, dop);
    return sky;
}

class DaysViewTest : public ViewTest
{
  protected:
    CZeltDoc& RealDocument()
    {
        CZeltDoc& doc = MakeDocument();
        SilentImportProgress progress;
        std::string error;
        EXPECT_TRUE(doc.OnOpenDocument(kSem2023, ImportType::Sem, progress, error)) << error;
        return doc;
    }
};

TEST(DaysSkyClass, AMinuteIsClassedAgainstTheCriteria)
{
    const WindowCriteria c = Criteria(1, 6, 3.0, 45);
    struct Row {
        int count;
        std::optional<float> dop;
        MinuteClass expected;
    };
    for (const Row& row : {
             Row{6, 3.0F, MinuteClass::kQualifies},
             Row{12, 1.2F, MinuteClass::kQualifies},
             Row{6, 3.01F, MinuteClass::kDopTooHigh},
             Row{9, std::nullopt, MinuteClass::kDopTooHigh},
             Row{5, 1.5F, MinuteClass::kNearlyEnough},
             Row{4, std::nullopt, MinuteClass::kNearlyEnough},
             Row{3, 2.0F, MinuteClass::kTooFew},
             Row{0, std::nullopt, MinuteClass::kTooFew},
         }) {
        EXPECT_EQ(UniformSky(1, row.count, row.dop, c).ClassOf(0, 17), row.expected) << row.count;
    }
}

// A minimum per system counts its shortfall like the total's: the worse of the two decides.
TEST(DaysSkyClass, AMinimumPerSystemIsClassedLikeTheTotal)
{
    WindowCriteria c = Criteria(1, 6, 3.0, 45);
    c.minPerSystem[static_cast<std::size_t>(GnssSystem::Galileo)] = 4;
    struct Row {
        int count;
        std::uint8_t systemsShort;
        MinuteClass expected;
    };
    for (const Row& row : {
             Row{12, 0, MinuteClass::kQualifies},
             Row{12, 1, MinuteClass::kNearlyEnough},
             Row{12, 2, MinuteClass::kNearlyEnough},
             Row{12, 3, MinuteClass::kTooFew},
             Row{5, 0, MinuteClass::kNearlyEnough},
             Row{3, 1, MinuteClass::kTooFew},
         }) {
        DaysSky sky = UniformSky(1, row.count, 2.0F, c);
        sky.systemsShort.assign(kMinutesPerDay, row.systemsShort);
        EXPECT_EQ(sky.ClassOf(0, 17), row.expected) << row.count << " " << int{row.systemsShort};
    }
}

// The span begins at the local midnight of the epoch's first day, whatever the zone.
TEST_F(DaysViewTest, TheSpanStartsAtTheLocalMidnightOfTheEpochsDay)
{
    CZeltDoc& doc = MakeDocument();
    struct Row {
        int startHour;
        double offsetHours;
        GpsTime expected; // UTC
    };
    for (const Row& row : {
             Row{0, 0, DateTimeToGpsTime(2026, 12, 12, 0, 0, 0)},
             Row{1, 2, DateTimeToGpsTime(2026, 12, 11, 22, 0, 0)},
             Row{23, -5, DateTimeToGpsTime(2026, 12, 12, 5, 0, 0)},
             Row{23, 9.5, DateTimeToGpsTime(2026, 12, 11, 14, 30, 0)},
         }) {
        doc.OnTimeZoneConfirmed(row.offsetHours * 3600);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2026, 12, 12, row.startHour, 0, 0), 3600);
        EXPECT_DOUBLE_EQ(FirstMidnight(doc.Engine()), row.expected)
            << row.startHour << " " << row.offsetHours;
    }
}

// The minute grid and the finder's windows come from two paths; over a real almanac they agree:
// every minute of a window qualifies, and every long enough run of qualifying minutes is a window.
TEST_F(DaysViewTest, TheMinutesAndTheWindowsAgree)
{
    CZeltDoc& doc = RealDocument();
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 10, 29, 6, 0, 0), 3600);
    const WindowCriteria c = Criteria(2, 8, 2.2, 20);
    const DaysSky sky = ComputeDaysSky(doc, c);
    ASSERT_EQ(sky.counts.size(), 2U * kMinutesPerDay);
    // On minute steps the windows come from the minutes' own skies: the finder's, to the last field.
    const auto found = FindObservationWindows(doc, c, sky.firstMidnight);
    ASSERT_EQ(sky.windows.size(), found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(sky.windows[i].start, found[i].start);
        EXPECT_EQ(sky.windows[i].end, found[i].end);
        EXPECT_EQ(sky.windows[i].minSats, found[i].minSats);
        EXPECT_EQ(sky.windows[i].maxDop, found[i].maxDop);
        EXPECT_NEAR(sky.windows[i].meanDop, found[i].meanDop, 1e-9);
        EXPECT_TRUE(sky.windows[i].usableThroughout == found[i].usableThroughout);
    }
    // On another step the finder's scan gives them.
    WindowCriteria halfMinutes = c;
    halfMinutes.stepSeconds = 30;
    const auto halfFound = FindObservationWindows(doc, halfMinutes, sky.firstMidnight);
    const DaysSky halfSky = ComputeDaysSky(doc, halfMinutes);
    ASSERT_EQ(halfSky.windows.size(), halfFound.size());
    for (std::size_t i = 0; i < halfFound.size(); ++i)
        EXPECT_EQ(halfSky.windows[i].end, halfFound[i].end);

    std::vector<std::pair<long, long>> runs; // qualifying minutes, first and last
    for (long i = 0; i < 2L * kMinutesPerDay; ++i) {
        const bool good = sky.ClassOf(static_cast<int>(i / kMinutesPerDay),
                                      static_cast<int>(i % kMinutesPerDay)) == MinuteClass::kQualifies;
        if (good && (runs.empty() || runs.back().second != i - 1))
            runs.emplace_back(i, i);
        else if (good)
            runs.back().second = i;
    }
    std::vector<std::pair<long, long>> longRuns;
    for (const auto& run : runs) {
        if (run.second - run.first >= c.minMinutes)
            longRuns.push_back(run);
    }
    ASSERT_GE(longRuns.size(), 2U) << "criteria that give several windows";
    // The finder's span ends with the instant after the last minute; runs touching it may differ.
    ASSERT_EQ(sky.windows.size(), longRuns.size());
    for (std::size_t i = 0; i < longRuns.size(); ++i) {
        EXPECT_DOUBLE_EQ(sky.windows[i].start, sky.firstMidnight + longRuns[i].first * 60.0);
        if (longRuns[i].second < 2L * kMinutesPerDay - 1) {
            EXPECT_DOUBLE_EQ(sky.windows[i].end, sky.firstMidnight + longRuns[i].second * 60.0);
        }
    }
}

// Each row is painted in runs of one class: as many rectangles as runs, edge to edge.
TEST_F(DaysViewTest, RowsArePaintedInRunsOfTheirClass)
{
    CZeltDoc& doc = MakeDocument();
    const WindowCriteria c = Criteria(2, 6, 3.0, 30);
    DaysSky sky = UniformSky(2, 7, 2.0F, c);
    sky.firstMidnight = FirstMidnight(doc.Engine());
    // Day 1: 06:00-06:59 too few, 07:00-07:29 DOP too high, the rest qualifies.
    for (int minute = 360; minute < 420; ++minute)
        sky.counts[kMinutesPerDay + minute] = 2;
    for (int minute = 420; minute < 450; ++minute)
        sky.dops[kMinutesPerDay + minute] = 4.0F;

    RecordingCanvas canvas;
    DrawDays(doc, sky, canvas, kViewRect);
    const DaysLayout layout = LayoutDays(CanvasMetrics(), kViewRect, 2);
    std::map<int, std::vector<CanvasCall>> rows; // by top
    for (const CanvasCall& call : canvas.CallsOf(CallKind::kFillRect)) {
        if (call.rect.left >= layout.plot.left && call.rect.bottom <= layout.plot.bottom &&
            call.rect.top >= layout.plot.top)
            rows[call.rect.top].push_back(call);
    }
    const auto green = MinuteClassColor(MinuteClass::kQualifies);
    ASSERT_EQ(rows[layout.RowTop(0)].size(), 1U);
    EXPECT_EQ(rows[layout.RowTop(0)][0].brush.color, green);
    EXPECT_EQ(rows[layout.RowTop(0)][0].rect.right, layout.plot.right);

    const std::vector<CanvasCall>& day1 = rows[layout.RowTop(1)];
    ASSERT_EQ(day1.size(), 4U);
    const std::pair<int, Color> expected[] = {
        {0, green},
        {360, MinuteClassColor(MinuteClass::kTooFew)},
        {420, MinuteClassColor(MinuteClass::kDopTooHigh)},
        {450, green},
    };
    for (std::size_t i = 0; i < day1.size(); ++i) {
        EXPECT_EQ(day1[i].rect.left, layout.MinuteX(expected[i].first)) << i;
        EXPECT_EQ(day1[i].brush.color, expected[i].second) << i;
        const int right = i + 1 < day1.size() ? layout.MinuteX(expected[i + 1].first) : layout.plot.right;
        EXPECT_EQ(day1[i].rect.right, right) << i;
        EXPECT_EQ(day1[i].rect.bottom, layout.RowBottom(1));
    }
}

// A window across midnight is outlined on both days, each part cut at the day's edge.
TEST_F(DaysViewTest, AWindowAcrossMidnightIsOutlinedOnBothDays)
{
    CZeltDoc& doc = MakeDocument();
    DaysSky sky = UniformSky(2, 7, 2.0F, Criteria(2, 6, 3.0, 30));
    sky.firstMidnight = FirstMidnight(doc.Engine());
    ObservationWindow w;
    w.start = sky.MinuteTime(0, 22 * 60);
    w.end = sky.MinuteTime(1, 2 * 60);
    sky.windows = {w};

    RecordingCanvas canvas;
    DrawDays(doc, sky, canvas, kViewRect);
    const DaysLayout layout = LayoutDays(CanvasMetrics(), kViewRect, 2);
    const int outlineWidth = RecordingCanvas::kBoldCell.cy / 8;
    const auto hasSegment = [&](Point from, Point to) {
        for (const Segment& s : canvas.Lines()) {
            if (s.from == from && s.to == to && s.pen.width == outlineWidth)
                return true;
        }
        return false;
    };
    // Day 0 from 22:00 to midnight, day 1 from midnight to 02:00: their top edges.
    EXPECT_TRUE(
        hasSegment({layout.MinuteX(22 * 60), layout.RowTop(0)}, {layout.plot.right, layout.RowTop(0)}));
    EXPECT_TRUE(hasSegment({layout.plot.left, layout.RowTop(1)}, {layout.MinuteX(2 * 60), layout.RowTop(1)}));
}

TEST_F(DaysViewTest, AClickGivesTheMinuteUnderItAndSetsTheEpochThroughTheTable)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnTimeZoneConfirmed(3600);
    WriteWindowCriteria(profile, Criteria(5, 6, 3.0, 45), kDopGdop);
    RecordingCanvas canvas;
    const DaysLayout layout = LayoutDays(CanvasMetrics(), kViewRect, 5);
    const GpsTime midnight = FirstMidnight(doc.Engine());

    const Point onDay3 = {layout.MinuteX(9 * 60 + 30) + 1, (layout.RowTop(3) + layout.RowBottom(3)) / 2};
    EXPECT_DOUBLE_EQ(EpochStartAtPointByIndex(kViewDays, doc, canvas, kViewRect, onDay3),
                     midnight + 3 * kSecondsPerDay + (9 * 60 + 30) * 60.0);
    EXPECT_DOUBLE_EQ(DaysTimeAtPoint(doc, canvas, kViewRect, {layout.plot.left, layout.plot.top}), midnight);
    for (const Point outside :
         {Point{layout.plot.left - 1, layout.plot.top}, Point{layout.plot.right, layout.plot.top},
          Point{layout.plot.left, layout.plot.bottom}}) {
        EXPECT_EQ(DaysTimeAtPoint(doc, canvas, kViewRect, outside), kNoTime);
    }
    // The other views' clicks never move the epoch.
    EXPECT_EQ(EpochStartAtPointByIndex(kViewSchedule, doc, canvas, kViewRect, onDay3), kNoTime);
}

// The view draws as many rows as the kept criteria have days, and a legend naming the criteria.
TEST_F(DaysViewTest, TheKeptCriteriaSetTheRowsAndTheLegend)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    doc.OnDopType(kDopPdop);
    WriteWindowCriteria(profile, Criteria(3, 5, 2.5, 40), kDopPdop);
    RecordingCanvas canvas;
    const CanvasState before = canvas.Settings();
    DrawViewByIndex(kViewDays, doc, canvas, kViewRect, -1);
    EXPECT_EQ(canvas.Settings(), before) << "every setting changed is restored";

    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.Texts())
        texts.push_back(call.text);
    const auto shows = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    for (const char* day : {"12/12/2026", "12/13/2026", "12/14/2026"})
        EXPECT_TRUE(shows(day)) << day;
    EXPECT_FALSE(shows("12/15/2026"));
    EXPECT_TRUE(shows("5+ SVs, PDOP at most 2.5"));
    EXPECT_TRUE(shows("3-4 SVs"));
    EXPECT_TRUE(shows("fewer than 3 SVs"));
    EXPECT_TRUE(shows("window of 40 min or more"));

    // A minimum per system is named, and the short classes count from whichever minimum is missed.
    WindowCriteria perSystem = Criteria(3, 5, 2.5, 40);
    perSystem.minPerSystem[static_cast<std::size_t>(GnssSystem::Gps)] = 4;
    WriteWindowCriteria(profile, perSystem, kDopPdop);
    RecordingCanvas minima;
    DrawViewByIndex(kViewDays, doc, minima, kViewRect, -1);
    for (const char* text :
         {"5+ SVs (G 4+), PDOP at most 2.5", "1-2 SVs short", "more than 2 SVs short",
          "Windows of at least 40 min with at least 5 SVs (G 4+) and PDOP at most 2.5 are outlined"})
        EXPECT_NE(minima.FindText(text), nullptr) << text;
    EXPECT_EQ(minima.FindText("3-4 SVs"), nullptr);
}

// On a one-day navigation file the minutes whose satellites are carried past their records are
// hatched, and the legend says what the hatching means; an almanac serves every minute.
TEST_F(DaysViewTest, MinutesBeyondTheOrbitDataAreHatched)
{
    CZeltDoc& doc = MakeDocument();
    ImportMergedNavigation(doc);
    doc.OnTimeZoneConfirmed(0);
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 6, 0, 0), 3600);
    WriteWindowCriteria(profile, Criteria(3, 6, 3, 30), kDopGdop);
    const DaysSky& sky = DaysSkyOf(doc);
    // The records run from 2022-12-31 23:30 to about 2023-01-02 00:00 and hold two hours more.
    for (int minute = 120; minute < 22 * 60; ++minute)
        ASSERT_FALSE(sky.BeyondData(0, minute)) << minute;
    for (int minute = 0; minute < kMinutesPerDay; ++minute)
        ASSERT_TRUE(sky.BeyondData(2, minute)) << minute;
    RecordingCanvas canvas;
    DrawViewByIndex(kViewDays, doc, canvas, kViewRect, -1);
    EXPECT_NE(canvas.FindText("beyond the orbit data"), nullptr);

    // The store still holds the other systems' records: GPS alone, from its almanac.
    CZeltDoc& almanac = RealDocument();
    almanac.OnSystemsConfirmed({true, false, false, false, false, false});
    for (int day = 0; day < 3; ++day)
        EXPECT_FALSE(DaysSkyOf(almanac).BeyondData(day, kMinutesPerDay / 2)) << day;
    RecordingCanvas plain;
    DrawViewByIndex(kViewDays, almanac, plain, kViewRect, -1);
    EXPECT_EQ(plain.FindText("beyond the orbit data"), nullptr);
}

} // namespace

namespace
{

// The sky is computed again only when the prediction or the criteria changed: the progress is
// called while it is computed, and never otherwise.
TEST_F(DaysViewTest, TheSkyIsKeptUntilThePredictionOrTheCriteriaChange)
{
    CZeltDoc& doc = RealDocument();
    doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 10, 29, 6, 0, 0), 3600);
    WriteWindowCriteria(doc.GetProfile(), Criteria(2, 8, 2.2, 20), kDopGdop);
    int computed = 0;
    const auto sky = [&] {
        bool called = false;
        const DaysSky& s = DaysSkyOf(doc, [&](double) { called = true; });
        computed += called ? 1 : 0;
        return s.counts;
    };
    const std::vector<std::uint8_t> first = sky();
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(sky(), first);
    doc.OnCurrentTimeConfirmed(DateTimeToGpsTime(2023, 10, 29, 6, 30, 0));
    EXPECT_EQ(sky(), first);
    EXPECT_EQ(computed, 1) << "the current time is no part of the sky";

    doc.OnElevMinConfirmed(25);
    EXPECT_NE(sky(), first);
    EXPECT_EQ(computed, 2);
    WriteWindowCriteria(doc.GetProfile(), Criteria(1, 8, 2.2, 20), kDopGdop);
    EXPECT_EQ(sky().size(), static_cast<std::size_t>(kMinutesPerDay));
    EXPECT_EQ(computed, 3);

    // Another document in the same state has a sky of its own.
    CZeltDoc& other = RealDocument();
    other.OnEpochConfirmed(DateTimeToGpsTime(2023, 10, 29, 6, 0, 0), 3600);
    bool called = false;
    DaysSkyOf(other, [&](double) { called = true; });
    EXPECT_TRUE(called);
}

} // namespace
