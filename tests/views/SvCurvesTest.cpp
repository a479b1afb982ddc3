/*
 * Checks that the four satellite-curve views (elevation, azimuth, range, Doppler) draw what the
 * prediction engine predicts. Each view's drawer paints into a RecordingCanvas, and DrawnIn picks
 * one satellite's lines and labels out of the recorded calls by colour and PRN text. The fixture
 * then rebuilds the expected segments and label points from the engine's samples, using Runs and
 * LabelSample. ExpectCurvesFollowTheEngine walks satellites and runs in drawing order, keeping the
 * label boxes already placed so it can check overlap the same way the drawer must. The
 * multi-system tests check system colours, label layering and the Range scale.
 */
#include "GnssDayFixture.h"

#include "views/AzimuthView.h"
#include "views/DopplerView.h"
#include "views/ElevationView.h"
#include "views/RangeView.h"
#include "views/SvColors.h"
#include "views/SystemLegend.h"
#include "views/TextBox.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace
{

// Pen width of a healthy, selected satellite's curve; the unhealthy-satellite test expects width 0
// instead, and the Range page test uses this width to tell curve segments from other lines.
constexpr int kThick = 45; // bch / 8

// Where a run's label goes: kFirst at its first sample, kHighest where the value first drops,
// kLowest where it first rises; without such a turn, at the run's last sample.
enum class LabelRule { kFirst, kHighest, kLowest };

// Everything the shared checks need to know about one view: its drawer, its layout index and how
// to turn a sample into the value plotted on Y.
struct CurveView {
    const char* name;
    int viewIndex;
    PlotDataDrawer draw;
    // Returns the plotted quantity for slot sv at sample k; At casts it to int before mapping, so
    // fractions are dropped.
    double (*value)(const PredictionEngine& engine, int sv, int k);
    // True only for azimuth, whose samples jump by at least 1800 tenths when crossing north; Runs
    // splits the curve there.
    bool wraps;
    LabelRule rule;
    // Text-alignment flags the labels must carry and that TextBox uses to place the label's box
    // around its point.
    unsigned align;
};

// The order is relied on: the tests reach elevation as index 0 and azimuth as index 1.
const CurveView kCurveViews[] = {
    {"Elevation", kViewElevation, DrawElevationPlotData,
     [](const PredictionEngine& e, int sv, int k) { return static_cast<double>(e.SampleElTenths(sv, k)); },
     false, LabelRule::kHighest, kTaCenter | kTaBottom},
    {"Azimuth", kViewAzimuth, DrawAzimuthPlotData,
     [](const PredictionEngine& e, int sv, int k) { return static_cast<double>(e.SampleAzTenths(sv, k)); },
     true, LabelRule::kFirst, kTaRight | kTaBottom},
    {"Range", kViewRange, DrawRangePlotData,
     [](const PredictionEngine& e, int sv, int k) { return std::trunc(e.SampleRangeM(sv, k)); }, false,
     LabelRule::kLowest, kTaCenter | kTaTop},
    {"Doppler", kViewDoppler, DrawDopplerPlotData,
     [](const PredictionEngine& e, int sv, int k) { return std::trunc(e.SampleRangeRate(sv, k)); }, false,
     LabelRule::kFirst, kTaRight | kTaBottom},
};

// What one satellite drew: the lines in its colour (the fixtures use at most eight satellites where
// lines are compared) and its labels.
struct Drawn {
    std::vector<Segment> lines;
    std::vector<CanvasCall> labels;
};

// Lines are matched by pen colour alone, so this only separates satellites whose SvColor differs.
// Labels must also have the PRN as their text. Both lists keep the canvas's call order, which the
// line-by-line comparison depends on.
Drawn DrawnIn(const RecordingCanvas& canvas, int prn)
{
    Drawn drawn;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.kind == CallKind::kLineTo && call.state.pen.color == SvColor(prn))
            drawn.lines.push_back({call.points[0], call.points[1], call.state.pen, false});
        if (call.kind == CallKind::kTextOut && call.state.textColor == SvColor(prn) &&
            call.text == std::to_string(prn))
            drawn.labels.push_back(call);
    }
    return drawn;
}

} // namespace

