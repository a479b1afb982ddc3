/*
 * Tests for the time-graph views: the header lines from DrawViewHeader, the DOP title, the time
 * cursor from DrawTimeCursor and DrawCursor, and how TimeAtPoint maps a click to a sample time.
 * Each test draws onto a RecordingCanvas and inspects the recorded calls. The cursor draws in
 * device pixels, so its lines are told apart from the rest by that flag, and the k-constants give
 * the device-pixel edges of the standard plot to compare them with. Most tests also check that
 * drawing leaves the canvas settings at their default and no state open. DejaVuCanvas swaps in
 * other font metrics so the cursor's triangle can be checked against the header at several
 * resolutions.
 */
#include "ViewFixture.h"

#include "res/StringTable.h"
#include "views/PlotStyle.h"
#include "views/ScheduleLegend.h"
#include "views/ScheduleView.h"
#include "views/TimeCursor.h"
#include "views/TimeGraphView.h"
#include "views/ViewHeader.h"
#include "views/ViewTable.h"

namespace
{

// Keeps only the segments flagged as drawn in device pixels; the tests read these as the cursor's
// lines, so an empty result means no cursor was drawn.
std::vector<Segment> DeviceLines(const RecordingCanvas& canvas)
{
    std::vector<Segment> lines;
    for (const Segment& s : canvas.Lines()) {
        if (s.devicePixels)
            lines.push_back(s);
    }
    return lines;
}

// The recording canvas's device pixels of the standard plot: 1440 / 25, 1800 / 25, 18920 / 25, 11280 / 25.
constexpr int kPl = 58;
// Each is rounded to the nearest pixel: 1440 / 25 = 57.6 gives 58, 18920 / 25 = 756.8 gives 757
// and 11280 / 25 = 451.2 gives 451.
constexpr int kPt = 72;
constexpr int kPr = 757;
constexpr int kPb = 451;
// On the screen the plot leaves room for the cursor's triangle below the five header lines:
// (360 + 4 x 300 + 14 x 25) / 25.
constexpr int kScreenPt = 76;

} // namespace

// Shared fixture for the view tests below; it adds only a reader for the header's lines.
class TimeGraphViewTest : public ViewTest
{
  protected:
    // A header line is a text aligned centre-top whose anchor is at the middle of kViewRect; the
    // texts come in drawing order, so element 0 is the title.
    static std::vector<std::string> HeaderTexts(const RecordingCanvas& canvas)
    {
        std::vector<std::string> texts;
        for (const CanvasCall& call : canvas.Texts()) {
            if (call.state.align == (kTaCenter | kTaTop) && call.points[0].x == kViewRect.right / 2)
                texts.push_back(call.text);
        }
        return texts;
    }
};

TEST_F(TimeGraphViewTest, HeaderHasFourLinesForARecentAlmanac)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    ASSERT_FALSE(doc.AlmanacTooOld());
    RecordingCanvas canvas;
    DrawViewHeader(canvas, doc, CanvasMetrics(), kViewRect, "Title");

    const std::vector<CanvasCall> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 4u);
    const std::string expected[] = {"Title", doc.SiteCaption(), doc.EpochCaption(), doc.OptionsCaption()};
    const int expectedY[] = {0, 360, 660, 960};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i]);
        EXPECT_EQ(texts[i].points[0], (Point{10000, expectedY[i]}));
        EXPECT_EQ(texts[i].state.align, kTaCenter | kTaTop);
        EXPECT_EQ(texts[i].state.textColor, kBlack);
        EXPECT_EQ(texts[i].state.font, i == 0 ? ViewFontKind::kBold : ViewFontKind::kNormal);
    }
    EXPECT_EQ(doc.OptionsCaption(), "With almanac 12/12/2026, age 0.3 d; Ev Min: 5.0 deg; Curtain ignored");
    // Comparing with a default CanvasState checks that the header restored every setting it
    // changed.
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

