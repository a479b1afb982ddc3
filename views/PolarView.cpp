#include "views/PolarView.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "engine/DopResult.h"
#include "res/StringTable.h"
#include "views/BoundsCanvas.h"
#include "views/LabelSpace.h"
#include "views/MulDiv.h"
#include "views/PlotStyle.h"
#include "views/SvColors.h"
#include "views/SystemLegend.h"
#include "views/SystemMarker.h"
#include "views/TextBox.h"
#include "views/TimeGraph.h"
#include "views/ViewHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Table = std::array<std::int32_t, kPolarTableSize>;

Table MakeTable(double (*function)(double))
{
    Table table{};
    for (int i = 0; i < kPolarTableSize; ++i)
        table[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::trunc(1024 * function(i * 0.1 * std::numbers::pi / 180) + 0.5));
    return table;
}

constexpr std::int32_t kHorizonRadius = 900;
constexpr std::int32_t kFullTurn = 3600;
constexpr int kAzimuthStep = 100;        // a spoke and an azimuth tick every 10 degrees
constexpr int kMajorAzimuthStep = 300;   // labelled every 30 degrees
constexpr int kElevationStep = 100;      // a ring and an elevation tick every 10 degrees
constexpr int kMajorElevationStep = 300; // labelled every 30 degrees
constexpr int kAxisTitleAzimuth = 450;
constexpr int kPanelRows = 15;
constexpr int kMinEdgeSteps = 2;
// The tracks' labels hang centred on their reference point, half a line below it.
constexpr unsigned kTrackLabelAlign = kTaCenter | kTaBottom;
constexpr std::array<unsigned, 1> kTrackLabelAligns = {kTrackLabelAlign};
// How many eighths of a line an axis label or title may move to keep clear of another text.
constexpr int kLabelMoves = 16;
// Corners beyond a turn either side of north are held there, so that a corrupt curtain cannot ask
// for billions of points.
constexpr std::int32_t kCornerAzimuthMin = -kFullTurn;
constexpr std::int32_t kCornerAzimuthMax = 2 * kFullTurn;
constexpr const char* kLineTail = "       ";
// The legend right of the circle holds a system to a row.
constexpr int kOneEntryPerRow = 0;

constexpr Color kCyan = Rgb(0, 255, 255);
constexpr Pen kNullPen{PenStyle::kNull, 0, kBlack};
constexpr Brush kNullBrush{BrushStyle::kNull, kBlack, HatchStyle::kHorizontal};
constexpr Brush kCurtainBrush{BrushStyle::kHatched, kBlack, HatchStyle::kFDiagonal};
constexpr Pen kDottedBlackPen{PenStyle::kDot, 0, kBlack};
// The terrain: earth under a darker skyline.
constexpr Brush kTerrainBrush{BrushStyle::kSolid, Rgb(196, 170, 128), HatchStyle::kHorizontal};
constexpr Pen kSkylinePen{PenStyle::kSolid, 0, Rgb(110, 80, 40)};
constexpr int kTerrainStep = 5; // tenths of a degree of azimuth
// A system's marker is at most this share of the circle's width, its outline this share of its size.
constexpr int kMarkersAcross = 24;
constexpr int kMarkerPenShare = 8;

int Cos(int a)
{
    return CosTable1024[static_cast<std::size_t>(a)];
}

int Sin(int a)
{
    return SinTable1024[static_cast<std::size_t>(a)];
}

Point Mapped(const CPlotMapper& mapper, Point world)
{
    return {mapper.MapX(world.x), mapper.MapY(world.y)};
}

// The horizon point of azimuth `a` (0..3599) on the page.
Point HorizonPoint(const PolarLayout& layout, int a)
{
    return Mapped(layout.mapper, PolarPoint(a, 0));
}

Point Centre(const PolarLayout& layout)
{
    return Mapped(layout.mapper, {0, 0});
}