class SvCurvesTest : public ViewTest
{
  protected:
    // The drawer must leave the canvas settings at their defaults, so whatever it changed has to
    // be put back.
    RecordingCanvas Draw(CZeltDoc& doc, const CurveView& view)
    {
        RecordingCanvas canvas;
        view.draw(doc, canvas, LayoutOf(view.viewIndex));
        EXPECT_EQ(canvas.Settings(), CanvasState{}) << view.name;
        return canvas;
    }

    // Maps sample k to x and the view's value to y through the same mapper the view layout uses,
    // giving the exact point a segment end or label should have.
    static Point At(const CurveView& view, const PredictionEngine& engine, int sv, int k)
    {
        const CPlotMapper& mapper = LayoutOf(view.viewIndex).mapper;
        return {mapper.MapX(k), mapper.MapY(static_cast<int>(view.value(engine, sv, k)))};
    }

    // The runs of consecutive visible samples, split where the azimuth jumps across north.
    static std::vector<std::vector<int>> Runs(const CurveView& view, const PredictionEngine& engine, int sv)
    {
        // A new run starts at k = 0, after an invisible sample, or on a wrapping view when
        // consecutive values differ by 1800 or more. For example, azimuth 3590 then 10 differ by
        // 3580, so a second run begins.
        std::vector<std::vector<int>> runs;
        // Samples 0 through 120 inclusive: 121 points spanning the plot.
        for (int k = 0; k <= 120; ++k) {
            if (!engine.IsVisibleAtSample(sv, k))
                continue;
            const bool joined =
                k > 0 && engine.IsVisibleAtSample(sv, k - 1) &&
                !(view.wraps && std::abs(view.value(engine, sv, k) - view.value(engine, sv, k - 1)) >= 1800);
            if (!joined)
                runs.emplace_back();
            runs.back().push_back(k);
        }
        return runs;
    }

