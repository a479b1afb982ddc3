/*
 * Tests the Schedule view by drawing it onto a RecordingCanvas and reading the recorded lines,
 * texts and fills back as bars, count staircases and labelled rows. The helpers tell a satellite's
 * bar from a count curve by pen colour and height alone: a bar for slot sv lies at the height the
 * layout maps sv + 1 to. The GPS-only tests use the fixed layout of the Schedule view. The
 * multi-system tests lay the sheet out for a paper rectangle and compare pages, row order, spacing
 * and per-system counts with what the prediction engine predicts.
 */
#include "MultiSystemFixture.h"

#include "almanac/SilentImportProgress.h"
#include "document/SatelliteLabel.h"
#include "views/CPlotMapper.h"
#include "views/PlotStyle.h"
#include "views/ScheduleLegend.h"
#include "views/ScheduleRows.h"
#include "views/ScheduleView.h"
#include "views/SystemSchedule.h"
#include "views/TimeCursor.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace
{

constexpr int kThick = 90; // 2 bch / 8
// The pen expected for the overall count staircase; because BarOf drops every red line, no
// staircase segment is taken for a bar.
constexpr Pen kCountPen{PenStyle::kSolid, 45, kRed};

// Collects the non-red segments whose start lies at the height of slot sv + 1, for slot 0 that is
// MapY(1), in the order they were drawn; a bar that changes pen during the epoch yields one
// segment per run.
std::vector<Segment> BarOf(const std::vector<Segment>& lines, const PlotLayout& layout, int sv)
{
    std::vector<Segment> bar;
    for (const Segment& s : lines) {
        if (s.pen.color != kRed && s.from.y == layout.mapper.MapY(sv + 1))
            bar.push_back(s);
    }
    return bar;
}

std::vector<Segment> CountCurve(const std::vector<Segment>& lines)
{
    std::vector<Segment> curve;
    // Matches style, width and colour exactly, so the thin red per-system curves are left out.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(curve),
                 [](const Segment& s) { return s.pen == kCountPen; });
    return curve;
}

// The world y of a logical y on the Schedule scale; -1 when no count maps onto it.
int CountAt(const PlotLayout& layout, int Y)
{
    // Tries counts 0 to 32 and returns the first whose mapped y equals Y exactly, so a y between
    // two counts gives -1.
    for (int n = 0; n <= 32; ++n) {
        if (layout.mapper.MapY(n) == Y)
            return n;
    }
    return -1;
}

} // namespace

// Fixture for the single-view tests; layout is the Schedule view's layout that every helper uses
// to map samples and slots to coordinates.
class ScheduleViewTest : public ViewTest
{
  protected:
    // Draws the plot data alone, then checks that every setting but the position is back at its
    // default and that no SaveState is left open.
    RecordingCanvas Draw(CZeltDoc& doc, CanvasTarget target = CanvasTarget::kScreen)
    {
        RecordingCanvas canvas(target);
        DrawSchedulePlotData(doc, canvas, layout);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        EXPECT_EQ(canvas.OpenStates(), 0);
        return canvas;
    }

    // Expects exactly two count segments at the height of count: the first spans samples 0 to 120
    // and the second ends at 120. For example, count 4 puts both at MapY(4); the second segment's
    // start is not checked.
    void ExpectFlatCount(const RecordingCanvas& canvas, int count)
    {
        const std::vector<Segment> curve = CountCurve(canvas.Lines());
        const int Y = layout.mapper.MapY(count);
        ASSERT_EQ(curve.size(), 2u);
        EXPECT_EQ(curve[0].from, (Point{layout.mapper.MapX(0), Y}));
        EXPECT_EQ(curve[0].to, (Point{layout.mapper.MapX(120), Y}));
        EXPECT_EQ(curve[1].to, (Point{layout.mapper.MapX(120), Y}));
    }

    const PlotLayout layout = LayoutOf(kViewSchedule);
};

TEST_F(ScheduleViewTest, SatelliteVisibleAllEpochIsOneThickBar)
{
    // Slots 0 and 31 cover the first and last of the 32 rows.
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 5, 31}));
    SetMaskTenths(doc, kAllVisibleMask);
    const RecordingCanvas canvas = Draw(doc);
    const std::vector<Segment> lines = canvas.Lines();
    for (const int sv : {0, 1, 5, 31}) {
        const std::vector<Segment> bar = BarOf(lines, layout, sv);
        ASSERT_EQ(bar.size(), 1u) << sv;
        EXPECT_EQ(bar[0].from, (Point{layout.plot.left, layout.mapper.MapY(sv + 1)}));
        EXPECT_EQ(bar[0].to, (Point{layout.plot.right, layout.mapper.MapY(sv + 1)}));
        EXPECT_EQ(bar[0].pen, (Pen{PenStyle::kSolid, kThick, kBlack}));
    }
    // Slot 31's bar at MapY(32) must lie on the plot's top edge.
    EXPECT_EQ(layout.mapper.MapY(32), layout.plot.top);
    ExpectFlatCount(canvas, 4);
}