// The square of the ring at world radius r.
Rect RingBounds(const CPlotMapper& mapper, int r)
{
    return {mapper.MapX(-r), mapper.MapY(r), mapper.MapX(r), mapper.MapY(-r)};
}

// start + j × delta / steps rounded half away from zero, in 64 bits for the corrupt corners.
std::int64_t Interpolate(std::int64_t start, std::int64_t delta, std::int64_t j, std::int64_t steps)
{
    const std::int64_t product = j * delta;
    const std::int64_t half = steps / 2;
    return start + (product >= 0 ? (product + half) / steps : -((-product + half) / steps));
}

Point ProjectCorner(std::int64_t az, std::int64_t el)
{
    return PolarPoint(static_cast<std::int32_t>(az),
                      static_cast<std::int32_t>(std::clamp<std::int64_t>(el, 0, 900)));
}

void DrawBackgroundDisc(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout)
{
    const std::int32_t low = engine.Site().curtain.elevLowTenths;
    if (engine.UseCurtain() == 0 || low < 1) {
        const Pen previousPen = canvas.SelectPen(kFramePen);
        const Brush previousBrush = canvas.SelectBrush(kNullBrush);
        canvas.Ellipse(layout.plot);
        canvas.SelectBrush(previousBrush);
        canvas.SelectPen(previousPen);
        return;
    }
    const Color previousBk = canvas.SetBkColor(kCyan);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kOpaque);
    const Pen previousPen = canvas.SelectPen(kFramePen);
    const Brush previousBrush = canvas.SelectBrush(kCurtainBrush);
    canvas.Ellipse(layout.plot);
    canvas.SelectPen(kNullPen);
    canvas.SelectBrush(Brush{BrushStyle::kSolid, canvas.WindowColor(), HatchStyle::kHorizontal});
    const int sx = std::abs(layout.mapper.ScaleX(low));
    const int sy = std::abs(layout.mapper.ScaleY(low));
    const Rect& p = layout.plot;
    canvas.Ellipse({p.left + sx, p.top + sy, p.right - sx, p.bottom - sy});
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
    canvas.SetBkMode(previousMode);
    canvas.SetBkColor(previousBk);
}

void DrawCurtainPolar(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout)
{
    const Color previousBk = canvas.SetBkColor(kCyan);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kOpaque);
    const Pen previousPen = canvas.SelectPen(kNullPen);
    const Brush previousBrush = canvas.SelectBrush(kCurtainBrush);
    for (const CObstruction& obstruction : engine.Site().curtain.obstructions) {
        if (obstruction.points.size() <= 1)
            continue;
        std::vector<Point> points = DensifyEdges(obstruction.points);
        layout.mapper.MapPoints(points);
        canvas.Polygon(points);
    }
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
    canvas.SetBkMode(previousMode);
    canvas.SetBkColor(previousBk);
}

// The ground around the site: filled from the horizon up to its skyline, every half degree, which is
// finer than a screen shows and as fine as the far rays run, and outlined along the skyline.
void DrawTerrainPolar(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout)
{
    const TerrainSkyline& skyline = engine.Site().skyline;
    std::vector<Point> ground;
    for (int a = 0; a <= kFullTurn; a += kTerrainStep)
        ground.push_back(ProjectCorner(a, skyline.ElevationTenths(a % kFullTurn)));
    const std::size_t skylinePoints = ground.size();
    for (int a = kFullTurn; a >= 0; a -= kTerrainStep)
        ground.push_back(PolarPoint(a, 0));
    layout.mapper.MapPoints(ground);
    const Pen previousPen = canvas.SelectPen(kNullPen);
    const Brush previousBrush = canvas.SelectBrush(kTerrainBrush);
    canvas.Polygon(ground);
    canvas.SelectPen(kSkylinePen);
    canvas.MoveTo(ground.front());
    for (std::size_t i = 1; i < skylinePoints; ++i)
        canvas.LineTo(ground[i]);
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}

