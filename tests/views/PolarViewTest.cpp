/*
 * Checks the polar sky view: PolarPoint's projection of azimuth and elevation, in tenths of a
 * degree, onto a world disc of radius 900; DensifyEdges' sampling of curtain outlines; and
 * LayoutPolar's square plot and legend room. It also checks what the view and its cursor layer
 * draw on a recording canvas. On screen the current-time markers and the satellite panel belong to
 * the cursor layer, while printer and picture output put the markers in the view and leave the
 * cursor layer empty. Multi-system days add per-system marker shapes, a legend and a panel that
 * stops at the circle's foot.
 */
#include "GnssDayFixture.h"

#include "base/Printf.h"
#include "engine/CObstruction.h"
#include "views/PolarView.h"
#include "views/SvColors.h"
#include "views/SystemLegend.h"
#include "views/TextBox.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// Curtain areas are hatched in black on a cyan background; the hatched ellipse and polygons are
// expected with exactly this brush.
constexpr Color kCyan = Rgb(0, 255, 255);
constexpr Brush kHatch{BrushStyle::kHatched, Rgb(0, 0, 0), HatchStyle::kFDiagonal};

CObstruction Obstruction(std::initializer_list<CurtainPoint> points)
{
    CObstruction obstruction;
    obstruction.points = points;
    return obstruction;
}

// The lines of a healthy satellite's track: its colour, a pen an eighth of a bold cell wide.
std::vector<Segment> LinesIn(const RecordingCanvas& canvas, Color color)
{
    // A track pen is solid and 360 / 8 = 45 wide, so filtering on the whole pen, colour included,
    // picks one satellite's track out of all the lines.
    const Pen track{PenStyle::kSolid, RecordingCanvas::kBoldCell.cy / 8, color};
    std::vector<Segment> lines;
    for (const Segment& line : canvas.Lines()) {
        if (line.pen == track)
            lines.push_back(line);
    }
    return lines;
}

std::vector<CanvasCall> TextsIn(const RecordingCanvas& canvas, Color color, const std::string& text)
{
    std::vector<CanvasCall> texts;
    for (const CanvasCall& call : canvas.Texts()) {
        if (call.state.textColor == color && call.text == text)
            texts.push_back(call);
    }
    return texts;
}

} // namespace

TEST(PolarPoint, ProjectsAzimuthClockwiseFromNorthAndElevationTowardsTheCentre)
{
    // The tables are indexed by tenths of a degree and scaled by 1024; -1024 plus a half is
    // -1023.5, which truncates to -1023.
    EXPECT_EQ(CosTable1024[0], 1024);
    EXPECT_EQ(CosTable1024[1800], -1023); // truncation toward zero after adding a half
    EXPECT_EQ(SinTable1024[900], 1024);
    EXPECT_EQ(SinTable1024[2700], -1023);

    struct Case {
        int az;
        int el;
        Point world;
    };
    // Radius is 900 less the elevation; x follows the sine of azimuth and y its cosine. At azimuth
    // 1800 and elevation 300, a radius of 600 times -1023 / 1024 is -599.4, truncated to -599.
    // Azimuth -900 lands where 2700 does, and 4500 where 900 does. At elevation 900 every azimuth,
    // even the least int32, gives the centre.
    const Case cases[] = {
        {0, 0, {0, 900}},     {900, 0, {900, 0}},     {1800, 300, {0, -599}},
        {2700, 0, {-899, 0}}, {-900, 0, {-899, 0}},   {4500, 0, {900, 0}},
        {450, 900, {0, 0}},   {-3600, 600, {0, 300}}, {std::numeric_limits<std::int32_t>::min(), 900, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolarPoint(c.az, c.el), c.world) << c.az << " " << c.el;
}

TEST(DensifyEdges, SamplesEveryTenthOfAzimuthAndClampsElevation)
{
    const CObstruction box = Obstruction({{0, -50}, {10, -50}, {10, 100}, {0, 100}});
    // An edge that changes azimuth yields one point per tenth from its start, excluding its end.
    // An edge on one azimuth yields its two ends, so (10, 100) appears twice, at 11 and 12. The
    // -50 is clamped to 0, and the outline closes back to its first point.
    const std::vector<Point> points = DensifyEdges(box.points);
    // 10 + 2 + 10 + 2 points: an edge along the same azimuth has its two ends only.
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points[0], PolarPoint(0, 0));
    EXPECT_EQ(points[5], PolarPoint(5, 0));
    EXPECT_EQ(points[10], PolarPoint(10, 0));
    EXPECT_EQ(points[11], PolarPoint(10, 100));
    EXPECT_EQ(points[12], PolarPoint(10, 100));
    EXPECT_EQ(points[17], PolarPoint(5, 100));

    // Elevation is interpolated along the edge: halfway up a slanted edge of 40 tenths of azimuth.
    const CObstruction slant = Obstruction({{0, 0}, {40, 200}});
    // The two points close into a there-and-back outline of 40 steps each way, so index 20 and
    // index 60 both stand at azimuth 20 with the elevation halfway, 100.
    const std::vector<Point> there = DensifyEdges(slant.points);
    ASSERT_EQ(there.size(), 80u);
    EXPECT_EQ(there[20], PolarPoint(20, 100));
    EXPECT_EQ(there[60], PolarPoint(20, 100));

    const CObstruction corrupt = Obstruction(
        {{std::numeric_limits<std::int32_t>::max(), 0}, {std::numeric_limits<std::int32_t>::min(), 900}});
    EXPECT_LE(DensifyEdges(corrupt.points).size(), 2u * 10800u);
}

