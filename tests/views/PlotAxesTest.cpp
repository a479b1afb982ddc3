/*
 * Checks what DrawPlotFrame, DrawPlotAxes and DrawPlotGrid put on a recording canvas for each time
 * graph, against the PlotLayout that LayoutOf gives that view. Each axis has ticks on both edges,
 * drawn out and back, and labels and titles with fixed anchors, alignments and colours. Grid lines
 * stop short of the frame, and the DOP scale is logarithmic by decades. Every expected position is
 * worked from the recording canvas's fixed cells, so changing the cell sizes or the tick formulas
 * moves the numbers here.
 */
#include "ViewFixture.h"

#include "views/PlotAxes.h"
#include "views/PlotStyle.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <array>

namespace
{

// With the recording canvas's bold cell height of 360, bch / 8 is 45; a major tick and the gap
// between frame and label are both twice that, 90.
constexpr int kTick = 45;      // max(1, bch / 8)
constexpr int kMajorTick = 90; // 2t
constexpr int kGap = 90;       // 2 bch / 8

// Matches a segment only in the direction it was drawn, with exactly that pen, and only in logical
// units, so a reversed or device-pixel segment does not count.
bool HasSegment(const std::vector<Segment>& lines, Point from, Point to, const Pen& pen)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
        return s.from == from && s.to == to && s.pen == pen && !s.devicePixels;
    });
}

// A tick across an edge is drawn there and back.
void ExpectTick(const std::vector<Segment>& lines, Point a, Point b)
{
    EXPECT_TRUE(HasSegment(lines, a, b, kFramePen)) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    EXPECT_TRUE(HasSegment(lines, b, a, kFramePen)) << b.x << "," << b.y << " -> " << a.x << "," << a.y;
}

// Collects every text with exactly this string, so a caller can count duplicates, such as the two
// copies of a labelled Y value.
std::vector<CanvasCall> TextsEqual(const RecordingCanvas& canvas, const std::string& text)
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : canvas.Texts()) {
        if (call.text == text)
            found.push_back(call);
    }
    return found;
}

bool IsGridPen(const Pen& pen)
{
    return pen == kGridPen || pen == kGridDotPen;
}

} // namespace

class PlotAxesTest : public ViewTest
{
  protected:
    // Draws frame, axes and grid in that order on a fresh canvas, then fails if any of them left a
    // canvas setting changed, since later drawing would inherit it.
    RecordingCanvas DrawAxes(CZeltDoc& doc, int viewIndex)
    {
        RecordingCanvas canvas;
        const PlotLayout layout = LayoutOf(viewIndex);
        DrawPlotFrame(canvas, layout);
        DrawPlotAxes(canvas, doc, layout, *FindTimeGraph(viewIndex));
        DrawPlotGrid(canvas, layout, *FindTimeGraph(viewIndex));
        EXPECT_EQ(canvas.Settings(), CanvasState{}) << "view " << viewIndex << " left a setting changed";
        return canvas;
    }
};

TEST_F(PlotAxesTest, FrameIsOneClosedBlackOutline)
{
    CZeltDoc& doc = MakeDocument();
    const RecordingCanvas canvas = DrawAxes(doc, kViewSchedule);
    const Rect p = LayoutOf(kViewSchedule).plot;
    const std::vector<Segment> lines = canvas.Lines();
    EXPECT_TRUE(HasSegment(lines, {p.left, p.top}, {p.right, p.top}, kFramePen));
    EXPECT_TRUE(HasSegment(lines, {p.right, p.top}, {p.right, p.bottom}, kFramePen));
    EXPECT_TRUE(HasSegment(lines, {p.right, p.bottom}, {p.left, p.bottom}, kFramePen));
    EXPECT_TRUE(HasSegment(lines, {p.left, p.bottom}, {p.left, p.top}, kFramePen));
}