TEST_F(ScheduleViewTest, DeselectedSatelliteHasNoBarAndIsNotCounted)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    SvSet deselected;
    deselected.Add(1);
    // Confirming the available satellites with slot 1 deselected removes its bar, and the count
    // drops to the two others.
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    SetMaskTenths(doc, kAllVisibleMask);
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_TRUE(BarOf(canvas.Lines(), layout, 1).empty());
    EXPECT_EQ(BarOf(canvas.Lines(), layout, 2).size(), 1u);
    ExpectFlatCount(canvas, 2);
}

TEST_F(ScheduleViewTest, NoSatelliteLeavesARedLineAlongTheBottom)
{
    CZeltDoc& doc = MakeDocumentWith(GpsAlmanacSet{});
    ASSERT_EQ(doc.Engine().Available().Count(), 0);
    const RecordingCanvas canvas = Draw(doc);
    // Without satellites, only the two segments of the flat count at zero are drawn, along the
    // plot's bottom.
    EXPECT_EQ(canvas.Lines().size(), 2u);
    ExpectFlatCount(canvas, 0);
    EXPECT_EQ(layout.mapper.MapY(0), layout.plot.bottom);
}

TEST_F(ScheduleViewTest, UnhealthySatellitesAreGreyAndDarkerOnPaper)
{
    GpsAlmanacSet set = Constellation({0, 1});
    // Health 63 marks slot 1 unhealthy, while slot 0 keeps the constellation's health.
    set.slots[1].health = 63;
    CZeltDoc& doc = MakeDocumentWith(set);
    struct Row {
        int mask;
        CanvasTarget target;
        Pen healthy;
        Pen unhealthy;
    };
    // All-visible rows expect thick bars and none-visible rows width-0 bars; unhealthy bars are
    // light grey on screen and picture but grey on the printer.
    const Row rows[] = {
        {kAllVisibleMask,
         CanvasTarget::kScreen,
         {PenStyle::kSolid, kThick, kBlack},
         {PenStyle::kSolid, kThick, kLightGrey}},
        {kAllVisibleMask,
         CanvasTarget::kPicture,
         {PenStyle::kSolid, kThick, kBlack},
         {PenStyle::kSolid, kThick, kLightGrey}},
        {kAllVisibleMask,
         CanvasTarget::kPrinter,
         {PenStyle::kSolid, kThick, kBlack},
         {PenStyle::kSolid, kThick, kGrey}},
        {kNoneVisibleMask,
         CanvasTarget::kScreen,
         {PenStyle::kSolid, 0, kBlack},
         {PenStyle::kSolid, 0, kLightGrey}},
        {kNoneVisibleMask,
         CanvasTarget::kPrinter,
         {PenStyle::kSolid, 0, kBlack},
         {PenStyle::kSolid, 0, kGrey}},
    };
    // The same document is redrawn for each row, with only the mask and target changing.
    for (const Row& row : rows) {
        SetMaskTenths(doc, row.mask);
        const RecordingCanvas canvas = Draw(doc, row.target);
        const std::vector<Segment> healthy = BarOf(canvas.Lines(), layout, 0);
        const std::vector<Segment> unhealthy = BarOf(canvas.Lines(), layout, 1);
        ASSERT_EQ(healthy.size(), 1u);
        ASSERT_EQ(unhealthy.size(), 1u);
        EXPECT_EQ(healthy[0].pen, row.healthy);
        EXPECT_EQ(unhealthy[0].pen, row.unhealthy) << static_cast<int>(row.target) << " mask " << row.mask;
        // The unhealthy satellite is left out of the count.
        ExpectFlatCount(canvas, row.mask == kAllVisibleMask ? 1 : 0);
    }
}