class PolarViewTest : public ViewTest
{
  protected:
    static PolarLayout Layout(const Rect& r = kViewRect) { return LayoutPolar(r, CanvasMetrics()); }

    // Draws the whole polar view into kViewRect for the given target and fails if any canvas
    // setting is left changed.
    static RecordingCanvas DrawView(CZeltDoc& doc, CanvasTarget target = CanvasTarget::kScreen)
    {
        RecordingCanvas canvas(target);
        DrawViewByIndex(kViewPolar, doc, canvas, kViewRect, -1);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        return canvas;
    }

    static RecordingCanvas DrawCursor(CZeltDoc& doc, CanvasTarget target = CanvasTarget::kScreen)
    {
        RecordingCanvas canvas(target);
        DrawCursorByIndex(kViewPolar, doc, canvas, kViewRect);
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        return canvas;
    }

    static Point Mapped(const PolarLayout& layout, Point world)
    {
        return {layout.mapper.MapX(world.x), layout.mapper.MapY(world.y)};
    }

    static Point SampleAt(const PredictionEngine& engine, int sv, int k)
    {
        return Mapped(Layout(), PolarPoint(engine.SampleAzTenths(sv, k), engine.SampleElTenths(sv, k)));
    }
};

TEST_F(PolarViewTest, LayoutIsASquareCentredInTheSpaceBesideTheMargins)
{
    struct Case {
        Rect rect;
        Rect plot;
    };
    // Cells 180 x 360 bold: margins 3060 left, 720 right, 2070 top, 720 bottom; at least 3960.
    const Case cases[] = {
        {{0, 0, 20000, 12000}, {6565, 2070, 15775, 11280}}, // wide: centred horizontally
        {{0, 0, 8000, 20000}, {3060, 8565, 7280, 12785}},   // tall: centred vertically
        {{0, 0, 1000, 1000}, {3060, 2070, 7020, 6030}},     // too small: the least square
    };
    // In the wide case, 20000 - 3060 - 720 leaves 16220 across and 12000 - 2070 - 720 leaves 9210
    // down. The square is therefore 9210 and starts at 3060 + (16220 - 9210) / 2 = 6565. The tall
    // case centres 4220 within 17210 and starts at 8565, while the small case keeps the least
    // square of 3960 at the margins.
    for (const Case& c : cases) {
        const PolarLayout layout = Layout(c.rect);
        EXPECT_EQ(layout.plot, c.plot);
        EXPECT_EQ(Mapped(layout, {-900, 900}), (Point{c.plot.left, c.plot.top}));
        EXPECT_EQ(Mapped(layout, {900, -900}), (Point{c.plot.right, c.plot.bottom}));
    }
}