    // The sample a run is labelled at: its first point, or where it first turns, or its end.
    static int LabelSample(const CurveView& view, const PredictionEngine& engine, int sv,
                           const std::vector<int>& run)
    {
        // A turn counts only on a strict change, so equal neighbours keep the search going. For
        // kHighest with values 100, 150, 140, the loop stops at i = 1 and labels the 150 sample; a
        // run that only rises is labelled at its end.
        if (view.rule == LabelRule::kFirst)
            return run.front();
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const double here = view.value(engine, sv, run[i]);
            const double next = view.value(engine, sv, run[i + 1]);
            if (view.rule == LabelRule::kHighest ? next < here : next > here)
                return run[i];
        }
        return run.back();
    }

    // Every satellite's lines join its consecutive visible samples, and every drawn run carries the
    // PRN at most once: where the view's rule says when that box is on the drawing and clear of the
    // labels drawn before it, else at another point of the run where it is, or not at all.
    void ExpectCurvesFollowTheEngine(CZeltDoc& doc, const CurveView& view, const RecordingCanvas& canvas)
    {
        const PredictionEngine& engine = doc.Engine();
        const Rect plot = LayoutOf(view.viewIndex).plot;
        // Label boxes may reach anywhere from the origin to the farther of the view rectangle's
        // and the plot's right and bottom edges.
        const Rect area{0, 0, std::max(kViewRect.right, plot.right), std::max(kViewRect.bottom, plot.bottom)};
        // Boxes of labels already accepted, kept across satellites, so the expected order of
        // placement must match the drawer's.
        std::vector<Rect> taken;
        const auto free = [&](const Rect& box) {
            return Within(box, area) &&
                   std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return Overlap(box, t); });
        };
        // Next advances sv through the available slots; the loop ends when it becomes negative.
        // PRNs are slot plus one.
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            const Drawn drawn = DrawnIn(canvas, sv + 1);
            const Size extent = RecordingCanvas::TextExtent(std::to_string(sv + 1), ViewFontKind::kNormal);
            std::vector<Point> from, to;
            // Index of the next of this satellite's drawn labels not yet matched to a run; labels
            // are consumed in run order.
            std::size_t label = 0;
            for (const std::vector<int>& run : Runs(view, engine, sv)) {
                // A lone visible sample gives no segment and may carry no label, so it takes no
                // part in the matching.
                if (run.size() < 2)
                    continue;
                for (std::size_t i = 1; i < run.size(); ++i) {
                    from.push_back(At(view, engine, sv, run[i - 1]));
                    to.push_back(At(view, engine, sv, run[i]));
                }
                // The point the view's rule picks for this run.
                const Point described = At(view, engine, sv, LabelSample(view, engine, sv, run));
                const bool describedFree = free(TextBox(described, extent, view.align));
                // The next unmatched label belongs to this run if it sits exactly on one of the
                // run's sample points.
                const bool onRun =
                    label < drawn.labels.size() && std::any_of(run.begin(), run.end(), [&](int k) {
                        return At(view, engine, sv, k) == drawn.labels[label].points[0];
                    });
                // An unlabelled run is allowed only when the rule's spot was blocked or off the
                // drawing area.
                if (!onRun) {
                    EXPECT_FALSE(describedFree) << view.name << " slot " << sv << ": a free label left out";
                    continue;
                }
                const CanvasCall& call = drawn.labels[label++];
                // When the rule's spot was free the label must be there; otherwise any sample
                // point of the run is accepted, as long as its own box is free.
                if (describedFree) {
                    EXPECT_EQ(call.points[0], described) << view.name << " slot " << sv;
                }
                const Rect box = TextBox(call.points[0], extent, view.align);
                EXPECT_TRUE(free(box)) << view.name << " slot " << sv << ": a label on another text";
                taken.push_back(box);
                EXPECT_EQ(call.state.align, view.align);
                EXPECT_EQ(call.state.bkMode, BackgroundMode::kTransparent);
            }
            // Every drawn label must have been matched to some run, so none lies off this
            // satellite's runs.
            EXPECT_EQ(label, drawn.labels.size()) << view.name << " slot " << sv << ": a label off its runs";
            // Segments must match both in count and in order, run by run and sample by sample.
            ASSERT_EQ(drawn.lines.size(), from.size()) << view.name << " slot " << sv;
            for (std::size_t i = 0; i < from.size(); ++i) {
                EXPECT_EQ(drawn.lines[i].from, from[i]) << view.name << " slot " << sv << " line " << i;
                EXPECT_EQ(drawn.lines[i].to, to[i]) << view.name << " slot " << sv << " line " << i;
            }
        }
    }
};

// Passes rise and set during the epoch at the default mask.
TEST_F(SvCurvesTest, PassesAreDrawnWhereVisibleAndLabelledByTheViewsRule)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    for (const CurveView& view : kCurveViews) {
        const RecordingCanvas canvas = Draw(doc, view);
        ExpectCurvesFollowTheEngine(doc, view, canvas);
        // Drawing eight satellites over the epoch must put at least eight texts on the canvas.
        EXPECT_GE(canvas.Texts().size(), 8u) << view.name;
    }
}

TEST_F(SvCurvesTest, SatelliteVisibleAllEpochIsOneCurve)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    SetMaskTenths(doc, kAllVisibleMask);
    for (const CurveView& view : kCurveViews) {
        const RecordingCanvas canvas = Draw(doc, view);
        ExpectCurvesFollowTheEngine(doc, view, canvas);
        // Azimuth is skipped here because crossing north splits a curve even when the satellite is
        // visible all epoch; the next test covers it.
        if (view.wraps)
            continue;
        const PlotLayout layout = LayoutOf(view.viewIndex);
        for (int sv = 0; sv < 8; ++sv) {
            const Drawn drawn = DrawnIn(canvas, sv + 1);
            // 121 visible samples joined pairwise give 120 segments, and the first and last must
            // sit on the plot's left and right edges.
            ASSERT_EQ(drawn.lines.size(), 120u) << view.name;
            EXPECT_EQ(drawn.lines.front().from.x, layout.plot.left);
            EXPECT_EQ(drawn.lines.back().to.x, layout.plot.right);
            EXPECT_LE(drawn.labels.size(), 1u) << view.name;
        }
    }
}