// The grey bar has its legend above the plot, a sample of the bar and its name, only while a
// satellite with a bar is unhealthy.
TEST_F(ScheduleViewTest, TheLegendNamesTheGreyBarWhileThereIsOne)
{
    constexpr const char* kLegendText = "Unhealthy, not counted";
    struct Row {
        int unhealthySlot; // -1: none
        bool deselect;
        CanvasTarget target;
        Color sample; // of the legend's line; unused without a legend
    };
    // The last row makes slot 1 unhealthy but deselects it, so no drawn bar is unhealthy and no
    // legend is expected.
    const Row rows[] = {
        {-1, false, CanvasTarget::kScreen, kBlack},
        {1, false, CanvasTarget::kScreen, kLightGrey},
        {1, false, CanvasTarget::kPrinter, kGrey},
        {1, true, CanvasTarget::kScreen, kBlack},
    };
    for (const Row& row : rows) {
        GpsAlmanacSet set = Constellation({0, 1});
        if (row.unhealthySlot >= 0)
            set.slots[static_cast<std::size_t>(row.unhealthySlot)].health = 63;
        CZeltDoc& doc = MakeDocumentWith(set);
        if (row.deselect) {
            SvSet deselected;
            deselected.Add(row.unhealthySlot);
            doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
        }
        RecordingCanvas canvas(row.target);
        // Draws the whole view rather than the plot data alone, since the legend stands outside
        // the plot.
        DrawViewByIndex(kViewSchedule, doc, canvas, kViewRect, -1);
        const CanvasCall* legend = canvas.FindText(kLegendText);
        const bool shown = row.unhealthySlot >= 0 && !row.deselect;
        ASSERT_EQ(legend != nullptr, shown) << row.unhealthySlot << " " << row.deselect;
        if (!shown)
            continue;
        // Rebuilds the legend and layout the view would use, to learn where the plot's top ends up
        // once the legend has taken its room.
        const ScheduleLegend sized(canvas, doc.Engine(), ShownGpsSatellites(doc.Engine()), CanvasMetrics());
        const Rect plot = LayoutPlot(kViewRect, CanvasMetrics(), *FindTimeGraph(kViewSchedule),
                                     TimeCursorRoom(canvas), &sized)
                              .plot;
        // The legend's reference point plus one normal text height must stay above the plot.
        EXPECT_LT(legend->points[0].y + RecordingCanvas::kNormalCell.cy, plot.top);
        EXPECT_EQ(legend->state.textColor, kBlack);
        // The sample: a thick bar in the grey of the target, ending left of the name.
        const std::vector<Segment> lines = canvas.Lines();
        // A horizontal thick line in the target's grey, above the plot, ending left of the legend
        // text.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
            return s.pen == Pen{PenStyle::kSolid, kThick, row.sample} && s.from.y == s.to.y &&
                   s.from.y < plot.top && s.to.x < legend->points[0].x;
        })) << static_cast<int>(row.target);
    }
}

// With passes rising and setting during the epoch, the bars and the staircase tell, sample by
// sample, what the engine says.
TEST_F(ScheduleViewTest, BarsAndCountFollowTheVisibilityOfEverySample)
{
    const std::initializer_list<int> slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    CZeltDoc& doc = MakeDocumentWith(Constellation(slots));
    const PredictionEngine& engine = doc.Engine();
    const RecordingCanvas canvas = Draw(doc);
    const std::vector<Segment> lines = canvas.Lines();
    const CPlotMapper& mapper = layout.mapper;

    // counts[k] totals the slots visible at sample k for k from 0 to 120; sample 120 is tallied on
    // its own since no run is checked there.
    std::array<int, 121> counts{};
    int changes = 0;
    for (const int sv : slots) {
        const std::vector<Segment> bar = BarOf(lines, layout, sv);
        ASSERT_FALSE(bar.empty());
        EXPECT_EQ(bar.front().from.x, mapper.MapX(0));
        EXPECT_EQ(bar.back().to.x, mapper.MapX(120));
        // A bar of n runs has n - 1 pen changes, and the total shows that the fixture rises and
        // sets satellites.
        changes += static_cast<int>(bar.size()) - 1;
        std::size_t run = 0;
        for (int k = 0; k < 120; ++k) {
            // run skips each segment that ends at or before sample k's x, so bar[run] is the one
            // covering k; a run ending at MapX(10) serves samples up to 9.
            while (run < bar.size() && bar[run].to.x <= mapper.MapX(k))
                ++run;
            ASSERT_LT(run, bar.size());
            if (run > 0) {
                // Consecutive runs must join with no gap or overlap.
                EXPECT_EQ(bar[run].from, bar[run - 1].to);
            }
            const bool visible = engine.IsVisibleAtSample(sv, k);
            EXPECT_EQ(bar[run].pen.width, visible ? kThick : 0) << "slot " << sv << " sample " << k;
            counts[static_cast<std::size_t>(k)] += visible ? 1 : 0;
        }
        counts[120] += engine.IsVisibleAtSample(sv, 120) ? 1 : 0;
    }
    EXPECT_GT(changes, 4) << "the fixture should rise and set satellites during the epoch";

    // The staircase: each horizontal step at the count of the samples it spans.
    const std::vector<Segment> curve = CountCurve(lines);
    ASSERT_FALSE(curve.empty());
    // Vertical risers are skipped; each horizontal step must equal the count at every sample whose
    // x lies in [from, to).
    for (const Segment& s : curve) {
        if (s.from.y != s.to.y)
            continue;
        const int n = CountAt(layout, s.from.y);
        for (int k = 0; k < 120; ++k) {
            if (mapper.MapX(k) >= s.from.x && mapper.MapX(k) < s.to.x) {
                EXPECT_EQ(counts[static_cast<std::size_t>(k)], n) << "sample " << k;
            }
        }
    }
    // The staircase ends at the right edge at the count of sample 120.
    EXPECT_EQ(CountAt(layout, curve.back().to.y), counts[120]);
    EXPECT_EQ(curve.back().to.x, mapper.MapX(120));
}

// ------------------------------------------------------------------ every system