TEST_F(PolarViewTest, HorizonRingsSpokesAndLabelsStandWhereTheyShould)
{
    CZeltDoc& doc = MakeDocument();
    SetUseCurtain(doc, false);
    const RecordingCanvas canvas = DrawView(doc);
    const PolarLayout layout = Layout();
    const Rect& plot = layout.plot;
    const Point centre = Mapped(layout, {0, 0});

    const std::vector<CanvasCall> ellipses = canvas.CallsOf(CallKind::kEllipse);
    // One horizon circle plus eight elevation rings; index 1 is the 10 degree ring and index 3 the
    // 30 degree one.
    ASSERT_EQ(ellipses.size(), 1u + 8u);
    EXPECT_EQ(ellipses[0].rect, plot);
    EXPECT_EQ(ellipses[0].state.brush.style, BrushStyle::kNull);
    // The 30 degree ring, radius 600 of 900, is solid grey; the 10 degree one dotted black.
    const int inset = plot.Width() / 6;
    // A radius of 600 of 900 leaves a third of the half-width on each side: (width / 2) / 3 =
    // width / 6.
    const Rect ring30{plot.left + inset, plot.top + inset, plot.right - inset, plot.bottom - inset};
    EXPECT_EQ(ellipses[3].rect, ring30);
    EXPECT_EQ(ellipses[3].state.pen, (Pen{PenStyle::kSolid, 0, Rgb(128, 128, 128)}));
    EXPECT_EQ(ellipses[1].state.pen, (Pen{PenStyle::kDot, 0, Rgb(0, 0, 0)}));

    int spokes = 0;
    for (const Segment& line : canvas.Lines())
        spokes += line.to == centre ? 1 : 0;
    EXPECT_EQ(spokes, 36);

    // The tick of 10 degrees on the south half-diameter: t either side, one pixel more to the right.
    const int ySouth = layout.mapper.MapY(-800);
    // World -800 is elevation 10 due south; the tick runs 45 each side of the spoke, its right end
    // one device pixel further, counted in logical units.
    bool tick = false;
    for (const Segment& line : canvas.Lines())
        tick = tick || (line.from == Point{centre.x - 45, ySouth} &&
                        line.to == Point{centre.x + 45 + RecordingCanvas::kLogicalPerPixel, ySouth});
    EXPECT_TRUE(tick);

    // "0" above the north point, its box the gap (3/8 bold cell) beyond the circle; "90" beyond the
    // east point by its half width and the gap.
    const int gap = (3 * 360) / 8;
    const CanvasCall* north = canvas.FindText("0");
    ASSERT_NE(north, nullptr);
    // With gap 3 x 360 / 8 = 135 and 150 being half the 300-high normal cell, the bottom-aligned
    // north label's foot stands 135 above the circle's top.
    EXPECT_EQ(north->points[0], (Point{centre.x, plot.top + 150 - (150 + gap)}));
    EXPECT_EQ(north->state.align, kTaCenter | kTaBottom);
    const CanvasCall* east = canvas.FindText("90");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->points[0], (Point{plot.right + 150 + gap, centre.y + 150}));
    for (int a = 0; a < 360; a += 30)
        EXPECT_NE(canvas.FindText(std::to_string(a)), nullptr) << a;

    // Elevation labels split around the north half-diameter: "30" at radius 600 is "3" left of it.
    const int y30 = layout.mapper.MapY(600) - 150;
    // Elevation 30 is radius 600; its digits are separate texts either side of the north spoke,
    // with "3" right-aligned to end one unit left of the centre line.
    bool split = false;
    for (const CanvasCall& call : canvas.Texts()) {
        if (call.text == "3" && call.points[0] == Point{centre.x - 1, y30} && call.state.align == kTaRight)
            split = true;
    }
    EXPECT_TRUE(split);
    // The horizon's "00" stands the gap inside the circle, clear of the black ring.
    const std::vector<CanvasCall> texts = canvas.Texts();
    // The horizon's "00" is two top-aligned digits starting the gap, 135, inside the circle's top,
    // at x - 1 and x + 2 about the spoke.
    const auto horizonDigit = [&](const char* digit, Point at) {
        return std::any_of(texts.begin(), texts.end(), [&](const CanvasCall& call) {
            return call.text == digit && call.points[0] == at &&
                   (call.state.align & kTaVerticalMask) == kTaTop;
        });
    };
    EXPECT_TRUE(horizonDigit("0", {centre.x - 1, plot.top + gap}));
    EXPECT_TRUE(horizonDigit("0", {centre.x + 2, plot.top + gap}));
    ASSERT_NE(canvas.FindText("Az (deg)"), nullptr);
    EXPECT_EQ(canvas.FindText("Az (deg)")->state.textColor, Rgb(0, 0, 128));
    ASSERT_NE(canvas.FindText("Predicted SVs - Azimuth/Elevation"), nullptr);
}

