#include "views/PlotAxes.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "res/StringTable.h"
#include "views/BoundsCanvas.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"
#include "views/TextBox.h"
#include "views/TimeAxisRow.h"
#include "views/TimeGraph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Time ticks every 12 samples, long every 24; grid lines at the inner ticks only.
constexpr int kTimeTickStep = 12;
constexpr int kMajorTimeTickStep = 24;

// The decade scale: decades 0.1 to 100, ticks at 2..9 times each decade below the top one, the tick
// at 5 long and its grid line solid.
constexpr int kFirstDecade = -1;
constexpr int kLastDecade = 2;
constexpr int kDecadeWorld = 1000;
constexpr int kFirstMultiple = 2;
constexpr int kLastMultiple = 9;
constexpr int kMajorMultiple = 5;
constexpr int kDecimalLabelDigits = 1;
// The title of the second row of time labels.
constexpr const char* kUtcTitle = "UTC";
const TimeZoneRule kUtcClock;
// How many eighths of a line the y-axis title may move either way to keep clear of the axis labels.
constexpr int kTitleMoves = 40;
// A named zone's change of offset within the epoch: a navy dotted line across the plot.
constexpr Pen kZoneChangePen{PenStyle::kDot, 0, kNavy};

int TickLength(const ViewMetrics& m, bool major)
{
    return major ? 2 * TickHalfLength(m) : TickHalfLength(m);
}

// Ticks go there and back so that both ends are drawn.
void TickAcrossHorizontalEdge(Canvas& canvas, int x, int y, int len)
{
    canvas.MoveTo({x, y - len});
    canvas.LineTo({x, y + len});
    canvas.LineTo({x, y - len});
}

void TickAcrossVerticalEdge(Canvas& canvas, int x, int y, int len)
{
    canvas.MoveTo({x - len, y});
    canvas.LineTo({x + len, y});
    canvas.LineTo({x - len, y});
}

void DrawTimeTicks(Canvas& canvas, const PlotLayout& layout)
{
    for (int x = kFirstSample; x <= kLastSample; x += kTimeTickStep) {
        const int len = TickLength(layout.metrics, x % kMajorTimeTickStep == 0);
        const int X = layout.mapper.MapX(x);
        TickAcrossHorizontalEdge(canvas, X, layout.plot.top, len);
        TickAcrossHorizontalEdge(canvas, X, layout.plot.bottom, len);
    }
}

// The epoch's end labels in local time or, with `utc`, in UTC. When both ends read the same (an
// epoch of whole days) each carries its date, so that the axis can still be read.
std::pair<std::string, std::string> EndLabels(const CZeltDoc& doc, bool utc)
{
    const PredictionEngine& engine = doc.Engine();
    const GpsTime start = engine.StartTime();
    const GpsTime end = engine.StartTime() + engine.Duration();
    const auto timeOfDay = [&](GpsTime t) { return utc ? doc.UtcTimeOfDay(t) : doc.LocalTimeOfDay(t); };
    const auto date = [&](GpsTime t) { return utc ? doc.UtcShortDate(t) : doc.LocalShortDate(t); };
    std::string first = timeOfDay(start);
    std::string last = timeOfDay(end);
    if (doc.StartTimeOfDayText() == doc.EndTimeOfDayText()) {
        first = date(start) + " " + first;
        last = date(end) + " " + last;
    }
    return {first, last};
}

// Where the local clocks change their offset, so that the time axis shows the change.
void DrawZoneChanges(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    const Rect& p = layout.plot;
    const GpsTime end = engine.StartTime() + engine.Duration();
    for (const GpsTime change : engine.TimeZone().ChangesWithin(engine.StartTime(), end)) {
        const double share = (change - engine.StartTime()) / engine.Duration();
        const int X = p.left + static_cast<int>(std::lround(share * (p.right - p.left)));
        canvas.SelectPen(kZoneChangePen);
        canvas.MoveTo({X, p.top});
        canvas.LineTo({X, p.bottom});
    }
}

void DrawTimeLabels(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout)
{
    int y = layout.plot.bottom + LabelGap(layout.metrics);
    canvas.SetTextAlign(kTaCenter | kTaTop);
    for (const bool utc : {false, true}) {
        if (utc && !doc.UtcAxis())
            break;
        const auto [first, last] = EndLabels(doc, utc);
        const TimeAxisRow row{y, first, last, utc ? kUtcTitle : LocalTimeTitle(doc),
                              utc ? &kUtcClock : &doc.Engine().TimeZone()};
        DrawTimeAxisRow(canvas, layout, doc.Engine().StartTime(), doc.Engine().Duration(), row);
        y += layout.metrics.charHeight;
    }
}