TEST_F(PlotAxesTest, TimeTicksRunFromTheFirstToTheLastSampleOnBothEdges)
{
    CZeltDoc& doc = MakeDocument();
    const RecordingCanvas canvas = DrawAxes(doc, kViewElevation);
    const PlotLayout layout = LayoutOf(kViewElevation);
    const std::vector<Segment> lines = canvas.Lines();
    // Ticks fall every 12 samples across 0..120, and those at multiples of 24 are major: x = 36
    // gives 36 % 24 = 12, a minor tick of 45 each side of the edge, while x = 48 gets 90.
    for (int x = 0; x <= 120; x += 12) {
        const int X = layout.mapper.MapX(x);
        const int len = x % 24 == 0 ? kMajorTick : kTick;
        for (const int edge : {layout.plot.top, layout.plot.bottom})
            ExpectTick(lines, {X, edge - len}, {X, edge + len});
    }
    // Nothing between the 12-sample ticks.
    const int between = layout.mapper.MapX(6);
    EXPECT_FALSE(
        std::any_of(lines.begin(), lines.end(), [&](const Segment& s) { return s.from.x == between; }));
}

TEST_F(PlotAxesTest, YTicksIncludeBothEndsAndTheMajorOnesAreLabelledOnBothSides)
{
    CZeltDoc& doc = MakeDocument();
    const RecordingCanvas canvas = DrawAxes(doc, kViewSchedule);
    const PlotLayout layout = LayoutOf(kViewSchedule);
    const std::vector<Segment> lines = canvas.Lines();
    // The Schedule's Y scale counts satellites 0..32: every integer gets a tick on the left and
    // right edges, and every fifth is major and labelled.
    for (int y = 0; y <= 32; ++y) {
        const int Y = layout.mapper.MapY(y);
        const int len = y % 5 == 0 ? kMajorTick : kTick;
        for (const int edge : {layout.plot.left, layout.plot.right})
            ExpectTick(lines, {edge - len, Y}, {edge + len, Y});

        const std::vector<CanvasCall> labels = TextsEqual(canvas, std::to_string(y));
        if (y % 5 != 0) {
            EXPECT_TRUE(labels.empty()) << y;
            continue;
        }
        // The left label must be the first found: it sits kGap left of the frame and is
        // right-aligned on its baseline, while its twin sits kGap right of the frame and is
        // left-aligned.
        ASSERT_EQ(labels.size(), 2u) << y;
        EXPECT_EQ(labels[0].points[0], (Point{layout.plot.left - kGap, Y}));
        EXPECT_EQ(labels[0].state.align, kTaRight | kTaBaseline);
        EXPECT_EQ(labels[1].points[0], (Point{layout.plot.right + kGap, Y}));
        EXPECT_EQ(labels[1].state.align, kTaLeft | kTaBaseline);
        EXPECT_EQ(labels[1].state.textColor, kBlack);
    }
}

TEST_F(PlotAxesTest, TimeLabelsAndAxisTitlesStandWhereTheyBelong)
{
    CZeltDoc& doc = MakeDocument();
    const RecordingCanvas canvas = DrawAxes(doc, kViewSchedule);
    const PlotLayout layout = LayoutOf(kViewSchedule);
    const Rect& p = layout.plot;

    struct Expected {
        std::string text;
        Point at;
        unsigned align;
        Color color;
    };
    // Time labels hang kGap below the bottom edge, top-aligned and centred on each end and on the
    // middle; Sv and Count stand at half the plot's left x, their feet at world 27 and 7.
    const Expected expected[] = {
        {doc.StartTimeOfDayText(), {p.left, p.bottom + kGap}, kTaCenter | kTaTop, kBlack},
        {doc.EndTimeOfDayText(), {p.right, p.bottom + kGap}, kTaCenter | kTaTop, kBlack},
        {"Local Time", {(p.left + p.right) / 2, p.bottom + kGap}, kTaCenter | kTaTop, kNavy},
        {"Sv", {p.left / 2, layout.mapper.MapY(27)}, kTaCenter | kTaBottom, kNavy},
        {"Count", {p.left / 2, layout.mapper.MapY(7)}, kTaCenter | kTaBottom, kRed},
    };
    for (const Expected& e : expected) {
        const CanvasCall* call = canvas.FindText(e.text);
        ASSERT_NE(call, nullptr) << e.text;
        EXPECT_EQ(call->points[0], e.at) << e.text;
        EXPECT_EQ(call->state.align, e.align) << e.text;
        EXPECT_EQ(call->state.textColor, e.color) << e.text;
        EXPECT_EQ(call->state.bkMode, BackgroundMode::kTransparent) << e.text;
    }
    EXPECT_EQ(doc.StartTimeOfDayText(), "8h 0m 0s");
}