// Draws `text` at the first of `candidates` that `labels` has free, or at the first where none is.
void PlaceFixedText(Canvas& canvas, LabelSpace& labels, unsigned align, const std::string& text,
                    std::span<const Point> candidates)
{
    if (!labels.Place(canvas, align, text, candidates))
        canvas.TextOut(candidates.front(), text);
}

// The label of azimuth `a` outside the circle: its box centre lies the gap beyond the horizon,
// whatever the label's width. Where another text is there, it moves outwards by eighths of a line,
// then into the circle.
void DrawAzimuthLabel(Canvas& canvas, const PolarLayout& layout, LabelSpace& labels, int a, Point h, int gap)
{
    const std::string text = Printf("%d", a / 10);
    const Size extent = canvas.GetTextExtent(text);
    const int d =
        std::abs(MulDiv(extent.cy / 2, Cos(a), 1024)) + std::abs(MulDiv(extent.cx / 2, Sin(a), 1024));
    const int step = std::max(1, layout.metrics.charHeight / 8);
    const auto at = [&](int r) {
        return Point{h.x + MulDiv(r, Sin(a), 1024),
                     h.y + layout.metrics.charHeight / 2 - MulDiv(r, Cos(a), 1024)};
    };
    std::vector<Point> candidates;
    for (int j = 0; j <= kLabelMoves; ++j)
        candidates.push_back(at(d + gap + j * step));
    for (int j = 0; j <= kLabelMoves; ++j)
        candidates.push_back(at(-(d + gap + j * step)));
    PlaceFixedText(canvas, labels, kTaCenter | kTaBottom, text, candidates);
}

// An axis title beside the horizon point `h`, up and to the right; moved further that way, by eighths
// of a line, where another text is there.
void DrawAxisTitle(Canvas& canvas, const PolarLayout& layout, LabelSpace& labels, Point h, int gap, int id)
{
    const int step = std::max(1, layout.metrics.charHeight / 8);
    std::vector<Point> candidates;
    for (int j = 0; j <= kLabelMoves; ++j)
        candidates.push_back({h.x + gap + j * step, h.y - gap - j * step});
    PlaceFixedText(canvas, labels, kTaLeft | kTaBottom, LoadString(id), candidates);
}

void DrawAzimuthTick(Canvas& canvas, int a, Point h, int halfLength)
{
    const int lx = MulDiv(halfLength, Sin(a), 1024);
    const int ly = MulDiv(halfLength, Cos(a), 1024);
    canvas.MoveTo({h.x - lx, h.y + ly});
    canvas.LineTo({h.x + lx, h.y - ly});
    canvas.LineTo({h.x - lx, h.y + ly});
}

// The gap between the circle and the labels around it.
int PolarLabelGap(const ViewMetrics& m)
{
    return (3 * m.boldCharHeight) / 8;
}

// The elevation label on the north half-diameter, its two digits either side of it, centred on its
// ring; the horizon's stands the gap inside the circle, since the black ring would cross it.
void DrawElevationLabel(Canvas& canvas, const PolarLayout& layout, int e, int y)
{
    const std::string text = Printf("%02d", e / 10);
    const int cx = Centre(layout).x;
    const int top = e == 0 ? y + PolarLabelGap(layout.metrics) : y - layout.metrics.charHeight / 2;
    canvas.SetTextAlign(kTaRight | kTaTop);
    canvas.TextOut({cx - 1, top}, text.substr(0, 1));
    canvas.SetTextAlign(kTaLeft | kTaTop);
    canvas.TextOut({cx + 2, top}, text.substr(1));
}

// One device pixel in logical units, so that a tick drawn up to its end includes its last pixel.
int OnePixel(const Canvas& canvas)
{
    return std::max(1, canvas.DeviceToLogical({1, 0}).x - canvas.DeviceToLogical({0, 0}).x);
}