TEST_F(PolarViewTest, CurtainBandAndObstructionsAreHatchedOnlyWhenInUse)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    SiteRecord site = doc.Site();
    site.curtain.elevLowTenths = 50;
    site.curtain.obstructions = {Obstruction({{100, 0}, {300, 0}, {300, 200}, {100, 200}}),
                                 Obstruction({{500, 100}}), Obstruction({{600, 0}, {640, 100}})};
    doc.OnSiteConfirmed(site);
    SetUseCurtain(doc, true);
    const RecordingCanvas canvas = DrawView(doc);
    const PolarLayout layout = Layout();

    const std::vector<CanvasCall> ellipses = canvas.CallsOf(CallKind::kEllipse);
    ASSERT_GE(ellipses.size(), 2u);
    // The whole disc is hatched first, then the sky above 5 degrees is painted over solid with no
    // outline, leaving hatching only in the band below the low curtain.
    EXPECT_EQ(ellipses[0].rect, layout.plot);
    EXPECT_EQ(ellipses[0].state.brush, kHatch);
    EXPECT_EQ(ellipses[0].state.bkColor, kCyan);
    EXPECT_EQ(ellipses[0].state.bkMode, BackgroundMode::kOpaque);
    // The disc above 5 degrees: 50 of 1800 world units across a 9210 wide square.
    const int inset = 256;
    const Rect& p = layout.plot;
    // 9210 x 50 / 1800 is 255.8, so the inset comes out rounded to the nearest, 256, rather than
    // truncated.
    EXPECT_EQ(ellipses[1].rect, (Rect{p.left + inset, p.top + inset, p.right - inset, p.bottom - inset}));
    EXPECT_EQ(ellipses[1].state.brush.style, BrushStyle::kSolid);
    EXPECT_EQ(ellipses[1].state.pen.style, PenStyle::kNull);

    const std::vector<CanvasCall> polygons = canvas.CallsOf(CallKind::kPolygon);
    ASSERT_EQ(polygons.size(), 2u); // the one-point obstruction is not drawn
    std::vector<Point> expected = DensifyEdges(engine.Site().curtain.obstructions[0].points);
    layout.mapper.MapPoints(expected);
    EXPECT_EQ(polygons[0].points, expected);
    EXPECT_EQ(polygons[1].points.size(), 80u); // there and back, 40 steps each
    for (const CanvasCall& polygon : polygons) {
        EXPECT_EQ(polygon.state.brush, kHatch);
        EXPECT_EQ(polygon.state.bkColor, kCyan);
        EXPECT_EQ(polygon.state.pen.style, PenStyle::kNull);
    }

    SetUseCurtain(doc, false);
    const RecordingCanvas plain = DrawView(doc);
    EXPECT_TRUE(plain.CallsOf(CallKind::kPolygon).empty());
    for (const CanvasCall& ellipse : plain.CallsOf(CallKind::kEllipse))
        EXPECT_NE(ellipse.state.brush.style, BrushStyle::kHatched);
}