namespace
{

constexpr int kLabelGap = 90;      // 2 bch / 8
constexpr int kMinimumPitch = 375; // 5/4 of the normal text height of 300

ScheduleLine Heading(GnssSystem system)
{
    // A heading is its system with -1 in place of a catalogue index.
    return {system, -1};
}

ScheduleLine Row(GnssSystem system, int number)
{
    return {system, CatalogueIndex({system, number})};
}

// What a drawn Schedule page shows in its rows: the headings and the satellites' labels, top down,
// and where each stands.
struct DrawnRow {
    std::string text;
    bool heading = false;
    int y = 0;
};

std::vector<DrawnRow> RowsOf(const RecordingCanvas& canvas, const PlotLayout& layout)
{
    std::vector<DrawnRow> rows;
    for (const CanvasCall& text : canvas.Texts()) {
        // Labels are told by right/top alignment kLabelGap left of the plot, headings by navy text
        // kLabelGap right of its left edge; every other text is ignored and drawing order is kept.
        const bool label =
            text.state.align == (kTaRight | kTaTop) && text.points[0].x == layout.plot.left - kLabelGap;
        const bool heading =
            text.state.textColor == kNavy && text.points[0].x == layout.plot.left + kLabelGap;
        if (label || heading)
            rows.push_back({text.text, heading, text.points[0].y});
    }
    return rows;
}

// The count panel's scale, read back from its labels: "0" at the bottom, the top count highest.
CPlotMapper CountScaleOf(const RecordingCanvas& canvas, const PlotLayout& layout)
{
    int top = -1;
    int topY = 0;
    for (const CanvasCall& text : canvas.Texts()) {
        // Count labels are right/baseline aligned in the label column; the highest value and its y
        // fix the top of the scale.
        if (text.state.align != (kTaRight | kTaBaseline) || text.points[0].x != layout.plot.left - kLabelGap)
            continue;
        const int value = std::stoi(text.text);
        if (value > top) {
            top = value;
            topY = text.points[0].y;
        }
    }
    CPlotMapper mapper;
    // Samples 0 to 120 run across and counts run from top down to 0, so MapY(top) gives topY and
    // MapY(0) gives the plot's bottom.
    mapper.SetRects(Rect{layout.plot.left, topY, layout.plot.right, layout.plot.bottom},
                    Rect{0, top, 120, 0});
    return mapper;
}

// The staircases drawn with `pen`, one per curve: a curve starts again at the plot's left edge.
std::vector<std::vector<Segment>> StaircasesOf(const std::vector<Segment>& lines, const Pen& pen, int left)
{
    std::vector<std::vector<Segment>> curves;
    for (const Segment& s : lines) {
        if (s.pen != pen)
            continue;
        // A new curve begins at the first matching segment and again at each one starting at left;
        // two curves that each start there give two vectors.
        if (curves.empty() || s.from.x == left)
            curves.emplace_back();
        curves.back().push_back(s);
    }
    return curves;
}

// The count a staircase shows at each sample but the last: the height of its horizontal step there.
std::array<int, 120> CountsOf(const std::vector<Segment>& curve, const CPlotMapper& scale)
{
    std::array<int, 120> counts{};
    // Samples that no horizontal step covers keep -1.
    counts.fill(-1);
    for (const Segment& s : curve) {
        if (s.from.y != s.to.y)
            continue;
        int n = -1;
        // Scans every count up to the scale's top and keeps the last whose y equals the step's, or
        // -1 when none does.
        for (int c = 0; c <= scale.GetWorldRect().top; ++c) {
            if (scale.MapY(c) == s.from.y)
                n = c;
        }
        for (int k = 0; k < 120; ++k) {
            if (scale.MapX(k) >= s.from.x && scale.MapX(k) < s.to.x)
                counts[static_cast<std::size_t>(k)] = n;
        }
    }
    return counts;
}

} // namespace