TEST_F(TimeGraphViewTest, HeaderWarnsInRedOfAnOldAlmanac)
{
    CZeltDoc& doc = MakeDocument(); // the shipped almanac of 2024 against an epoch in 2026
    ASSERT_TRUE(doc.AlmanacTooOld());
    RecordingCanvas canvas;
    DrawViewHeader(canvas, doc, CanvasMetrics(), kViewRect, "Title");

    const std::vector<CanvasCall> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4].text, "WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION");
    // The warning takes the fifth line, 300 below the fourth at 960, and only it is red.
    EXPECT_EQ(texts[4].points[0], (Point{10000, 1260}));
    EXPECT_EQ(texts[4].state.textColor, kRed);
    EXPECT_EQ(texts[3].state.textColor, kBlack);
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

// DrawView draws the page without the cursor, which comes from DrawCursor alone; no device-pixel
// lines means no triangle and no cursor line.
TEST_F(TimeGraphViewTest, DrawViewShowsTheTitleButNotTheCursor)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    RecordingCanvas canvas;
    TimeGraphView(*FindTimeGraph(kViewSchedule)).DrawView(doc, canvas, kViewRect);
    ASSERT_FALSE(HeaderTexts(canvas).empty());
    EXPECT_EQ(HeaderTexts(canvas)[0], "Predicted SVs - Schedule");
    EXPECT_TRUE(DeviceLines(canvas).empty());
    EXPECT_EQ(canvas.Settings(), CanvasState{});
    EXPECT_EQ(canvas.OpenStates(), 0);
}

// The title names the DOP plotted and the mode; the y axis names the DOP too.
TEST_F(TimeGraphViewTest, DopTitleNamesTheDopSelectedAndTheMode)
{
    CZeltDoc& doc = MakeDocument();
    const struct {
        int type;
        const char* title;
        const char* axis;
    } cases[] = {
        {kDopGdop, "Geometric Dilution of Precision", "GDOP"},
        {kDopPdop, "Position Dilution of Precision", "PDOP"},
        {kDopHdop, "Horizontal Dilution of Precision", "HDOP"},
        {kDopVdop, "Vertical Dilution of Precision", "VDOP"},
        {kDopTdop, "Time Dilution of Precision", "TDOP"},
    };
    for (const auto& c : cases) {
        doc.OnDopType(c.type);
        RecordingCanvas canvas;
        TimeGraphView(*FindTimeGraph(kViewGdop)).DrawView(doc, canvas, kViewRect);
        // The document starts in the 3D+T mode, so every title in the table carries that suffix.
        EXPECT_EQ(HeaderTexts(canvas).at(0), std::string(c.title) + " (3D+T)");
        EXPECT_NE(canvas.FindText(c.axis), nullptr) << c.axis;
    }
    doc.OnDopType(kDopHdop);
    // Switching to 2D changes only the suffix; the DOP name still follows the selected type.
    doc.OnDopMode2D();
    RecordingCanvas flat;
    TimeGraphView(*FindTimeGraph(kViewGdop)).DrawView(doc, flat, kViewRect);
    EXPECT_EQ(HeaderTexts(flat).at(0), "Horizontal Dilution of Precision (2D+T)");
}