TEST_F(PlotAxesTest, EachGraphLabelsItsOwnScale)
{
    CZeltDoc& doc = MakeDocument();
    struct Row {
        int viewIndex;
        std::vector<std::string> labels;
        std::vector<std::string> titles;
    };
    // Only right-aligned baseline texts are collected, which are the left-edge labels, in
    // ascending value; the titles use other anchors and are looked up separately.
    const Row rows[] = {
        {kViewRange, {"20000", "22000", "24000", "26000"}, {"Range", "(kms)"}},
        {kViewDoppler, {"-1000", "-500", "0", "500", "1000"}, {"Doppler", "(m/s)"}},
        {kViewElevation, {"0", "30", "60", "90"}, {"Ev (deg)"}},
        {kViewAzimuth, {"0", "60", "120", "180", "240", "300", "360"}, {"Az (deg)"}},
        {kViewGdop, {"0.1", "1", "10", "100"}, {"GDOP"}},
    };
    for (const Row& row : rows) {
        const RecordingCanvas canvas = DrawAxes(doc, row.viewIndex);
        std::vector<std::string> labels;
        for (const CanvasCall& call : canvas.Texts()) {
            if (call.state.align == (kTaRight | kTaBaseline))
                labels.push_back(call.text);
        }
        EXPECT_EQ(labels, row.labels) << "view " << row.viewIndex;
        for (const std::string& title : row.titles)
            EXPECT_NE(canvas.FindText(title), nullptr) << title;
    }
}

TEST_F(PlotAxesTest, SecondTitleLineIsOneLineLower)
{
    CZeltDoc& doc = MakeDocument();
    const RecordingCanvas canvas = DrawAxes(doc, kViewRange);
    const PlotLayout layout = LayoutOf(kViewRange);
    // The Range graph's world Y is in metres, so 25,000,000 is the 25000 km level where the title
    // stands.
    const int Y = layout.mapper.MapY(25'000'000);
    ASSERT_NE(canvas.FindText("Range"), nullptr);
    ASSERT_NE(canvas.FindText("(kms)"), nullptr);
    EXPECT_EQ(canvas.FindText("Range")->points[0], (Point{720, Y}));
    // The second line sits 300 lower, the recording canvas's normal cell height, so the two title
    // lines do not overlap.
    EXPECT_EQ(canvas.FindText("(kms)")->points[0], (Point{720, Y + 300}));
}