void DrawElevationTicks(Canvas& canvas, const PolarLayout& layout, int e, int halfLength)
{
    const int pixel = OnePixel(canvas);
    const int r = kHorizonRadius - e;
    const Point north = Mapped(layout.mapper, {0, r});
    const Point south = Mapped(layout.mapper, {0, -r});
    const Point east = Mapped(layout.mapper, {r, 0});
    const Point west = Mapped(layout.mapper, {-r, 0});
    const auto across = [&](Point p) {
        canvas.MoveTo({p.x - halfLength, p.y});
        canvas.LineTo({p.x + halfLength + pixel, p.y});
    };
    const auto along = [&](Point p) {
        canvas.MoveTo({p.x, p.y - halfLength});
        canvas.LineTo({p.x, p.y + halfLength + pixel});
    };
    if (e % kMajorElevationStep == 0)
        DrawElevationLabel(canvas, layout, e, north.y);
    else
        across(north);
    across(south);
    along(east);
    along(west);
}

void DrawPolarAxes(Canvas& canvas, const PolarLayout& layout, LabelSpace& labels)
{
    const ViewMetrics& m = layout.metrics;
    const int t = TickHalfLength(m);
    const int gap = PolarLabelGap(m);
    const Pen previousPen = canvas.SelectPen(kFramePen);
    const ViewFontKind previousFont = canvas.SelectFont(ViewFontKind::kNormal);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaBottom);

    // The elevation labels stay on the north half-diameter; the other labels keep clear of them.
    {
        BoundsCanvas elevationLabels(canvas);
        for (int e = 0; e <= kHorizonRadius; e += kMajorElevationStep)
            DrawElevationTicks(elevationLabels, layout, e, 0);
        for (const Rect& box : elevationLabels.TextBoxes())
            labels.Occupy(box);
    }

    for (int a = 0; a < kFullTurn; a += kAzimuthStep) {
        const Point h = HorizonPoint(layout, a);
        const bool major = a % kMajorAzimuthStep == 0;
        if (major)
            DrawAzimuthLabel(canvas, layout, labels, a, h, gap);
        DrawAzimuthTick(canvas, a, h, major ? 2 * t : t);
    }

    const Point c = Centre(layout);
    const Rect& p = layout.plot;
    canvas.MoveTo({p.left, c.y});
    canvas.LineTo({p.right, c.y});
    canvas.MoveTo({c.x, p.top});
    canvas.LineTo({c.x, p.bottom});

    for (int e = 0; e <= kHorizonRadius; e += kElevationStep)
        DrawElevationTicks(canvas, layout, e, e % kMajorElevationStep == 0 ? 2 * t : t);

    canvas.SetTextColor(kNavy);
    canvas.SetTextAlign(kTaLeft | kTaBottom);
    DrawAxisTitle(canvas, layout, labels, HorizonPoint(layout, kAxisTitleAzimuth), gap, kIdsAzDeg);
    DrawAxisTitle(canvas, layout, labels, HorizonPoint(layout, 0), gap, kIdsEvDeg);

    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
    canvas.SelectFont(previousFont);
    canvas.SelectPen(previousPen);
}

void DrawPolarGrid(Canvas& canvas, const PolarLayout& layout)
{
    const Pen previousPen = canvas.SelectPen(kGridPen);
    const Brush previousBrush = canvas.SelectBrush(kNullBrush);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const Point c = Centre(layout);
    for (int a = 0; a < kFullTurn; a += kAzimuthStep) {
        canvas.SelectPen(a % kMajorAzimuthStep == 0 ? kGridPen : kDottedBlackPen);
        canvas.MoveTo(HorizonPoint(layout, a));
        canvas.LineTo(c);
    }
    for (int e = kElevationStep; e < kHorizonRadius; e += kElevationStep) {
        canvas.SelectPen(e % kMajorElevationStep == 0 ? kGridPen : kDottedBlackPen);
        canvas.Ellipse(RingBounds(layout.mapper, kHorizonRadius - e));
    }
    canvas.SetBkMode(previousMode);
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}