// A y label on both sides of the plot, on the baseline of its tick.
void DrawYLabel(Canvas& canvas, const PlotLayout& layout, int Y, const std::string& text)
{
    const int g = LabelGap(layout.metrics);
    canvas.SetTextAlign(kTaRight | kTaBaseline);
    canvas.TextOut({layout.plot.left - g, Y}, text);
    canvas.SetTextAlign(kTaLeft | kTaBaseline);
    canvas.TextOut({layout.plot.right + g, Y}, text);
}

void DrawYTick(Canvas& canvas, const PlotLayout& layout, int Y, int len)
{
    TickAcrossVerticalEdge(canvas, layout.plot.left, Y, len);
    TickAcrossVerticalEdge(canvas, layout.plot.right, Y, len);
}

void DrawLinearYAxis(Canvas& canvas, const PlotLayout& layout, const LinearYAxis& axis)
{
    for (int y = axis.first; y <= axis.last; y += axis.step) {
        const int Y = layout.mapper.MapY(y);
        const bool major = y % axis.majorMultiple == 0;
        if (major)
            DrawYLabel(canvas, layout, Y, Printf("%d", y / axis.labelDivisor));
        DrawYTick(canvas, layout, Y, TickLength(layout.metrics, major));
    }
}

std::string DecadeLabel(int decade)
{
    const double value = std::pow(10.0, decade);
    if (decade < 0)
        return Printf("%.*lf", kDecimalLabelDigits, value);
    return Printf("%ld", std::lround(value));
}

int DecadeMultipleWorldY(int multiple, int decade)
{
    return DecadeWorldY(multiple * std::pow(10.0, decade));
}

// Decades are black lines across the whole plot; the multiples within a decade are ticks.
void DrawDecadeYAxis(Canvas& canvas, const PlotLayout& layout)
{
    const int major = TickLength(layout.metrics, true);
    for (int e = kFirstDecade; e <= kLastDecade; ++e) {
        const int Y = layout.mapper.MapY(kDecadeWorld * e);
        canvas.MoveTo({layout.plot.left - major, Y});
        canvas.LineTo({layout.plot.right + major, Y});
        canvas.LineTo({layout.plot.left - major, Y});
        DrawYLabel(canvas, layout, Y, DecadeLabel(e));
    }
    for (int e = kFirstDecade; e < kLastDecade; ++e) {
        for (int k = kFirstMultiple; k <= kLastMultiple; ++k) {
            const int Y = layout.mapper.MapY(DecadeMultipleWorldY(k, e));
            DrawYTick(canvas, layout, Y, TickLength(layout.metrics, k == kMajorMultiple));
        }
    }
}

void DrawYAxis(Canvas& canvas, const PlotLayout& layout, const TimeGraph& graph)
{
    if (graph.scale == YAxisScale::kDecades)
        DrawDecadeYAxis(canvas, layout);
    else
        DrawLinearYAxis(canvas, layout, graph.axis);
}

// The bottom of a line of the y-axis title, at its world y.
int YTitleLineY(const PlotLayout& layout, const AxisTitleLine& line)
{
    return layout.mapper.MapY(line.worldY) + line.linesBelow * layout.metrics.charHeight;
}

// How far the y-axis title moves, whole, from its world y: not at all where no axis label is in its
// way, else to the nearest place, by eighths of a line up or down, clear of them all.
int YTitleShift(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout, const TimeGraph& graph, int x)
{
    BoundsCanvas numbers(canvas);
    DrawYAxis(numbers, layout, graph);
    const std::vector<Rect>& taken = numbers.TextBoxes();
    const int step = std::max(1, layout.metrics.charHeight / 8);
    const auto clear = [&](int shift) {
        return std::all_of(graph.axisTitles.begin(), graph.axisTitles.end(), [&](const AxisTitleLine& line) {
            if (line.text == nullptr)
                return true;
            const Rect box = TextBox({x, YTitleLineY(layout, line) + shift},
                                     canvas.GetTextExtent(line.text(doc.Engine())), kTaCenter | kTaBottom);
            return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return Overlap(box, t); });
        });
    };
    for (int j = 0; j <= kTitleMoves; ++j) {
        for (const int shift : {j * step, -j * step}) {
            if (clear(shift))
                return shift;
        }
    }
    return 0;
}