TEST_F(SvCurvesTest, AzimuthCrossingNorthIsBrokenAndBothPartsAreLabelled)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    const PredictionEngine& engine = doc.Engine();
    SetMaskTenths(doc, kAllVisibleMask);
    const CurveView& azimuth = kCurveViews[1];
    const RecordingCanvas canvas = Draw(doc, azimuth);
    const PlotLayout layout = LayoutOf(kViewAzimuth);
    int crossings = 0;
    for (int sv = 0; sv < 8; ++sv) {
        const Drawn drawn = DrawnIn(canvas, sv + 1);
        int jumps = 0;
        // Counts the north crossings the same way Runs does, by a jump of at least 1800 tenths
        // between neighbouring samples.
        for (int k = 1; k <= 120; ++k)
            jumps +=
                std::abs(engine.SampleAzTenths(sv, k) - engine.SampleAzTenths(sv, k - 1)) >= 1800 ? 1 : 0;
        crossings += jumps;
        // With every sample visible, each crossing adds one run and each run carries exactly one
        // label, so the count is 1 + jumps.
        EXPECT_EQ(drawn.labels.size(), 1u + jumps) << "slot " << sv;
        // No segment may bridge the jump: its vertical extent must stay below what 1800 tenths
        // span on the plot.
        for (const Segment& s : drawn.lines)
            EXPECT_LT(std::abs(s.to.y - s.from.y), std::abs(layout.mapper.ScaleY(1800))) << "slot " << sv;
    }
    // Guards against a fixture in which nothing crosses north, which would let the checks above
    // pass without testing anything.
    EXPECT_GT(crossings, 0) << "the fixture should take a satellite across north";
    ExpectCurvesFollowTheEngine(doc, azimuth, canvas);
}

// With the mask at a satellite's culmination it is visible at that one sample only.
TEST_F(SvCurvesTest, SingleVisibleSampleDrawsNothing)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0}));
    const PredictionEngine& engine = doc.Engine();
    int top = 0;
    // Finds the first sample with the highest elevation; strict comparison keeps the earliest of
    // equal maxima.
    for (int k = 1; k <= 120; ++k)
        top = engine.SampleElTenths(0, k) > engine.SampleElTenths(0, top) ? k : top;
    // The peak must be interior so that both neighbours exist and can be checked to fall below the
    // mask.
    ASSERT_GT(top, 0);
    ASSERT_LT(top, 120);
    SetMaskTenths(doc, engine.SampleElTenths(0, top));
    ASSERT_LT(engine.SampleElTenths(0, top - 1), engine.ElevMinTenths());
    ASSERT_LT(engine.SampleElTenths(0, top + 1), engine.ElevMinTenths());
    for (const CurveView& view : kCurveViews) {
        const RecordingCanvas canvas = Draw(doc, view);
        // Every view must draw neither lines nor labels when the only visible run is a single
        // sample.
        EXPECT_TRUE(canvas.Lines().empty()) << view.name;
        EXPECT_TRUE(canvas.Texts().empty()) << view.name;
    }
}