// One satellite's track: a line per run of visible samples, the PRN just behind its start.
class PolarTrack
{
  public:
    PolarTrack(const PredictionEngine& engine, Canvas& canvas, const PolarLayout& layout, LabelSpace& labels,
               int sv)
        : engine_(engine), canvas_(canvas), layout_(layout), labels_(labels), sv_(sv),
          label_(SatelliteLabel(engine, sv)), crowded_(ShowsOtherSystems(engine))
    {
    }

    void Draw()
    {
        bool labelled = false;
        if (Visible(kFirstSample))
            canvas_.MoveTo(At(kFirstSample));
        for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
            if (!Visible(k))
                continue;
            if (Visible(k - 1)) {
                canvas_.LineTo(At(k));
                if (!labelled) {
                    Label(k - 1);
                    labelled = true;
                }
            } else {
                canvas_.MoveTo(At(k));
                labelled = false;
            }
        }
    }

  private:
    bool Visible(int k) { return engine_.IsVisibleAtSample(sv_, k); }
    Point At(int k)
    {
        const SampleSlot& slot = engine_.Sample(sv_, k);
        return Mapped(layout_.mapper, PolarPoint(slot.azTenths, slot.elTenths));
    }

    // The offset of length D from `from` towards `to`; none when the two points coincide.
    std::optional<Point> Towards(Point from, Point to) const
    {
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        const int l =
            static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        if (l == 0)
            return std::nullopt;
        const int d = (6 * layout_.metrics.boldCharHeight) / 8;
        return Point{(dx * d) / l, (dy * d) / l};
    }

    // The run's label goes centred D before its first point, against the direction of motion. Where
    // that box is taken, it goes D beside a later point of the run, on either side, or is left out.
    // Among the many tracks of several systems it is drawn over every track.
    void Label(int first)
    {
        const int dropToCentre = layout_.metrics.charHeight / 2;
        const auto below = [&](Point p, Point offset) {
            return Point{p.x + offset.x, p.y + dropToCentre + offset.y};
        };
        std::vector<Point> candidates;
        const Point p0 = At(first);
        const std::optional<Point> ahead = Towards(p0, At(first + 1));
        candidates.push_back(ahead ? below(p0, Point{-ahead->x, -ahead->y}) : below(p0, Point{}));
        for (int k = first + 1; k < kLastSample && Visible(k + 1); ++k) {
            if (const std::optional<Point> along = Towards(At(k), At(k + 1))) {
                candidates.push_back(below(At(k), Point{-along->y, along->x}));
                candidates.push_back(below(At(k), Point{along->y, -along->x}));
            }
        }
        if (crowded_)
            labels_.Hold(canvas_, static_cast<int>(CatalogueSystem(sv_)), SvColor(engine_, sv_), label_,
                         kTrackLabelAligns, candidates);
        else
            labels_.Place(canvas_, kTrackLabelAlign, label_, candidates);
    }

    const PredictionEngine& engine_;
    Canvas& canvas_;
    const PolarLayout& layout_;
    LabelSpace& labels_;
    int sv_;
    std::string label_;
    bool crowded_;
};

void DrawPolarTracks(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout,
                     LabelSpace& labels)
{
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTrackLabelAlign);
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (engine.Deselected().Contains(sv))
            continue;
        const Pen previousPen = canvas.SelectPen(SvPen(engine, sv, layout.metrics));
        const Color previousColor = canvas.SetTextColor(SvColor(engine, sv));
        PolarTrack(engine, canvas, layout, labels, sv).Draw();
        canvas.SelectPen(previousPen);
        canvas.SetTextColor(previousColor);
    }
    labels.DrawHeld(canvas, CrowdedLabelClearance(layout.metrics));
    canvas.SetTextAlign(previousAlign);
    canvas.SetBkMode(previousMode);
}