TEST_F(TimeGraphViewTest, CursorInsideTheEpochIsATriangleAndALine)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    doc.OnTimeClicked(engine.StartTime() + 60 * engine.TimeStep());
    RecordingCanvas canvas;
    TimeGraphView(*FindTimeGraph(kViewRange)).DrawCursor(doc, canvas, kViewRect);

    // The plot spans kPr - kPl = 699 pixels; 60 steps in is halfway, so X = floor(0.5 × 699 + 0.5)
    // = 350 pixels right of kPl.
    const int X = kPl + 350; // floor(0.5 × 699 + 0.5)
    const std::vector<Segment> lines = DeviceLines(canvas);
    // Three edges of the triangle above the plot, then two white outline lines and the black
    // cursor line.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].from, (Point{X - 5, kScreenPt - 12}));
    EXPECT_EQ(lines[0].to, (Point{X, kScreenPt - 7}));
    EXPECT_EQ(lines[1].to, (Point{X + 5, kScreenPt - 12}));
    EXPECT_EQ(lines[2].to, (Point{X - 5, kScreenPt - 12}));
    // A white pixel on either side, then the black line over the plot, so that it shows on a bar.
    const int expectedX[] = {X - 1, X + 1, X};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[3 + i].from, (Point{expectedX[i], kScreenPt}));
        EXPECT_EQ(lines[3 + i].to, (Point{expectedX[i], kPb}));
        EXPECT_EQ(lines[3 + i].pen.color, i < 2 ? Rgb(255, 255, 255) : kBlack);
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].pen.color, kBlack);
    // Every line is in device pixels: the cursor draws nothing in logical units.
    EXPECT_EQ(canvas.Lines().size(), lines.size());
    EXPECT_EQ(canvas.OpenStates(), 0);
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

// At either end of the epoch only the triangle is drawn, with its apex at the plot's left or right
// pixel.
TEST_F(TimeGraphViewTest, CursorAtTheEpochEdgesHasNoLine)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    const PlotLayout layout = LayoutOf(kViewRange);
    struct Row {
        double t;
        int x;
    };
    const Row rows[] = {{engine.StartTime(), kPl}, {engine.StartTime() + engine.Duration(), kPr}};
    for (const Row& row : rows) {
        RecordingCanvas canvas;
        DrawTimeCursor(canvas, layout, engine, row.t);
        const std::vector<Segment> lines = DeviceLines(canvas);
        ASSERT_EQ(lines.size(), 3u);
        // LayoutOf's plot leaves no cursor room, so its top is kPt and the apex sits 7 pixels
        // above it.
        EXPECT_EQ(lines[0].to, (Point{row.x, kPt - 7}));
    }
}

TEST_F(TimeGraphViewTest, CursorOutlineKeepsOffTheFrame)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    RecordingCanvas canvas;
    // One pixel right of the left edge: the outline's left pixel would fall on the frame.
    DrawTimeCursor(canvas, LayoutOf(kViewRange), engine,
                   engine.StartTime() + engine.Duration() / (kPr - kPl));
    const std::vector<Segment> lines = DeviceLines(canvas);
    ASSERT_EQ(lines.size(), 5u);
    // With the cursor at kPl + 1, the left white line would land on the frame at kPl and is
    // dropped, leaving the right one at kPl + 2 and the black line at kPl + 1.
    EXPECT_EQ(lines[3].from.x, kPl + 2);
    EXPECT_EQ(lines[4].from.x, kPl + 1);
}

// Times a whole sample step or more outside the epoch, a huge offset and NaN all draw nothing;
// inside the epoch, printers and pictures also get nothing.
TEST_F(TimeGraphViewTest, CursorIsDrawnOnlyOnTheScreenAndOnlyWithinTheEpoch)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    const PlotLayout layout = LayoutOf(kViewSchedule);
    const double inside = engine.StartTime() + engine.TimeStep();
    // A second outside still rounds onto the edge pixel; a sample step does not.
    const double outside[] = {engine.StartTime() - engine.TimeStep(),
                              engine.StartTime() + engine.Duration() + engine.TimeStep(),
                              engine.StartTime() + 1e300, std::numeric_limits<double>::quiet_NaN()};
    for (const double t : outside) {
        RecordingCanvas canvas;
        DrawTimeCursor(canvas, layout, engine, t);
        EXPECT_TRUE(canvas.Calls().empty()) << t;
    }
    for (const CanvasTarget target : {CanvasTarget::kPrinter, CanvasTarget::kPicture}) {
        RecordingCanvas canvas(target);
        DrawTimeCursor(canvas, layout, engine, inside);
        EXPECT_TRUE(canvas.Calls().empty());
    }
    RecordingCanvas screen;
    DrawTimeCursor(screen, layout, engine, inside);
    // The screen, the canvas's default target, gets the full six lines.
    EXPECT_EQ(DeviceLines(screen).size(), 6u);
}