TEST(ScheduleRowsTest, PagesRepeatTheHeadingOfASystemTheyStartWithinAndNeverEndOnOne)
{
    using enum GnssSystem;
    // Three GPS rows, two Galileo and one BeiDou, each under its heading: nine lines in all.
    const std::vector<ScheduleLine> lines = {Heading(Gps),    Row(Gps, 1),      Row(Gps, 2),
                                             Row(Gps, 3),     Heading(Galileo), Row(Galileo, 1),
                                             Row(Galileo, 2), Heading(BeiDou),  Row(BeiDou, 1)};
    // With capacity 5, Galileo and BeiDou share the second page. With 3, the GPS block splits
    // after two rows and the next page repeats the GPS heading.
    const struct {
        int capacity;
        std::vector<std::vector<ScheduleLine>> pages;
    } cases[] = {
        {100, {lines}},
        {5,
         {{Heading(Gps), Row(Gps, 1), Row(Gps, 2), Row(Gps, 3)},
          {Heading(Galileo), Row(Galileo, 1), Row(Galileo, 2), Heading(BeiDou), Row(BeiDou, 1)}}},
        {4,
         {{Heading(Gps), Row(Gps, 1), Row(Gps, 2), Row(Gps, 3)},
          {Heading(Galileo), Row(Galileo, 1), Row(Galileo, 2)},
          {Heading(BeiDou), Row(BeiDou, 1)}}},
        {3,
         {{Heading(Gps), Row(Gps, 1), Row(Gps, 2)},
          {Heading(Gps), Row(Gps, 3)},
          {Heading(Galileo), Row(Galileo, 1), Row(Galileo, 2)},
          {Heading(BeiDou), Row(BeiDou, 1)}}},
        // A heading needs a row below it: no page holds fewer than two lines.
        {1,
         {{Heading(Gps), Row(Gps, 1)},
          {Heading(Gps), Row(Gps, 2)},
          {Heading(Gps), Row(Gps, 3)},
          {Heading(Galileo), Row(Galileo, 1)},
          {Heading(Galileo), Row(Galileo, 2)},
          {Heading(BeiDou), Row(BeiDou, 1)}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageScheduleLines(lines, c.capacity), c.pages) << "capacity " << c.capacity;
    // An empty list still yields one empty page.
    EXPECT_EQ(PageScheduleLines({}, 10), (std::vector<std::vector<ScheduleLine>>{{}}));
}

TEST(ScheduleRowsTest, APageIsFoundByTheFirstSatelliteAtOrAfterAnIndex)
{
    using enum GnssSystem;
    const std::vector<std::vector<ScheduleLine>> pages = {{Heading(Gps), Row(Gps, 4), Row(Gps, 9)},
                                                          {Heading(Gps), Row(Gps, 20)},
                                                          {Heading(BeiDou), Row(BeiDou, 7)}};
    const struct {
        int sv;
        int page;
    } cases[] = {
        {-1, 0},
        {CatalogueIndex({Gps, 1}), 0},
        {CatalogueIndex({Gps, 9}), 0},
        {CatalogueIndex({Gps, 10}), 1},
        {CatalogueIndex({Galileo, 3}), 2},
        {CatalogueIndex({BeiDou, 7}), 2},
        {CatalogueIndex({BeiDou, 8}), 2}, // none after it: the last page
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchedulePageOf(pages, c.sv), c.page) << c.sv;
    EXPECT_EQ(FirstSatelliteOf(pages[1]), CatalogueIndex({Gps, 20}));
    // A page with only a heading has no first satellite.
    EXPECT_EQ(FirstSatelliteOf({Heading(Gps)}), -1);
}

class MultiSystemScheduleTest : public MultiSystemTest
{
  protected:
    // Every page of the Schedule on `paper`, drawn for the printer.
    static std::vector<RecordingCanvas> Pages(const CZeltDoc& doc, const Rect& paper)
    {
        // A separate canvas counts the pages; then each page from 1 to count gets a fresh printer
        // canvas, so its calls are recorded apart.
        RecordingCanvas measuring(CanvasTarget::kPrinter);
        const int count = PageCountByIndex(kViewSchedule, doc, measuring, paper);
        std::vector<RecordingCanvas> pages;
        for (int page = 1; page <= count; ++page) {
            pages.emplace_back(CanvasTarget::kPrinter);
            DrawPageByIndex(kViewSchedule, doc, pages.back(), paper, page);
        }
        return pages;
    }
};

// On a large sheet and a small one, the rows of all pages are, in order, exactly the satellites that
// rise above the mask: none lost, none twice; each under its system's heading, none closer to the
// next than the minimum pitch, and each page names its place among the pages.
TEST_F(MultiSystemScheduleTest, EverySatelliteUpInTheEpochHasOneRowUnderItsSystem)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const PredictionEngine& engine = doc.Engine();
    std::vector<std::string> expected;
    // Expected labels in the order SatellitesUpInTheEpoch lists them, which the drawn rows must
    // match exactly.
    for (const int sv : SatellitesUpInTheEpoch(engine))
        expected.push_back(RinexId(CatalogueSatellite(sv)));
    ASSERT_GT(expected.size(), 80u) << "the fixture should show most satellites of every system";

    for (const Rect& paper : {kA4Page, kSmallPage}) {
        RecordingCanvas measuring(CanvasTarget::kPrinter);
        // Lays the sheet out separately to get the row layout and the top of the counts panel that
        // the checks compare against.
        const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, measuring, paper);
        const PlotLayout& layout = sheet.layout;
        const std::vector<RecordingCanvas> pages = Pages(doc, paper);
        ASSERT_GT(pages.size(), 1u) << "more rows than a page holds at the minimum pitch";
        std::vector<std::string> shown;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::string title = "Predicted SVs - Schedule ( " + std::to_string(p + 1) + " / " +
                                      std::to_string(pages.size()) + " )";
            EXPECT_NE(pages[p].FindText(title), nullptr) << title;
            const std::vector<DrawnRow> rows = RowsOf(pages[p], layout);
            ASSERT_GE(rows.size(), 2u);
            EXPECT_TRUE(rows.front().heading) << "page " << p + 1;
            std::string system;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) {
                    // Every line after the first stands at least the minimum pitch below the one
                    // before.
                    EXPECT_GE(rows[i].y - rows[i - 1].y, kMinimumPitch) << rows[i].text;
                }
                if (rows[i].heading) {
                    // A heading sets the system that the following rows must belong to.
                    system = rows[i].text;
                    continue;
                }
                const std::optional<SatelliteId> sat = ParseRinexId(rows[i].text);
                ASSERT_TRUE(sat) << rows[i].text;
                EXPECT_EQ(system, SystemName(sat->system)) << rows[i].text;
                shown.push_back(rows[i].text);
            }
            // 300 is the normal text height, so the last row's text must end above the counts.
            EXPECT_LE(rows.back().y + 300, sheet.countsTop) << "above the counts";
        }
        EXPECT_EQ(shown, expected) << paper.right << " x " << paper.bottom;
    }
}