bool ShownNow(const PredictionEngine& engine, int sv)
{
    return !engine.Deselected().Contains(sv) && engine.IsVisibleNow(sv);
}

// How many of `shown` rows the panel lists from `firstRowTop` on. GPS alone lists every one; with
// other systems the rows stop at the foot of the drawing or of the circle, whichever is lower, the
// last one counting the satellites left out.
std::size_t ListedRows(const PredictionEngine& engine, const PolarLayout& layout, int firstRowTop,
                       std::size_t shown)
{
    if (!ShowsOtherSystems(engine))
        return shown;
    const int foot = std::max(layout.view.bottom, layout.plot.bottom);
    const auto room = static_cast<std::size_t>(std::max(1, (foot - firstRowTop) / layout.metrics.charHeight));
    return shown <= room ? shown : room - 1;
}

// The current time, the DOP then and the visible satellites' directions, left of and above the
// circle; opaque, with the rows cleared, so that it can be rewritten in place.
void DrawNowPanel(Canvas& canvas, const CZeltDoc& doc, const PolarLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    const ViewMetrics& m = layout.metrics;
    const int x0 = layout.plot.left - 16 * m.boldCharWidth;
    const int y0 = layout.plot.top - (3 * m.boldCharHeight) / 8 - m.charHeight;
    const int c0 = x0 + (12 * m.boldCharWidth) / 4;
    const int c1 = x0 + (32 * m.boldCharWidth) / 4;
    const int c2 = x0 + (52 * m.boldCharWidth) / 4;
    const Color window = canvas.WindowColor();
    const Brush windowBrush{BrushStyle::kSolid, window, HatchStyle::kHorizontal};

    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kOpaque);
    const Color previousBk = canvas.SetBkColor(window);
    const unsigned previousAlign = canvas.SetTextAlign(kTaLeft | kTaTop);

    canvas.TextOut({x0, y0}, doc.TimeCaption(engine.CurrentTime()) + kLineTail);
    const double dop = engine.DopAt(kCurrentSlot).value_or(0.0);
    canvas.TextOut({x0, y0 + 2 * m.charHeight},
                   DopValueCaption(engine.DopType(), engine.DopMode3D(), dop) + kLineTail);

    const int y1 = y0 + 4 * m.charHeight;
    canvas.SetTextAlign(kTaCenter | kTaTop);
    canvas.TextOut({c0 - m.boldCharWidth / 2, y1}, LoadString(kIdsSv));
    canvas.TextOut({c1 - m.boldCharWidth, y1}, LoadString(kIdsAz));
    canvas.TextOut({c2 - m.boldCharWidth, y1}, LoadString(kIdsEv));

    canvas.SetTextAlign(kTaRight | kTaTop);
    Rect row{c0 - 2 * m.charWidth, y1 + m.boldCharHeight, c2, y1 + 2 * m.boldCharHeight};
    std::vector<int> shown;
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (ShownNow(engine, sv))
            shown.push_back(sv);
    }
    const std::size_t listed = ListedRows(engine, layout, row.top, shown.size());
    int rows = 0;
    for (std::size_t i = 0; i < listed; ++i) {
        const int sv = shown[i];
        const SampleSlot& slot = engine.Sample(sv, kCurrentSlot);
        canvas.FillRect(row, windowBrush);
        canvas.SetTextColor(SvColor(engine, sv));
        canvas.TextOut({c0, row.top}, SatelliteLabel(engine, sv));
        canvas.TextOut({c1, row.top}, Printf("%.1lf", slot.azTenths * 0.1));
        canvas.TextOut({c2, row.top}, Printf("%.1lf", slot.elTenths * 0.1));
        row.top += m.charHeight;
        row.bottom += m.charHeight;
        ++rows;
    }
    if (listed < shown.size()) {
        canvas.FillRect(row, windowBrush);
        canvas.SetTextColor(kBlack);
        canvas.SetTextAlign(kTaLeft | kTaTop);
        canvas.TextOut({x0, row.top},
                       Printf(LoadString(kIdsMoreVisible), static_cast<int>(shown.size() - listed)));
        row.top += m.charHeight;
        row.bottom += m.charHeight;
        ++rows;
    }
    for (; rows < kPanelRows; ++rows) {
        canvas.FillRect(row, windowBrush);
        row.top += m.charHeight;
        row.bottom += m.charHeight;
    }

    canvas.SetTextAlign(previousAlign);
    canvas.SetBkColor(previousBk);
    canvas.SetBkMode(previousMode);
    canvas.SetTextColor(previousColor);
}