TEST_F(PlotAxesTest, DopScaleHasDecadeLinesAndTicksAtTheMultiples)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnDopType(kDopPdop);
    const RecordingCanvas canvas = DrawAxes(doc, kViewGdop);
    const PlotLayout layout = LayoutOf(kViewGdop);
    const Rect& p = layout.plot;
    const std::vector<Segment> lines = canvas.Lines();
    // DOP world Y is 1000 log10 of the value, so 0.1, 1, 10 and 100 fall at -1000, 0, 1000 and
    // 2000; each decade is a frame-pen line running a major tick beyond both edges.
    for (const int decadeY : {-1000, 0, 1000, 2000}) {
        const int Y = layout.mapper.MapY(decadeY);
        EXPECT_TRUE(HasSegment(lines, {p.left - kMajorTick, Y}, {p.right + kMajorTick, Y}, kFramePen))
            << decadeY;
    }
    EXPECT_EQ(layout.mapper.MapY(-1000), p.bottom);
    EXPECT_EQ(layout.mapper.MapY(2000), p.top);
    // 2, 5 and 9 in the decade 1..10: 1000 log10 truncated.
    ExpectTick(lines, {p.left - kTick, layout.mapper.MapY(301)}, {p.left + kTick, layout.mapper.MapY(301)});
    // Within a decade, 1000 log10 2 = 301.03 truncates to 301 and log10 9 gives 954, both minor;
    // 5, at 698 from 698.97, gets a major tick, checked here on the right edge.
    ExpectTick(lines, {p.right - kMajorTick, layout.mapper.MapY(698)},
               {p.right + kMajorTick, layout.mapper.MapY(698)});
    ExpectTick(lines, {p.left - kTick, layout.mapper.MapY(954)}, {p.left + kTick, layout.mapper.MapY(954)});
    // Truncation is toward zero, so 0.2 gives -698 from -698.97, not -699.
    EXPECT_EQ(DecadeWorldY(0.2), -698);
    EXPECT_EQ(DecadeWorldY(100), 2000);

    ASSERT_NE(canvas.FindText("PDOP"), nullptr);
    EXPECT_EQ(canvas.FindText("PDOP")->points[0].y, layout.mapper.MapY(1300));
    EXPECT_EQ(canvas.FindText("GDOP"), nullptr);
}

TEST_F(PlotAxesTest, GridLinesStopShortOfTheFrame)
{
    CZeltDoc& doc = MakeDocument();
    struct Row {
        int viewIndex;
        std::size_t vertical;
        std::size_t horizontal;
        std::size_t solid;
    };
    // Vertical lines are the 9 at x = 12..108, with 4 solid. Elevation adds 8 horizontal lines
    // with 2 solid, 6 solid in all. Azimuth adds 35 with 5 solid, Range 5 with 2, and Doppler 19
    // with 3. GDOP adds 8 multiples, 2..9, in each of three decades, its three 5s solid.
    const Row rows[] = {
        {kViewSchedule, 9, 0, 4},  // x = 12..108; solid at 24, 48, 72, 96
        {kViewElevation, 9, 8, 6}, // y = 100..800; solid at 300, 600
        {kViewAzimuth, 9, 35, 9},  // y = 100..3500; solid at 600 .. 3000
        {kViewRange, 9, 5, 6},     // 21000..25000 km; solid at 22000, 24000
        {kViewDoppler, 9, 19, 7},  // -900..900; solid at -500, 0, 500
        {kViewGdop, 9, 24, 7},     // 2..9 in three decades; solid at 5
    };
    for (const Row& row : rows) {
        const RecordingCanvas canvas = DrawAxes(doc, row.viewIndex);
        const PlotLayout layout = LayoutOf(row.viewIndex);
        const Rect& p = layout.plot;
        std::size_t vertical = 0;
        std::size_t horizontal = 0;
        std::size_t solid = 0;
        for (const Segment& s : canvas.Lines()) {
            if (!IsGridPen(s.pen))
                continue;
            const bool isSolid = s.pen == kGridPen;
            solid += isSolid ? 1 : 0;
            // A solid line stops a major tick's length short of the frame and a dotted one a minor
            // tick's, so each grid line begins where the inward tick at its position ends.
            const int len = isSolid ? kMajorTick : kTick;
            if (s.from.x == s.to.x) {
                ++vertical;
                EXPECT_EQ(s.from.y, p.top + len);
                EXPECT_EQ(s.to.y, p.bottom - len);
                EXPECT_GT(s.from.x, p.left);
                EXPECT_LT(s.from.x, p.right);
            } else {
                ++horizontal;
                EXPECT_EQ(s.from.y, s.to.y);
                EXPECT_EQ(s.from.x, p.left + len);
                EXPECT_EQ(s.to.x, p.right - len);
                EXPECT_GT(s.from.y, p.top);
                EXPECT_LT(s.from.y, p.bottom);
            }
        }
        EXPECT_EQ(vertical, row.vertical) << "view " << row.viewIndex;
        EXPECT_EQ(horizontal, row.horizontal) << "view " << row.viewIndex;
        EXPECT_EQ(solid, row.solid) << "view " << row.viewIndex;
    }
}