TEST_F(TimeGraphViewTest, ClickLandsOnTheNearestSampleInsideThePlotOnly)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    RecordingCanvas canvas;
    // The shipped almanac has an unhealthy satellite: its legend moves the plot down.
    const ScheduleLegend legend(canvas, engine, ShownGpsSatellites(engine), CanvasMetrics());
    // The legend must be there, or the plot rectangle would not be the one TimeAtPoint uses.
    ASSERT_FALSE(legend.Empty());
    const Rect p =
        LayoutPlot(kViewRect, CanvasMetrics(), *FindTimeGraph(kViewSchedule), TimeCursorRoom(canvas), &legend)
            .plot;
    const int middle = (p.top + p.bottom) / 2;
    // The epoch spans 120 steps, since 60 steps land at the middle; a sample's width is one 120th
    // of the plot.
    const int sampleWidth = (p.right - p.left) / 120;
    struct Row {
        Point point;
        double expected;
    };
    // Clicks round to the nearest sample: 2/5 of a sample gives the start, 3/5 the next step. The
    // plot is half-open: its left and top edges hit, while its right and bottom edges give
    // kNoTime.
    const Row rows[] = {
        {{p.left, middle}, engine.StartTime()},
        {{p.left, p.top}, engine.StartTime()},
        {{p.left + (p.right - p.left) / 2, middle}, engine.StartTime() + 60 * engine.TimeStep()},
        {{p.left + sampleWidth * 2 / 5, p.bottom - 1}, engine.StartTime()},
        {{p.left + sampleWidth * 3 / 5, middle}, engine.StartTime() + engine.TimeStep()},
        {{p.right - 1, middle}, engine.StartTime() + engine.Duration()},
        {{p.right, middle}, kNoTime},
        {{p.left - 1, middle}, kNoTime},
        {{p.left + 100, p.top - 1}, kNoTime}, // the header
        {{p.left + 100, p.bottom}, kNoTime},
    };
    const TimeGraphView view(*FindTimeGraph(kViewSchedule));
    for (const Row& row : rows)
        EXPECT_EQ(view.TimeAtPoint(doc, canvas, kViewRect, row.point), row.expected)
            << row.point.x << ", " << row.point.y;
}

// A canvas whose fonts measure as DejaVu Sans does at a given resolution: the bold title is
// relatively shorter than the helper fonts the layout margins were made for.
class DejaVuCanvas : public RecordingCanvas
{
  public:
    // Converts logical units to pixels at dpi pixels per 2540 units and back, so at 96 dpi a
    // 13-pixel normal line measures about 344 units.
    DejaVuCanvas(int dpi, int normalPixels, int boldPixels)
        : dpi_(dpi), normalPixels_(normalPixels), boldPixels_(boldPixels)
    {
    }

    Size GetTextExtent(std::string_view text) override
    {
        // The base call's extent is discarded; only the DejaVu-style measure is returned.
        RecordingCanvas::GetTextExtent(text);
        return {Logical(Pixels(text, State().font)), Logical(Height(State().font))};
    }
    Point LogicalToDevice(Point p) const override
    {
        return {MulDiv(p.x, dpi_, 2540), MulDiv(p.y, dpi_, 2540)};
    }
    Point DeviceToLogical(Point p) const override { return {Logical(p.x), Logical(p.y)}; }

    int Height(ViewFontKind font) const { return font == ViewFontKind::kBold ? boldPixels_ : normalPixels_; }
    // An average glyph of 0.6 of the line height.
    int Pixels(std::string_view text, ViewFontKind font) const
    {
        // For example "23h" in a 13-pixel font takes 3 × 13 × 3 / 5 = 23 pixels after integer
        // division.
        return static_cast<int>(text.size()) * Height(font) * 3 / 5;
    }

  private:
    int Logical(int pixels) const { return MulDiv(pixels, 2540, dpi_); }