// The outline of the satellite's system in its colour, filled with the window colour so that it
// stands out from the tracks it lies on. On a small circle it shrinks, so that the satellites up at
// once stay apart.
void DrawSystemMarker(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout, int sv,
                      Point p)
{
    const int size = std::min(SystemMarkerSize(layout.metrics), layout.plot.Width() / kMarkersAcross);
    const Pen previousPen =
        canvas.SelectPen(Pen{PenStyle::kSolid, size / kMarkerPenShare, SvColor(engine, sv)});
    const Brush previousBrush =
        canvas.SelectBrush(Brush{BrushStyle::kSolid, canvas.WindowColor(), HatchStyle::kHorizontal});
    DrawMarkerShape(canvas, SystemMarkerShape(CatalogueSystem(sv)), p, size);
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
}

// GPS alone is marked with the marker picture; several systems each with their own outline.
void DrawNowMarkers(Canvas& canvas, const PredictionEngine& engine, const PolarLayout& layout)
{
    const bool bySystem = ShowsOtherSystems(engine);
    const Size size = canvas.ImageExtent(CanvasImage::kMarker);
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (!ShownNow(engine, sv))
            continue;
        const SampleSlot& slot = engine.Sample(sv, kCurrentSlot);
        const Point p = Mapped(layout.mapper, PolarPoint(slot.azTenths, slot.elTenths));
        if (bySystem) {
            DrawSystemMarker(canvas, engine, layout, sv, p);
            continue;
        }
        const Point topLeft{p.x - size.cx / 2, p.y - size.cy / 2};
        canvas.DrawImage(CanvasImage::kMarker,
                         {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy});
    }
}

void DrawNowLayer(Canvas& canvas, const CZeltDoc& doc, const PolarLayout& layout)
{
    DrawNowPanel(canvas, doc, layout);
    DrawNowMarkers(canvas, doc.Engine(), layout);
}

} // namespace

const Table CosTable1024 = MakeTable([](double x) { return std::cos(x); });
const Table SinTable1024 = MakeTable([](double x) { return std::sin(x); });

Point PolarPoint(std::int32_t azTenths, std::int32_t elTenths)
{
    const std::int32_t a = ((azTenths % kFullTurn) + kFullTurn) % kFullTurn;
    const int r = kHorizonRadius - elTenths;
    return {MulDiv(r, Sin(a), 1024), MulDiv(r, Cos(a), 1024)};
}

std::vector<Point> DensifyEdges(std::span<const CurtainPoint> corners)
{
    std::vector<Point> points;
    const std::size_t n = corners.size();
    const auto azimuth = [&](std::size_t i) {
        return std::int64_t{std::clamp(corners[i].x, kCornerAzimuthMin, kCornerAzimuthMax)};
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const std::int64_t a = azimuth(i);
        const std::int64_t e = corners[i].y;
        const std::int64_t da = azimuth(next) - a;
        const std::int64_t de = std::int64_t{corners[next].y} - e;
        const std::int64_t steps = std::max<std::int64_t>(std::abs(da), kMinEdgeSteps);
        points.push_back(ProjectCorner(a, e));
        if (steps == kMinEdgeSteps) {
            points.push_back(ProjectCorner(azimuth(next), corners[next].y));
            continue;
        }
        for (std::int64_t j = 1; j < steps; ++j)
            points.push_back(ProjectCorner(Interpolate(a, da, j, steps), Interpolate(e, de, j, steps)));
    }
    return points;
}

