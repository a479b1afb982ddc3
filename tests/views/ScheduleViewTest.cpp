#include "ViewFixture.h"

#include "views/PlotStyle.h"
#include "views/ScheduleView.h"
#include "views/ViewTable.h"

#include <algorithm>

namespace
{

constexpr int kThick = 90; // 2 bch / 8
constexpr Pen kCountPen{PenStyle::kSolid, 45, kRed};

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
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(curve),
                 [](const Segment& s) { return s.pen == kCountPen; });
    return curve;
}

// The world y of a logical y on the Schedule scale; -1 when no count maps onto it.
int CountAt(const PlotLayout& layout, int Y)
{
    for (int n = 0; n <= 32; ++n) {
        if (layout.mapper.MapY(n) == Y)
            return n;
    }
    return -1;
}

} // namespace

class ScheduleViewTest : public ViewTest
{
  protected:
    RecordingCanvas Draw(CZeltDoc& doc, CanvasTarget target = CanvasTarget::kScreen)
    {
        RecordingCanvas canvas(target);
        DrawSchedulePlotData(doc, canvas, layout);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        EXPECT_EQ(canvas.OpenStates(), 0);
        return canvas;
    }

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
    EXPECT_EQ(layout.mapper.MapY(32), layout.plot.top);
    ExpectFlatCount(canvas, 4);
}

TEST_F(ScheduleViewTest, DeselectedSatelliteHasNoBarAndIsNotCounted)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    SvSet deselected;
    deselected.Add(1);
    doc.OnSvsConfirmed(doc.Engine().available, deselected);
    SetMaskTenths(doc, kAllVisibleMask);
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_TRUE(BarOf(canvas.Lines(), layout, 1).empty());
    EXPECT_EQ(BarOf(canvas.Lines(), layout, 2).size(), 1u);
    ExpectFlatCount(canvas, 2);
}

TEST_F(ScheduleViewTest, NoSatelliteLeavesARedLineAlongTheBottom)
{
    CZeltDoc& doc = MakeDocumentWith(GpsAlmanacSet{});
    ASSERT_EQ(doc.Engine().available.Count(), 0);
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_EQ(canvas.Lines().size(), 2u);
    ExpectFlatCount(canvas, 0);
    EXPECT_EQ(layout.mapper.MapY(0), layout.plot.bottom);
}

TEST_F(ScheduleViewTest, UnhealthySatellitesAreGreyAndDarkerOnPaper)
{
    GpsAlmanacSet set = Constellation({0, 1});
    set.slots[1].health = 63;
    CZeltDoc& doc = MakeDocumentWith(set);
    struct Row {
        int mask;
        CanvasTarget target;
        Pen healthy;
        Pen unhealthy;
    };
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
    for (const Row& row : rows) {
        SetMaskTenths(doc, row.mask);
        const RecordingCanvas canvas = Draw(doc, row.target);
        const std::vector<Segment> healthy = BarOf(canvas.Lines(), layout, 0);
        const std::vector<Segment> unhealthy = BarOf(canvas.Lines(), layout, 1);
        ASSERT_EQ(healthy.size(), 1u);
        ASSERT_EQ(unhealthy.size(), 1u);
        EXPECT_EQ(healthy[0].pen, row.healthy);
        EXPECT_EQ(unhealthy[0].pen, row.unhealthy) << static_cast<int>(row.target) << " mask " << row.mask;
        ExpectFlatCount(canvas, row.mask == kAllVisibleMask ? 2 : 0);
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

    std::array<int, 121> counts{};
    int changes = 0;
    for (const int sv : slots) {
        const std::vector<Segment> bar = BarOf(lines, layout, sv);
        ASSERT_FALSE(bar.empty());
        EXPECT_EQ(bar.front().from.x, mapper.MapX(0));
        EXPECT_EQ(bar.back().to.x, mapper.MapX(120));
        changes += static_cast<int>(bar.size()) - 1;
        std::size_t run = 0;
        for (int k = 0; k < 120; ++k) {
            while (run < bar.size() && bar[run].to.x <= mapper.MapX(k))
                ++run;
            ASSERT_LT(run, bar.size());
            if (run > 0) {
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
    EXPECT_EQ(CountAt(layout, curve.back().to.y), counts[120]);
    EXPECT_EQ(curve.back().to.x, mapper.MapX(120));
}