TEST_F(SvCurvesTest, DeselectedSatelliteIsDrawnNowhereAndUnhealthyOnesAreThin)
{
    GpsAlmanacSet set = Constellation({0, 1, 2});
    // Slot 2 (PRN 3) is made unhealthy, and slot 1 (PRN 2) is deselected below, while PRN 1 stays
    // a normal satellite.
    set.slots[2].health = 63;
    CZeltDoc& doc = MakeDocumentWith(set);
    SvSet deselected;
    deselected.Add(1);
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    SetMaskTenths(doc, kAllVisibleMask);
    for (const CurveView& view : kCurveViews) {
        const RecordingCanvas canvas = Draw(doc, view);
        const Drawn deselectedOne = DrawnIn(canvas, 2);
        EXPECT_TRUE(deselectedOne.lines.empty()) << view.name;
        EXPECT_TRUE(deselectedOne.labels.empty()) << view.name;
        // PRN 1 must be drawn solid at kThick, and unhealthy PRN 3 solid at width 0, both in its
        // own colour.
        for (const auto& [prn, width] : {std::pair{1, kThick}, std::pair{3, 0}}) {
            const Drawn drawn = DrawnIn(canvas, prn);
            ASSERT_FALSE(drawn.lines.empty()) << view.name;
            for (const Segment& s : drawn.lines)
                EXPECT_EQ(s.pen, (Pen{PenStyle::kSolid, width, SvColor(prn)})) << view.name << " PRN " << prn;
        }
    }
}

// Among many passes some rise until the end of the epoch: they are labelled on the right edge.
TEST_F(SvCurvesTest, ElevationPassRisingAtTheEndIsLabelledThere)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation(
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    const PredictionEngine& engine = doc.Engine();
    const RecordingCanvas canvas = Draw(doc, kCurveViews[0]);
    const PlotLayout layout = LayoutOf(kViewElevation);
    int rising = 0;
    for (int sv = 0; sv < 24; ++sv) {
        // Only passes visible at the last two samples are considered, so the final run has at
        // least one segment.
        if (!engine.IsVisibleAtSample(sv, 119) || !engine.IsVisibleAtSample(sv, 120))
            continue;
        bool stillRising = true;
        // Walks back from sample 120 to the start of the final visible run and requires the
        // elevation never to drop; plateaus still count as rising, matching LabelSample, which
        // turns only on a strict drop.
        for (int k = 120; k > 0 && engine.IsVisibleAtSample(sv, k - 1); --k)
            stillRising = stillRising && engine.SampleElTenths(sv, k) >= engine.SampleElTenths(sv, k - 1);
        if (!stillRising)
            continue;
        ++rising;
        const Drawn drawn = DrawnIn(canvas, sv + 1);
        ASSERT_FALSE(drawn.labels.empty());
        // With no drop, the kHighest rule puts the label at the run's end: the plot's right edge
        // at the elevation of sample 120.
        EXPECT_EQ(drawn.labels.back().points[0],
                  (Point{layout.plot.right, layout.mapper.MapY(engine.SampleElTenths(sv, 120))}));
    }
    EXPECT_GT(rising, 0) << "the fixture should have a pass rising at the end";
}

class SvCurvesGnssDayTest : public GnssDayTest
{
};