PolarLayout LayoutPolar(const Rect& r, const ViewMetrics& m, Size legend)
{
    const int rightMargin = 4 * m.boldCharWidth;
    int left = r.left + 17 * m.boldCharWidth;
    int right = r.right - rightMargin - legend.cx;
    int top = r.top + (46 * m.boldCharHeight) / 8;
    int bottom = r.bottom - 2 * m.boldCharHeight;
    const int s = 2 * ((44 * m.boldCharHeight) / 8);
    right = std::max(right, left + s);
    bottom = std::max(bottom, top + s);
    const int w = right - left;
    const int h = bottom - top;
    const int side = std::min(w, h);
    const int dx = w / 2 - side / 2;
    const int dy = h / 2 - side / 2;
    PolarLayout layout{m, {left + dx, top + dy, right - dx, bottom - dy}, {}, r, {}};
    if (legend.cx > 0) {
        const Point at{layout.plot.right + rightMargin, layout.plot.bottom - legend.cy};
        layout.legend = {at.x, at.y, at.x + legend.cx, at.y + legend.cy};
    }
    layout.mapper.SetRects(layout.plot, kPolarWorld);
    return layout;
}

namespace
{

// The room for the axes' and the tracks' labels: the drawing and the circle, clear of the caption
// block, the panel of the current time and the legend.
LabelSpace PolarLabelSpace(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, const PolarLayout& layout)
{
    BoundsCanvas texts(canvas);
    DrawViewHeader(texts, doc, layout.metrics, rect, LoadString(kIdsTitlePolar));
    DrawNowPanel(texts, doc, layout);
    LabelSpace labels(Union(rect, layout.plot));
    for (const Rect& box : texts.TextBoxes())
        labels.Occupy(box);
    if (layout.legend.Width() > 0)
        labels.Occupy(layout.legend);
    return labels;
}

// The legend of the systems and the layout that leaves it room.
struct PolarPage {
    SystemLegend legend;
    PolarLayout layout;
};

PolarPage LayOutPolarPage(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    const ViewMetrics m = MeasureViewMetrics(canvas);
    SystemLegend legend(canvas, doc.Engine(), m, LegendSample::kLineAndMarker);
    const PolarLayout layout = LayoutPolar(rect, m, legend.Extent(kOneEntryPerRow));
    return {std::move(legend), layout};
}

} // namespace

void DrawPolarView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    const PredictionEngine& engine = doc.Engine();
    const PolarPage page = LayOutPolarPage(doc, canvas, rect);
    const PolarLayout& layout = page.layout;
    DrawBackgroundDisc(canvas, engine, layout);
    if (engine.Site().skyline.InUse())
        DrawTerrainPolar(canvas, engine, layout);
    if (engine.UseCurtain() == 1)
        DrawCurtainPolar(canvas, engine, layout);
    LabelSpace labels = PolarLabelSpace(doc, canvas, rect, layout);
    DrawPolarAxes(canvas, layout, labels);
    DrawPolarGrid(canvas, layout);
    DrawViewHeader(canvas, doc, layout.metrics, rect, LoadString(kIdsTitlePolar));
    page.legend.Draw(canvas, {layout.legend.left, layout.legend.top}, kOneEntryPerRow);
    DrawPolarTracks(canvas, engine, layout, labels);
    if (!canvas.IsScreen())
        DrawNowLayer(canvas, doc, layout);
}

void DrawPolarCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    if (canvas.IsScreen())
        DrawNowLayer(canvas, doc, LayOutPolarPage(doc, canvas, rect).layout);
}