void DrawAxisTitles(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout, const TimeGraph& graph)
{
    canvas.SetTextColor(kNavy);
    canvas.SetTextAlign(kTaCenter | kTaTop);
    const int middle = (layout.plot.left + layout.plot.right) / 2;
    const int y = layout.plot.bottom + LabelGap(layout.metrics);
    canvas.TextOut({middle, y}, LocalTimeTitle(doc));
    if (doc.UtcAxis())
        canvas.TextOut({middle, y + layout.metrics.charHeight}, kUtcTitle);

    canvas.SetTextAlign(kTaCenter | kTaBottom);
    const int x = (layout.view.left + layout.plot.left) / 2;
    const int shift = YTitleShift(canvas, doc, layout, graph, x);
    for (const AxisTitleLine& line : graph.axisTitles) {
        if (line.text == nullptr)
            continue;
        canvas.SetTextColor(line.color);
        canvas.TextOut({x, YTitleLineY(layout, line) + shift}, line.text(doc.Engine()));
    }
}

// A grid line stops where the ticks end, so that it never touches the frame.
void SelectGridPen(Canvas& canvas, bool solid)
{
    canvas.SelectPen(solid ? kGridPen : kGridDotPen);
}

void DrawHorizontalGridLine(Canvas& canvas, const PlotLayout& layout, int Y, bool solid)
{
    const int len = TickLength(layout.metrics, solid);
    SelectGridPen(canvas, solid);
    canvas.MoveTo({layout.plot.left + len, Y});
    canvas.LineTo({layout.plot.right - len, Y});
}

} // namespace

// "Local Time", with a named zone's offsets over the epoch: "Local Time (CET, CEST from 03:00:00)".
std::string LocalTimeTitle(const CZeltDoc& doc)
{
    const std::string offsets = doc.ZoneOffsetsText();
    const std::string title = LoadString(kIdsLocalTime);
    return offsets.empty() ? title : title + " (" + offsets + ")";
}

int DecadeWorldY(double value)
{
    return static_cast<int>(std::trunc(kDecadeWorld * std::log10(value)));
}

void DrawPlotFrame(Canvas& canvas, const PlotLayout& layout)
{
    const Rect& p = layout.plot;
    const Pen previous = canvas.SelectPen(kFramePen);
    canvas.MoveTo({p.left, p.top});
    canvas.LineTo({p.right, p.top});
    canvas.LineTo({p.right, p.bottom});
    canvas.LineTo({p.left, p.bottom});
    canvas.LineTo({p.left, p.top});
    canvas.SelectPen(previous);
}

void DrawPlotAxes(Canvas& canvas, const CZeltDoc& doc, const PlotLayout& layout, const TimeGraph& graph)
{
    const Pen previousPen = canvas.SelectPen(kFramePen);
    const Color previousColor = canvas.SetTextColor(kBlack);
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    const unsigned previousAlign = canvas.SetTextAlign(kTaCenter | kTaTop);

    DrawTimeTicks(canvas, layout);
    DrawZoneChanges(canvas, doc, layout);
    canvas.SelectPen(kFramePen);
    DrawTimeLabels(canvas, doc, layout);
    DrawYAxis(canvas, layout, graph);
    DrawAxisTitles(canvas, doc, layout, graph);

    canvas.SelectPen(previousPen);
    canvas.SetTextColor(previousColor);
    canvas.SetBkMode(previousMode);
    canvas.SetTextAlign(previousAlign);
}

void DrawPlotGrid(Canvas& canvas, const PlotLayout& layout, const TimeGraph& graph)
{
    const Pen previous = canvas.SelectPen(kGridPen);
    for (int x = kFirstSample + kTimeTickStep; x < kLastSample; x += kTimeTickStep) {
        const bool solid = x % kMajorTimeTickStep == 0;
        const int len = TickLength(layout.metrics, solid);
        const int X = layout.mapper.MapX(x);
        SelectGridPen(canvas, solid);
        canvas.MoveTo({X, layout.plot.top + len});
        canvas.LineTo({X, layout.plot.bottom - len});
    }
    if (graph.scale == YAxisScale::kDecades) {
        for (int e = kFirstDecade; e < kLastDecade; ++e) {
            for (int k = kFirstMultiple; k <= kLastMultiple; ++k)
                DrawHorizontalGridLine(canvas, layout, layout.mapper.MapY(DecadeMultipleWorldY(k, e)),
                                       k == kMajorMultiple);
        }
    } else if (graph.axis.grid) {
        const LinearYAxis& axis = graph.axis;
        for (int y = axis.gridFirst; y <= axis.gridLast; y += axis.step)
            DrawHorizontalGridLine(canvas, layout, layout.mapper.MapY(y), y % axis.gridSolidMultiple == 0);
    }
    canvas.SelectPen(previous);
}