// The rows are spread over the rows' space while they fit at the minimum pitch; one unit less and
// they go on to a second page rather than closer together.
TEST_F(MultiSystemScheduleTest, PagesBeginWhereRowsWouldBeCloserThanTheMinimumPitch)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    RecordingCanvas measuring(CanvasTarget::kPrinter);
    const auto pagesAt = [&](int height) {
        return PageCountByIndex(kViewSchedule, doc, measuring, Rect{0, 0, 27700, height});
    };
    // Binary search for the smallest one-page height: low always needs more pages and high exactly
    // one, until they differ by one unit.
    int low = 10000;
    int high = 200000;
    ASSERT_GT(pagesAt(low), 1);
    ASSERT_EQ(pagesAt(high), 1);
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (pagesAt(middle) == 1)
            high = middle;
        else
            low = middle;
    }
    const Rect fits{0, 0, 27700, high};
    const SystemScheduleSheet sheet = LayOutSystemSchedule(doc, measuring, fits);
    // At that height the rows stand exactly at the minimum pitch.
    EXPECT_EQ(sheet.pitch, kMinimumPitch);
    EXPECT_EQ(sheet.pages.size(), 1u);
    EXPECT_EQ(pagesAt(high - 1), 2);
}

// The thick red staircase counts every visible healthy satellite at every sample, each thin one those of
// one system, in the order of the systems; each system's letter stands at the right of the plot.
TEST_F(MultiSystemScheduleTest, CountsOfEachSystemAndOfAllFollowTheEngine)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const PredictionEngine& engine = doc.Engine();
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewSchedule, doc, canvas, kA4Page, 1);
    // Lays the sheet out again with the same paper, to get the plot rectangle the page was drawn
    // with.
    const PlotLayout layout = LayOutSystemSchedule(doc, canvas, kA4Page).layout;
    const CPlotMapper scale = CountScaleOf(canvas, layout);

    std::array<std::array<int, 120>, kGnssSystemCount> expected{};
    std::array<int, 120> total{};
    std::vector<GnssSystem> systems;
    for (const int sv : SatellitesUpInTheEpoch(engine)) {
        const GnssSystem system = CatalogueSystem(sv);
        // A system is appended whenever it differs from the previous satellite's, so each group of
        // one system's satellites adds it once.
        if (systems.empty() || systems.back() != system)
            systems.push_back(system);
        for (std::size_t k = 0; k < 120; ++k) {
            // Unhealthy satellites are not counted.
            const int visible =
                engine.IsVisibleAtSample(sv, static_cast<int>(k)) && engine.SatelliteHealth(sv) == 0 ? 1 : 0;
            expected[static_cast<std::size_t>(system)][k] += visible;
            total[k] += visible;
        }
    }
    ASSERT_EQ(systems.size(), 6u);
    // Checks that the fixture reaches more than 35 healthy visible satellites at some sample.
    EXPECT_GT(*std::max_element(total.begin(), total.end()), 35);

    const std::vector<std::vector<Segment>> thin =
        StaircasesOf(canvas.Lines(), Pen{PenStyle::kSolid, 0, kRed}, layout.plot.left);
    ASSERT_EQ(thin.size(), systems.size());
    for (std::size_t i = 0; i < systems.size(); ++i)
        EXPECT_EQ(CountsOf(thin[i], scale), expected[static_cast<std::size_t>(systems[i])])
            << SystemName(systems[i]);
    const std::vector<std::vector<Segment>> thick = StaircasesOf(canvas.Lines(), kCountPen, layout.plot.left);
    ASSERT_EQ(thick.size(), 1u);
    EXPECT_EQ(CountsOf(thick[0], scale), total);
    // The overall staircase reaches the plot's right edge.
    EXPECT_EQ(thick[0].back().to.x, layout.plot.right);

    ASSERT_NE(canvas.FindText("Count: all (thick), per system (thin)"), nullptr);
    for (const GnssSystem system : systems) {
        const CanvasCall* letter = canvas.FindText(std::string(1, SystemLetter(system)));
        ASSERT_NE(letter, nullptr) << SystemName(system);
        EXPECT_EQ(letter->state.textColor, kRed);
        // Each system's letter is red and stands three label gaps right of the plot.
        EXPECT_EQ(letter->points[0].x, layout.plot.right + 3 * kLabelGap);
    }
}