    int dpi_;
    int normalPixels_;
    int boldPixels_;
};

TEST_F(TimeGraphViewTest, CursorTriangleCoversNoHeaderLine)
{
    // Line heights of DejaVu Sans (ascent + descent) at the em sizes of the view fonts.
    struct FontRow {
        int dpi;
        int normalPixels;
        int boldPixels;
    };
    // Five resolutions, each with its normal and bold line heights in pixels.
    const FontRow fonts[] = {{72, 9, 11}, {96, 13, 15}, {120, 15, 20}, {144, 19, 24}, {192, 25, 31}};
    const Rect drawings[] = {kViewRect, {0, 0, 3000, 2000}};

    CZeltDoc& doc = MakeDocument(); // an old almanac: the header has its fifth, red line
    ASSERT_TRUE(doc.AlmanacTooOld());
    const PredictionEngine& engine = doc.Engine();
    for (const FontRow& f : fonts) {
        for (const int viewIndex : {kViewSchedule, kViewRange}) {
            for (const Rect& drawing : drawings) {
                // The cursor at the epoch's start and middle, on both views and both drawing
                // sizes, for each resolution.
                for (const double t : {engine.StartTime(), engine.StartTime() + engine.Duration() / 2}) {
                    doc.OnCurrentTimeConfirmed(t);
                    DejaVuCanvas canvas(f.dpi, f.normalPixels, f.boldPixels);
                    const TimeGraphView view(*FindTimeGraph(viewIndex));
                    view.DrawView(doc, canvas, drawing);
                    // Only the calls made before DrawCursor are searched for header lines, so the
                    // cursor's own calls are never counted.
                    const std::size_t drawn = canvas.Calls().size();
                    view.DrawCursor(doc, canvas, drawing);

                    // The triangle: the cursor's first three lines, in device pixels.
                    const std::vector<Segment> cursor = DeviceLines(canvas);
                    ASSERT_GE(cursor.size(), 3u);
                    // The triangle's rows are the extremes of the y values of its three edges.
                    int triangleTop = cursor[0].from.y;
                    int triangleBottom = cursor[0].from.y;
                    for (std::size_t i = 0; i < 3; ++i) {
                        for (const Point p : {cursor[i].from, cursor[i].to}) {
                            triangleTop = std::min(triangleTop, p.y);
                            triangleBottom = std::max(triangleBottom, p.y);
                        }
                    }
                    // The first edge ends at the apex, which gives the triangle's x.
                    const int triangleX = cursor[0].to.x;

                    int headerLines = 0;
                    for (std::size_t i = 0; i < drawn; ++i) {
                        const CanvasCall& call = canvas.Calls()[i];
                        // The header is centred on the drawing; the time axis title on the plot.
                        if (call.kind != CallKind::kTextOut || call.state.align != (kTaCenter | kTaTop) ||
                            call.points[0].x != (drawing.left + drawing.right) / 2)
                            continue;
                        ++headerLines;
                        const Point at = canvas.LogicalToDevice(call.points[0]);
                        const int halfWidth = canvas.Pixels(call.text, call.state.font) / 2;
                        const int textBottom = at.y + canvas.Height(call.state.font); // exclusive
                        // A header line is clear when its rows end at or above the triangle's top,
                        // start below its bottom, or its half-width keeps it beyond the triangle's
                        // 5 pixels on either side of the apex.
                        const bool apart = textBottom <= triangleTop || at.y > triangleBottom ||
                                           at.x + halfWidth < triangleX - 5 ||
                                           at.x - halfWidth > triangleX + 5;
                        EXPECT_TRUE(apart) << f.dpi << " dpi, view " << viewIndex << ", \"" << call.text
                                           << "\" rows " << at.y << ".." << textBottom << ", triangle "
                                           << triangleTop << ".." << triangleBottom;
                    }
                    // Five lines, since the old almanac adds the red warning.
                    EXPECT_EQ(headerLines, 5) << f.dpi << " dpi, view " << viewIndex;
                }
            }
        }
    }
}