TEST_F(PolarViewTest, TracksFollowTheSamplesAndAreLabelledBehindTheirStart)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    const PredictionEngine& engine = doc.Engine();
    SetMaskTenths(doc, 0);
    const RecordingCanvas canvas = DrawView(doc);
    int drawnSatellites = 0;
    for (int sv = 0; sv < 8; ++sv) {
        std::vector<Segment> expected;
        Point labelAt{};
        bool labelled = false;
        // A segment joins samples k-1 and k only when the satellite is visible at both, so a gap
        // in visibility breaks the track; the first such segment fixes where the label should go.
        for (int k = 1; k <= 120; ++k) {
            if (!engine.IsVisibleAtSample(sv, k) || !engine.IsVisibleAtSample(sv, k - 1))
                continue;
            const Point p0 = SampleAt(engine, sv, k - 1);
            const Point p1 = SampleAt(engine, sv, k);
            expected.push_back({p0, p1, {}, false});
            if (!labelled) {
                const int dx = p1.x - p0.x;
                const int dy = p1.y - p0.y;
                const int l = static_cast<int>(std::sqrt(double(dx) * dx + double(dy) * dy));
                const int d = (6 * 360) / 8;
                // The label stands d = 6 x 360 / 8 = 270 back along the first segment's direction
                // from its start, with its foot 150 lower so the 300-high text is centred on that
                // line. A zero-length first segment puts the foot just below the start.
                labelAt =
                    l == 0 ? Point{p0.x, p0.y + 150} : Point{p0.x - dx * d / l, p0.y + 150 - dy * d / l};
                labelled = true;
            }
        }
        const std::vector<Segment> lines = LinesIn(canvas, SvColor(sv + 1));
        ASSERT_EQ(lines.size(), expected.size()) << "sv " << sv;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].from, expected[i].from) << "sv " << sv << " line " << i;
            EXPECT_EQ(lines[i].to, expected[i].to) << "sv " << sv << " line " << i;
        }
        if (expected.empty())
            continue;
        ++drawnSatellites;
        const std::vector<CanvasCall> labels = TextsIn(canvas, SvColor(sv + 1), std::to_string(sv + 1));
        ASSERT_FALSE(labels.empty());
        // The described place where no other text covers it; elsewhere clear of every other text.
        const auto covered = [&](Point at) {
            // Overlap is measured between text boxes built from each text's extent, font and
            // alignment, ignoring any text at the label's own anchor.
            const Rect box = TextBox(at, RecordingCanvas::TextExtent(labels[0].text, labels[0].state.font),
                                     labels[0].state.align);
            const std::vector<CanvasCall> texts = canvas.Texts();
            return std::any_of(texts.begin(), texts.end(), [&](const CanvasCall& other) {
                return other.points[0] != labels[0].points[0] &&
                       Overlap(box, TextBox(other.points[0],
                                            RecordingCanvas::TextExtent(other.text, other.state.font),
                                            other.state.align));
            });
        };
        // If the described place is free, the label must stand there exactly; if not, it may move,
        // but only to a place no other text covers.
        if (!covered(labelAt))
            EXPECT_EQ(labels[0].points[0], labelAt) << "sv " << sv;
        else
            EXPECT_FALSE(covered(labels[0].points[0])) << "sv " << sv;
        EXPECT_EQ(labels[0].state.align, kTaCenter | kTaBottom);
    }
    EXPECT_GE(drawnSatellites, 4);
}

TEST_F(PolarViewTest, DeselectedSatelliteIsDrawnNowhere)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    SvSet deselected;
    deselected.Add(1);
    // Satellite index 1 is drawn as number 2 in SvColor(2); it is deselected while staying
    // available, and the mask shows all eight.
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    SetMaskTenths(doc, kAllVisibleMask);
    const Color navy = SvColor(2);
    for (const RecordingCanvas& canvas : {DrawView(doc, CanvasTarget::kPicture), DrawCursor(doc)}) {
        EXPECT_TRUE(LinesIn(canvas, navy).empty());
        EXPECT_TRUE(TextsIn(canvas, navy, "2").empty());
        // Seven markers: the eight visible satellites less the deselected one.
        EXPECT_EQ(canvas.CallsOf(CallKind::kDrawImage).size(), 7u);
    }
    EXPECT_FALSE(LinesIn(DrawView(doc), SvColor(3)).empty());
}