// Page Down walks the pages one by one to the last, Page Up back to the first; each page is drawn
// with the rows that follow the previous page's.
TEST_F(MultiSystemScheduleTest, PageUpAndDownWalkThePagesOfTheWindow)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    RecordingCanvas measuring;
    const int count = PageCountByIndex(kViewSchedule, doc, measuring, kViewRect);
    const PlotLayout layout = LayOutSystemSchedule(doc, measuring, kViewRect).layout;
    ASSERT_GT(count, 2);
    // Starts from -1; each forward turn returns the first satellite of the next page, and the next
    // draw starts from that.
    int slot = -1;
    std::vector<int> firsts;
    for (int page = 0; page < count; ++page) {
        RecordingCanvas canvas;
        DrawViewByIndex(kViewSchedule, doc, canvas, kViewRect, slot);
        const std::string title =
            "Predicted SVs - Schedule ( " + std::to_string(page + 1) + " / " + std::to_string(count) + " )";
        EXPECT_NE(canvas.FindText(title), nullptr) << title;
        const std::vector<DrawnRow> rows = RowsOf(canvas, layout);
        ASSERT_GE(rows.size(), 2u);
        // rows[1] is taken as the page's first satellite, after the heading that opens it.
        firsts.push_back(CatalogueIndex(*ParseRinexId(rows[1].text)));
        slot = TurnPageByIndex(kViewSchedule, doc, measuring, kViewRect, slot, 1);
    }
    // Turning forward from the last page keeps the slot at that page's first satellite.
    EXPECT_EQ(slot, firsts.back()) << "no page after the last";
    EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end()));
    // Walking back must return, page by page, the same first satellites found going forward.
    for (int page = count - 2; page >= 0; --page) {
        slot = TurnPageByIndex(kViewSchedule, doc, measuring, kViewRect, slot, -1);
        EXPECT_EQ(slot, firsts[static_cast<std::size_t>(page)]);
    }
    EXPECT_EQ(TurnPageByIndex(kViewSchedule, doc, measuring, kViewRect, slot, -1), slot)
        << "no page before the first";
}

// With GPS alone the Schedule keeps its one page of 32 fixed rows, whatever the window.
TEST_F(ScheduleViewTest, GpsAloneHasOnePageAndNoPagesToTurn)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    RecordingCanvas canvas;
    EXPECT_EQ(PageCountByIndex(kViewSchedule, doc, canvas, Rect{0, 0, 10000, 6000}), 1);
    // Turning forward from slot 0 stays at 0, since there is only one page.
    EXPECT_EQ(TurnPageByIndex(kViewSchedule, doc, canvas, kViewRect, 0, 1), 0);
    DrawViewByIndex(kViewSchedule, doc, canvas, kViewRect, 5);
    // The GPS-only title carries no page numbers.
    EXPECT_NE(canvas.FindText("Predicted SVs - Schedule"), nullptr);
    EXPECT_NE(canvas.FindText("Sv"), nullptr);
}

namespace
{

// A GPS forecast outage of `prn` over [from, to) in the layout the Navigation Center publishes.
std::string ForecastNanu(int prn, GpsTime from, GpsTime to)
{
    // Writes the day of year, the hour and minute, and the calendar date of t under the given
    // label; seconds are dropped.
    const auto fields = [](const char* which, GpsTime t) {
        const SplitGpsTime split = SplitTime(t);
        const CalendarDate date = DayNumberToDate(split.dayNumber);
        // Day of year counts from 1, so the first of January gives 1.
        const int dayOfYear = split.dayNumber - DateToDayNumber(date.year, 1, 1) + 1;
        const int minutes = static_cast<int>(split.timeOfDay / 60);
        char text[200];
        std::snprintf(text, sizeof text,
                      "       %s JDAY: %03d\r\n       %s TIME ZULU: %02d%02d\r\n"
                      "       %s CALENDAR DATE: %02d %s %04d\r\n",
                      which, dayOfYear, which, minutes / 60, minutes % 60, which, date.day,
                      MonthName(date.month), date.year);
        return std::string(text);
    };
    char head[400];
    std::snprintf(
        head, sizeof head,
        "NOTICE ADVISORY TO NAVSTAR USERS (NANU) 2026901\r\n"
        "SUBJ: SVN99 (PRN%02d) FORECAST OUTAGE\r\n"
        "1.     NANU TYPE: FCSTDV\r\n       NANU NUMBER: 2026901\r\n       NANU DTG: 010000Z DEC 2026\r\n"
        "       REFERENCE NANU: N/A\r\n       REF NANU DTG: N/A\r\n       SVN: 99\r\n       PRN: %02d\r\n",
        prn, prn);
    // Header, then the start block, then the stop block, all with CRLF line ends.
    return head + fields("START", from) + fields("STOP", to) + "\r\n2.  CONDITION: TEST.\r\n";
}

} // namespace