// With several systems each curve takes its system's colour, and the labels, RINEX ids on their own
// satellite's curve, are drawn after every curve on the window colour, on either side of the point.
TEST_F(SvCurvesGnssDayTest, EachSystemHasItsColourAndTheLabelsLieOverTheCurves)
{
    const CZeltDoc& doc = MakeGnssDay();
    const PredictionEngine& engine = doc.Engine();
    for (const CurveView& view : kCurveViews) {
        RecordingCanvas canvas;
        view.draw(doc, canvas, LayoutOf(view.viewIndex));
        EXPECT_EQ(canvas.Settings(), CanvasState{}) << view.name;

        std::set<std::uint32_t> colours;
        std::size_t lastLine = 0;
        const std::vector<CanvasCall>& calls = canvas.Calls();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind != CallKind::kLineTo)
                continue;
            // Remembers the index of the last line call, so each label can be checked to come
            // after all curves.
            lastLine = i;
            const Color c = calls[i].state.pen.color;
            // Colours are packed as 24-bit RGB so they can be kept in a set; the distinct line
            // colours must be exactly the system colours.
            colours.insert(c.red << 16 | c.green << 8 | c.blue);
        }
        EXPECT_EQ(colours.size(), std::size(kGnssSystems)) << view.name;
        for (const GnssSystem system : kGnssSystems) {
            const Color c = SystemColor(system);
            EXPECT_TRUE(colours.count(c.red << 16 | c.green << 8 | c.blue))
                << view.name << " " << SystemName(system);
        }

        int labels = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind != CallKind::kTextOut)
                continue;
            const CanvasCall& label = calls[i];
            const std::optional<SatelliteId> id = ParseRinexId(label.text);
            ASSERT_TRUE(id) << view.name << " \"" << label.text << "\"";
            // The parsed RINEX id gives the engine slot whose curve the label must lie on.
            const int sv = CatalogueIndex(*id);
            ++labels;
            EXPECT_GT(i, lastLine) << view.name << " " << label.text;
            EXPECT_EQ(label.state.textColor, SystemColor(id->system)) << view.name << " " << label.text;
            EXPECT_EQ(label.state.bkMode, BackgroundMode::kOpaque);
            EXPECT_EQ(label.state.bkColor, canvas.WindowColor());
            // Labels may flip vertically to the other side of their point but keep the horizontal
            // alignment. For Range, kTaCenter | kTaTop may also appear as kTaCenter | kTaBottom.
            const unsigned otherSide = (view.align & kTaHorizontalMask) |
                                       ((view.align & kTaVerticalMask) == kTaTop ? kTaBottom : kTaTop);
            EXPECT_TRUE(label.state.align == view.align || label.state.align == otherSide) << view.name;
            const CPlotMapper& mapper = LayoutOf(view.viewIndex).mapper;
            bool onItsCurve = false;
            // Searches the satellite's visible samples for one that maps exactly onto the label's
            // point.
            for (int k = 0; k <= 120 && !onItsCurve; ++k)
                onItsCurve =
                    engine.IsVisibleAtSample(sv, k) &&
                    Point{mapper.MapX(k), mapper.MapY(static_cast<int>(view.value(engine, sv, k)))} ==
                        label.points[0];
            EXPECT_TRUE(onItsCurve) << view.name << " " << label.text;
        }
        EXPECT_GT(labels, 60) << view.name;
    }
}

// The Range scale of GPS would leave the geosynchronous satellites far above the plot: with other
// systems it reaches from 18 000 to 42 000 km and every satellite's curve stays inside the plot.
TEST_F(SvCurvesGnssDayTest, RangeScaleHoldsEverySystem)
{
    CZeltDoc& doc = MakeGnssDay();
    const Rect page{0, 0, 27700, 19000};
    RecordingCanvas measuring;
    // Builds the legend with a separate measuring canvas so LayoutPlot yields the same plot
    // rectangle the printed page uses.
    const SystemLegend legend(measuring, doc.Engine(), CanvasMetrics(), LegendSample::kLine);
    const PlotLayout layout = LayoutPlot(page, CanvasMetrics(), kWideRangeGraph, 0, &legend);
    const Rect& plot = layout.plot;
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewRange, doc, canvas, page, 1);
    int curveLines = 0;
    for (const Segment& line : canvas.Lines()) {
        // Legend samples are drawn as lines too, so only thick lines starting outside the legend
        // box count as curve segments.
        if (line.pen.width != kThick || layout.legend.Contains(line.from))
            continue;
        ++curveLines;
        for (const Point p : {line.from, line.to}) {
            EXPECT_TRUE(p.x >= plot.left && p.x <= plot.right && p.y >= plot.top && p.y <= plot.bottom)
                << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(curveLines, 1000);
    // The combined scale must label 36000; after confirming only the first system, the scale must
    // show 26000 and no longer reach 36000.
    EXPECT_NE(canvas.FindText("36000"), nullptr);

    doc.OnSystemsConfirmed({true, false, false, false, false, false});
    RecordingCanvas gpsAlone(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewRange, doc, gpsAlone, page, 1);
    EXPECT_NE(gpsAlone.FindText("26000"), nullptr);
    EXPECT_EQ(gpsAlone.FindText("36000"), nullptr);
}