TEST_F(PolarViewTest, MarkersAndPanelAreTheScreensCurrentTimeLayer)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    const PredictionEngine& engine = doc.Engine();
    // The current time moves 30 steps into the epoch, and the zero mask leaves some of the eight
    // visible there.
    doc.OnTimeClicked(engine.StartTime() + 30 * engine.TimeStep());
    SetMaskTenths(doc, 0);
    int visible = 0;
    for (int sv = 0; sv < 8; ++sv)
        visible += engine.IsVisibleNow(sv) ? 1 : 0;
    ASSERT_GT(visible, 0);

    const RecordingCanvas screenView = DrawView(doc);
    EXPECT_TRUE(screenView.CallsOf(CallKind::kDrawImage).empty());
    EXPECT_EQ(screenView.FindText("Sv"), nullptr);

    const RecordingCanvas cursor = DrawCursor(doc);
    const std::vector<CanvasCall> markers = cursor.CallsOf(CallKind::kDrawImage);
    ASSERT_EQ(markers.size(), static_cast<std::size_t>(visible));
    int m = 0;
    for (int sv = 0; sv < 8; ++sv) {
        if (!engine.IsVisibleNow(sv))
            continue;
        const Point p = SampleAt(engine, sv, kCurrentSlot);
        const Rect& r = markers[static_cast<std::size_t>(m++)].rect;
        // The 725 x 700 marker image is placed so the satellite sits 362 from its left and 350
        // from its top, its centre to within half a unit.
        EXPECT_EQ(r, (Rect{p.x - 362, p.y - 350, p.x - 362 + 725, p.y - 350 + 700})) << "sv " << sv;
    }
    EXPECT_TRUE(cursor.Lines().empty());

    // Printer and picture output have no separate cursor layer: the view carries the markers, and
    // the cursor draw makes no call at all.
    for (const CanvasTarget target : {CanvasTarget::kPrinter, CanvasTarget::kPicture}) {
        EXPECT_EQ(DrawView(doc, target).CallsOf(CallKind::kDrawImage).size(),
                  static_cast<std::size_t>(visible));
        EXPECT_TRUE(DrawCursor(doc, target).Calls().empty());
    }
}

TEST_F(PolarViewTest, PanelListsTheVisibleSatellitesAndClearsFifteenRows)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7}));
    const PredictionEngine& engine = doc.Engine();
    SetMaskTenths(doc, kAllVisibleMask);
    const PolarLayout layout = Layout();
    // The panel starts 16 bold cells left of the plot, its first line one normal cell plus the gap
    // above the circle's top; the Sv heading row is four normal lines further down.
    const int x0 = layout.plot.left - 16 * 180;
    const int y0 = layout.plot.top - (3 * 360) / 8 - 300;
    const int y1 = y0 + 4 * 300;

    const RecordingCanvas canvas = DrawCursor(doc);
    const CanvasCall* time = canvas.FindText(doc.TimeCaption(engine.CurrentTime()) + "       ");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->points[0], (Point{x0, y0}));
    EXPECT_EQ(time->state.bkMode, BackgroundMode::kOpaque);
    const CanvasCall* sv = canvas.FindText("Sv");
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->points[0], (Point{x0 + 3 * 180 - 90, y1}));

    const std::vector<CanvasCall> fills = canvas.CallsOf(CallKind::kFillRect);
    // Fifteen rows are cleared both with eight satellites listed and with none; the first starts
    // one bold cell below the heading, and each next one 300 lower.
    ASSERT_EQ(fills.size(), 15u);
    EXPECT_EQ(fills[0].rect, (Rect{x0 + 540 - 300, y1 + 360, x0 + 13 * 180, y1 + 720}));
    EXPECT_EQ(fills[14].rect.top, y1 + 360 + 14 * 300);
    for (int s = 0; s < 8; ++s) {
        const std::vector<CanvasCall> prn = TextsIn(canvas, SvColor(s + 1), std::to_string(s + 1));
        ASSERT_EQ(prn.size(), 1u) << s;
        EXPECT_EQ(prn[0].points[0], (Point{x0 + 3 * 180, y1 + 360 + s * 300}));
        // Each row gives the satellite's number in its colour, 3 bold cells in, and its elevation
        // in degrees to one decimal.
        EXPECT_NE(canvas.FindText(Printf("%.1lf", engine.SampleElTenths(s, kCurrentSlot) * 0.1)), nullptr);
    }

    // Too few satellites above the mask to solve: the DOP reads 0.0 and no row is written.
    SetMaskTenths(doc, kNoneVisibleMask);
    const RecordingCanvas none = DrawCursor(doc);
    EXPECT_NE(none.FindText("GDOP (3D+T) : 0.0       "), nullptr);
    EXPECT_EQ(none.CallsOf(CallKind::kFillRect).size(), 15u);
    EXPECT_EQ(TextsIn(none, SvColor(1), "1").size(), 0u);
}