TEST_F(ScheduleViewTest, AnAnnouncedOutageIsHatchedOnTheBarAndNotCounted)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 5}));
    SetMaskTenths(doc, kAllVisibleMask);
    // The outage covers samples 30 to 60.
    const GpsTime from = doc.Engine().SampleTime(30);
    const GpsTime to = doc.Engine().SampleTime(60);
    const std::string path = DataFolder() + "/2026901.nnu";
    // The temporary stream is flushed and closed at the end of the statement, before the import
    // reads the file.
    std::ofstream(path, std::ios::binary) << ForecastNanu(2, from, to);
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(path, ImportType::Nanu, progress, error)) << error;

    const RecordingCanvas canvas = Draw(doc);
    const std::vector<Segment> bar = BarOf(canvas.Lines(), layout, 1);
    // PRN 2 is slot 1: visible up to sample 30, width 0 through the outage, and visible again from
    // 60.
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0].to.x, layout.mapper.MapX(30));
    EXPECT_EQ(bar[1].pen.width, 0);
    EXPECT_EQ(bar[2].from.x, layout.mapper.MapX(60));
    const std::vector<CanvasCall> hatches = canvas.CallsOf(CallKind::kFillRect);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0].brush.style, BrushStyle::kHatched);
    EXPECT_EQ(hatches[0].rect.left, layout.mapper.MapX(30));
    EXPECT_EQ(hatches[0].rect.right, layout.mapper.MapX(60));
    // The hatch spans the outage and straddles the bar's height MapY(2).
    EXPECT_LT(hatches[0].rect.top, layout.mapper.MapY(2));
    EXPECT_GT(hatches[0].rect.bottom, layout.mapper.MapY(2));
    const std::vector<Segment> curve = CountCurve(canvas.Lines());
    // With one of the three satellites out, the count must step down to 2 somewhere.
    EXPECT_TRUE(std::any_of(curve.begin(), curve.end(),
                            [&](const Segment& s) { return s.from.y == layout.mapper.MapY(2); }));

    // The whole view: a tip over the hatch names the notice, none beside it.
    RecordingCanvas view;
    DrawScheduleView(doc, view, kViewRect, -1);
    const std::vector<CanvasCall> drawn = view.CallsOf(CallKind::kFillRect);
    // The legend's sample and the outage on the bar, the wider.
    std::vector<CanvasCall> viewHatches;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(viewHatches),
                 [](const CanvasCall& c) { return c.brush.style == BrushStyle::kHatched; });
    ASSERT_EQ(viewHatches.size(), 2u);
    // Of the legend's sample and the bar's outage, the wider is the outage.
    const auto hatch = std::max_element(
        viewHatches.begin(), viewHatches.end(),
        [](const CanvasCall& a, const CanvasCall& b) { return a.rect.Width() < b.rect.Width(); });
    const std::vector<CanvasCall> texts = view.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const CanvasCall& c) { return c.text == "Out of service by a notice"; }));
    const Point middle{(hatch->rect.left + hatch->rect.right) / 2,
                       (hatch->rect.top + hatch->rect.bottom) / 2};
    const std::string tip = ScheduleOutageTip(doc, view, kViewRect, -1, middle);
    EXPECT_TRUE(tip.starts_with("2: NANU 2026901\n")) << tip;
    // Points 50 units right of or below the hatch give an empty tip.
    EXPECT_EQ(ScheduleOutageTip(doc, view, kViewRect, -1, {hatch->rect.right + 50, middle.y}), "");
    EXPECT_EQ(ScheduleOutageTip(doc, view, kViewRect, -1, {middle.x, hatch->rect.bottom + 50}), "");
}

TEST_F(ScheduleViewTest, ASatelliteVisibleAtTheLastSampleAloneGetsAMark)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    // A mask just at the last sample's elevation of a satellite that is rising then and lower at
    // every earlier sample.
    const PredictionEngine& engine = doc.Engine();
    int riser = -1;
    // Looks for a slot whose elevation at the last sample is positive and above every earlier
    // sample, then sets the mask to that elevation.
    for (int sv = 0; sv < 8 && riser < 0; ++sv) {
        const int last = engine.SampleElTenths(sv, kLastSample);
        bool lowerBefore = last > 0;
        for (int k = kFirstSample; k < kLastSample && lowerBefore; ++k)
            lowerBefore = engine.SampleElTenths(sv, k) < last;
        if (lowerBefore) {
            riser = sv;
            SetMaskTenths(doc, last);
        }
    }
    ASSERT_GE(riser, 0);
    ASSERT_TRUE(engine.IsVisibleAtSample(riser, kLastSample));
    ASSERT_FALSE(engine.IsVisibleAtSample(riser, kLastSample - 1));

    const std::vector<Segment> bar = BarOf(Draw(doc).Lines(), layout, riser);
    ASSERT_FALSE(bar.empty());
    // The last run is the mark: thick, ending at the last sample and of positive length, so a
    // single visible sample still shows.
    const Segment& mark = bar.back();
    EXPECT_EQ(mark.pen.width, kThick);
    EXPECT_EQ(mark.to.x, layout.mapper.MapX(kLastSample));
    EXPECT_LT(mark.from.x, mark.to.x);
}