// Options > UTC Axis adds a row of the epoch's ends in UTC under the local one; an epoch of a whole
// day, whose two ends read the same, dates both rows' labels, which stay whole inside the drawing.
TEST_F(PlotAxesTest, TheTimeLabelsInUtcAndTheDatesOfADayLongEpoch)
{
    struct Row {
        bool utcAxis;
        double offsetH;
        double durationH;
        std::vector<std::string> local; // start and end
        std::vector<std::string> utc;   // empty: no UTC row
    };
    // With an offset of 2 h, 8h local is 6h UTC; with 9 h, 8h local on the 12th is 23h UTC on the
    // 11th, and the whole-day epochs date every label.
    const Row rows[] = {
        {false, 2, 12, {"8h 0m 0s", "20h 0m 0s"}, {}},
        {true, 2, 12, {"8h 0m 0s", "20h 0m 0s"}, {"6h 0m 0s", "18h 0m 0s"}},
        {false, 0, 24, {"12/12/2026 8h 0m 0s", "12/13/2026 8h 0m 0s"}, {}},
        {true,
         9,
         24,
         {"12/12/2026 8h 0m 0s", "12/13/2026 8h 0m 0s"},
         {"12/11/2026 23h 0m 0s", "12/12/2026 23h 0m 0s"}},
    };
    CZeltDoc& doc = MakeDocument();
    const Rect& p = LayoutOf(kViewElevation).plot;
    for (const Row& row : rows) {
        // OnUtcAxis toggles the option, so it is called only when the wanted state differs from
        // the document's.
        if (doc.UtcAxis() != row.utcAxis)
            doc.OnUtcAxis();
        doc.OnTimeZoneConfirmed(row.offsetH * 3600);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2026, 12, 12, 8, 0, 0), row.durationH * 3600);
        const RecordingCanvas canvas = DrawAxes(doc, kViewElevation);

        // Each label is centred on its end unless that would cut it at the drawing's edge.
        const auto centre = [&](int end, const std::string& text) {
            // Half the label's width is the nearest its centre may come to either side of
            // kViewRect, so a long dated label at p.left is pushed inward until its end meets the
            // view's edge.
            const int half = RecordingCanvas::TextExtent(text, ViewFontKind::kNormal).cx / 2;
            return std::clamp(end, kViewRect.left + half, kViewRect.right - half);
        };
        const auto expectRow = [&](const std::vector<std::string>& labels, int y) {
            const std::array<Point, 2> at = {Point{centre(p.left, labels[0]), y},
                                             Point{centre(p.right, labels[1]), y}};
            for (std::size_t i = 0; i < 2; ++i) {
                const std::vector<CanvasCall> found = TextsEqual(canvas, labels[i]);
                ASSERT_EQ(found.size(), 1U) << labels[i];
                EXPECT_EQ(found[0].points[0], at[i]) << labels[i];
                EXPECT_EQ(found[0].state.align, kTaCenter | kTaTop) << labels[i];
            }
        };
        expectRow(row.local, p.bottom + kGap);
        // The UTC row lies one normal cell height below the local row, and its navy UTC title is
        // centred between the ends like Local Time.
        const int utcY = p.bottom + kGap + RecordingCanvas::kNormalCell.cy;
        if (row.utc.empty()) {
            EXPECT_EQ(canvas.FindText("UTC"), nullptr);
            continue;
        }
        expectRow(row.utc, utcY);
        const CanvasCall* title = canvas.FindText("UTC");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->points[0], (Point{(p.left + p.right) / 2, utcY}));
        EXPECT_EQ(title->state.textColor, kNavy);
    }
}