// A legend keeps its room right of the circle: the square is centred in what is left, the legend
// the right margin beyond it, its foot level with the circle's.
TEST(LayoutPolar, LeavesTheLegendItsRoomRightOfTheCircle)
{
    const ViewMetrics m{150, 300, 180, 360};
    // A legend extent of 1500 x 1800 is passed; without one, as below, the legend rectangle stays
    // empty.
    const PolarLayout layout = LayoutPolar({0, 0, 20000, 12000}, m, {1500, 1800});
    // Margins 3060 left, 720 + 1500 right: 14720 x 9210 leaves a square of 9210, 2755 in on each side.
    EXPECT_EQ(layout.plot, (Rect{5815, 2070, 15025, 11280}));
    // The legend starts 720 right of the plot at 15745 and is 1500 wide; its foot is the plot's,
    // at 11280, so its top is 11280 - 1800 = 9480.
    EXPECT_EQ(layout.legend, (Rect{15745, 9480, 17245, 11280}));
    EXPECT_EQ(LayoutPolar({0, 0, 20000, 12000}, m).legend, Rect{});
}

class PolarGnssDayTest : public GnssDayTest
{
  protected:
    // Rebuilds the layout the drawing used, from a legend measured on a separate canvas with the
    // same metrics.
    static PolarLayout Layout(const CZeltDoc& doc, const Rect& page)
    {
        RecordingCanvas measuring;
        const SystemLegend legend(measuring, doc.Engine(), CanvasMetrics(), LegendSample::kLineAndMarker);
        return LayoutPolar(page, CanvasMetrics(), legend.Extent(0));
    }
};

// With several systems each satellite up at the current time is marked by its system's shape, in
// its colour and filled white, centred on it; the legend names the systems right of the circle.
TEST_F(PolarGnssDayTest, SatellitesAreMarkedByTheirSystemsShape)
{
    const CZeltDoc& doc = MakeGnssDay();
    const PredictionEngine& engine = doc.Engine();
    const Rect page{0, 0, 27700, 19000};
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewPolar, doc, canvas, page, 1);
    EXPECT_EQ(canvas.Settings(), CanvasState{});
    EXPECT_TRUE(canvas.CallsOf(CallKind::kDrawImage).empty());
    const PolarLayout layout = Layout(doc, page);

    // The closed outlines filled white off the legend, and the crosses' strokes.
    std::vector<CanvasCall> shapes;
    std::vector<Segment> strokes;
    for (const CanvasCall& call : canvas.Calls()) {
        // A marker's outline is filled with the canvas's window colour; ellipses are located by
        // their rect's corner and polygons by their first point, so that legend samples can be
        // excluded.
        const bool filled =
            call.state.brush == Brush{BrushStyle::kSolid, canvas.WindowColor(), HatchStyle::kHorizontal};
        if ((call.kind == CallKind::kEllipse || call.kind == CallKind::kPolygon) && filled &&
            !layout.legend.Contains(call.kind == CallKind::kEllipse ? Point{call.rect.left, call.rect.top}
                                                                    : call.points[0]))
            shapes.push_back(call);
    }
    for (const Segment& line : canvas.Lines()) {
        // Bolder than a track, unlike the ticks and the legend's sample.
        if (line.pen.color == SystemColor(GnssSystem::Navic) && line.pen.width > 360 / 8 &&
            line.from.x != line.to.x &&
            std::abs(line.to.x - line.from.x) == std::abs(line.to.y - line.from.y))
            strokes.push_back(line);
    }
    int marked = 0;
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (!engine.IsVisibleNow(sv))
            continue;
        ++marked;
        const SampleSlot& slot = engine.Sample(sv, kCurrentSlot);
        const Point world = PolarPoint(slot.azTenths, slot.elTenths);
        const Point p{layout.mapper.MapX(world.x), layout.mapper.MapY(world.y)};
        const GnssSystem system = CatalogueSystem(sv);
        const std::string name = RinexId(CatalogueSatellite(sv));
        if (system == GnssSystem::Navic) {
            EXPECT_EQ(std::count_if(strokes.begin(), strokes.end(),
                                    [&](const Segment& s) {
                                        return s.from.x + s.to.x == 2 * p.x && s.from.y + s.to.y == 2 * p.y;
                                    }),
                      2)
                << name;
            continue;
        }
        const bool found = std::any_of(shapes.begin(), shapes.end(), [&](const CanvasCall& shape) {
            // A polygon's box is the union of its points; a shape marks the satellite when it is
            // in the system colour, centred on it across and spanning it up and down.
            Rect box = shape.rect;
            if (shape.kind == CallKind::kPolygon) {
                box = {shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y};
                for (const Point q : shape.points)
                    box = Union(box, Rect{q.x, q.y, q.x, q.y});
            }
            return shape.state.pen.color == SystemColor(system) && box.left + box.right == 2 * p.x &&
                   box.top < p.y && p.y < box.bottom;
        });
        EXPECT_TRUE(found) << name;
    }
    EXPECT_GE(marked, 40);
    // Every marker is counted once: one shape per satellite, or two strokes per NavIC cross.
    EXPECT_EQ(static_cast<int>(shapes.size()) + static_cast<int>(strokes.size()) / 2, marked);

    for (const GnssSystem system : kGnssSystems) {
        const CanvasCall* name = canvas.FindText(SystemName(system));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(layout.legend.Contains(name->points[0])) << SystemName(system);
        EXPECT_GT(name->points[0].x, layout.plot.right);
    }
}

// Forty or more rows do not fit a small page: the panel lists as many as reach down to the foot of
// the circle and counts the others on its last row.
TEST_F(PolarGnssDayTest, PanelStopsAtTheFootAndCountsTheSatellitesLeftOut)
{
    const CZeltDoc& doc = MakeGnssDay();
    const Rect page{0, 0, 10000, 6000};
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(kViewPolar, doc, canvas, page, 1);
    const PolarLayout layout = Layout(doc, page);
    ASSERT_GT(layout.plot.bottom, page.bottom); // the least circle reaches below this page
    const int panelColumn = layout.plot.left - 16 * 180 + 3 * 180;
    int rows = 0;
    // Rows count only texts in the panel's number column that parse as RINEX ids; each must end,
    // 300 below its anchor, no lower than the circle's foot.
    for (const CanvasCall& text : canvas.Texts()) {
        if (text.points[0].x != panelColumn || !ParseRinexId(text.text))
            continue;
        ++rows;
        EXPECT_LE(text.points[0].y + 300, layout.plot.bottom) << text.text;
    }
    const int visible = VisibleNow(doc.Engine());
    ASSERT_GT(rows, 5);
    ASSERT_LT(rows, visible);
    // The satellites left out are counted on a last row reading, for example, + 12 more.
    EXPECT_NE(canvas.FindText("+ " + std::to_string(visible - rows) + " more"), nullptr);
}
