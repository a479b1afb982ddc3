/*
 * Lays out and draws the Schedule of a prediction with several systems: one row per satellite
 * under a heading for each system, spread over as many pages as the rows need, above a count panel
 * that plots per-system and total counts over the time axis. LayOutSystemSchedule runs first and
 * fixes the plot layout, the count panel's top, the row pitch and the pages in a
 * SystemScheduleSheet. DrawSystemSchedule then draws one page of that sheet. The count panel and
 * the legend are built from every row of every page, so they read the same on whichever page is
 * shown. The drawing helpers change pens, text colour and alignment freely, inside a saved canvas
 * state.
 */
#include "views/SystemSchedule.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/StringTable.h"
#include "views/MulDiv.h"
#include "views/PlotAxes.h"
#include "views/PlotStyle.h"
#include "views/ScheduleBars.h"
#include "views/ScheduleLegend.h"
#include "views/TimeCursor.h"
#include "views/ViewHeader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

// The engine is unused, because the title does not depend on the prediction.
std::string ScheduleTitle(const PredictionEngine&)
{
    return LoadString(kIdsTitleSchedule);
}

// The time axis, the vertical grid and the layout of the Schedule; the rows and the count panel
// carry their own labels, so the y axis has no ticks (its first tick lies beyond its last).
const TimeGraph kSystemsGraph = {
    .title = ScheduleTitle,
    .worldTop = 1,
    .worldBottom = 0,
    .layout = PlotLayoutKind::kSchedule,
    .axis = {.first = 0, .last = -1},
};

// The count panel takes a quarter of the plot, and never less than its legend and two lines.
constexpr int kCountPanelShare = 4;
constexpr int kCountPanelMinimumLines = 3;
// Count labels at the first of these steps that keeps them this many quarters of a line apart.
constexpr std::array kCountSteps = {1, 2, 5, 10, 20, 25, 50, 100, 200};
constexpr int kCountLabelPitchQuarters = 5;
constexpr int kFallbackCountStep = 10;
constexpr Pen kSystemCountPen{PenStyle::kSolid, 0, kRed};
// The letters at the curves' ends stand this many label gaps beyond the leader lines' start.
constexpr int kLeaderGaps = 2;

int CountPanelHeight(const PlotLayout& layout)
{
    return std::max(layout.plot.Height() / kCountPanelShare,
                    kCountPanelMinimumLines * layout.metrics.charHeight);
}

using SystemCounts = std::array<SampleCounts, kGnssSystemCount>;

SystemCounts CountVisible(const PredictionEngine& engine, const std::vector<std::vector<ScheduleLine>>& pages)
{
    // Counts are kept apart per system, and headings, which carry no satellite, are skipped. Every
    // page is counted, not just the one being drawn.
    SystemCounts counts{};
    for (const auto& page : pages) {
        for (const ScheduleLine& line : page) {
            if (line.IsHeading())
                continue;
            AddCountedSamples(engine, line.sv, counts[static_cast<std::size_t>(line.system)]);
        }
    }
    return counts;
}

SampleCounts Total(const SystemCounts& counts)
{
    // An element-wise sum over the systems, sample by sample.
    SampleCounts total{};
    for (const SampleCounts& c : counts) {
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += c[k];
    }
    return total;
}

bool HasRows(const std::vector<std::vector<ScheduleLine>>& pages, GnssSystem system)
{
    // Any line of the system counts as a row, including its heading.
    return std::any_of(pages.begin(), pages.end(), [system](const auto& page) {
        return std::any_of(page.begin(), page.end(),
                           [system](const ScheduleLine& line) { return line.system == system; });
    });
}

void TickBothEdges(Canvas& canvas, const PlotLayout& layout, int Y)
{
    const int t = TickHalfLength(layout.metrics);
    for (const int x : {layout.plot.left, layout.plot.right}) {
        canvas.MoveTo({x - t, Y});
        canvas.LineTo({x + t, Y});
    }
}

// Text of one line's height centred on `Y`.
void TextCentredOn(Canvas& canvas, const ViewMetrics& m, int x, int Y, unsigned horizontal,
                   const std::string& text)
{
    canvas.SetTextAlign(horizontal | kTaTop);
    canvas.TextOut({x, Y - m.charHeight / 2}, text);
}

void DrawRows(Canvas& canvas, const PredictionEngine& engine, const SystemScheduleSheet& sheet,
              const std::vector<ScheduleLine>& page)
{
    const PlotLayout& layout = sheet.layout;
    const ViewMetrics& m = layout.metrics;
    const int g = LabelGap(m);
    for (std::size_t i = 0; i < page.size(); ++i) {
        const ScheduleLine& line = page[i];
        const int Y = sheet.RowY(static_cast<int>(i));
        // A heading sits just inside the plot's left edge, while a satellite's label sits outside
        // it, right-aligned, so the two stay in separate columns.
        if (line.IsHeading()) {
            canvas.SetTextColor(kNavy);
            TextCentredOn(canvas, m, layout.plot.left + g, Y, kTaLeft, SystemName(line.system));
            continue;
        }
        // The text colour is set on every row because a heading switches it to navy.
        canvas.SetTextColor(kBlack);
        TextCentredOn(canvas, m, layout.plot.left - g, Y, kTaRight, SatelliteLabel(engine, line.sv));
        // The frame pen is selected again on each row, after the previous row's bar and outages
        // were drawn.
        canvas.SelectPen(kFramePen);
        TickBothEdges(canvas, layout, Y);
        DrawScheduleBar(canvas, engine, layout.mapper, m, line.sv, Y);
        DrawScheduleOutages(canvas, engine, layout.mapper, m, line.sv, Y);
    }
}

// The scale of the count panel: 0 at the plot's bottom, `top` a line below the legend, labelled
// every `step`.
struct CountScale {
    CPlotMapper mapper;
    int top = 0;
    int step = 1;
};

int RoundUp(int value, int step)
{
    // Rounds up to a multiple of step: 37 with step 10 gives 40. A value of 0 stays 0, which is
    // why callers take at least one step.
    return (value + step - 1) / step * step;
}

CountScale MakeCountScale(const SystemScheduleSheet& sheet, int largest)
{
    const PlotLayout& layout = sheet.layout;
    const ViewMetrics& m = layout.metrics;
    // The scale starts below the panel's legend line, with one label gap above that line and one
    // below it.
    const int scaleTop = sheet.countsTop + 2 * LabelGap(m) + m.charHeight;
    const int height = layout.plot.bottom - scaleTop;
    CountScale scale;
    // Where no step leaves room between the labels, the scale has none but 0 and the top.
    scale.top = std::max(kFallbackCountStep, RoundUp(largest, kFallbackCountStep));
    scale.step = scale.top;
    for (const int step : kCountSteps) {
        const int top = std::max(step, RoundUp(largest, step));
        if (MulDiv(step, height, top) * 4 >= kCountLabelPitchQuarters * m.charHeight) {
            scale.step = step;
            scale.top = top;
            break;
        }
    }
    // World x runs over the samples, and world y runs from the top count at scaleTop down to 0 at
    // the plot's bottom.
    scale.mapper.SetRects(Rect{layout.plot.left, scaleTop, layout.plot.right, layout.plot.bottom},
                          Rect{kFirstSample, scale.top, kLastSample, 0});
    return scale;
}

void DrawCountAxis(Canvas& canvas, const PlotLayout& layout, const CountScale& scale)
{
    const int g = LabelGap(layout.metrics);
    const int t = TickHalfLength(layout.metrics);
    canvas.SetTextColor(kBlack);
    canvas.SetTextAlign(kTaRight | kTaBaseline);
    // Top is always a multiple of step, so the last label lands exactly on it.
    for (int c = 0; c <= scale.top; c += scale.step) {
        const int Y = scale.mapper.MapY(c);
        canvas.TextOut({layout.plot.left - g, Y}, Printf("%d", c));
        canvas.SelectPen(kFramePen);
        TickBothEdges(canvas, layout, Y);
        // No dotted line is drawn at 0, which lies on the plot's bottom edge.
        if (c > 0) {
            canvas.SelectPen(kGridDotPen);
            canvas.MoveTo({layout.plot.left + t, Y});
            canvas.LineTo({layout.plot.right - t, Y});
        }
    }
}

// Centres for labels one `spacing` apart, each as near its target as the others leave it and none
// below `lowest`: labels that would cover each other gather round the mean of their targets.
std::vector<int> SpreadLabels(const std::vector<int>& targets, int spacing, int lowest)
{
    struct Cluster {
        int count;
        long long sum; // of the targets
        int top;
    };
    // Targets must come in ascending order. Each target opens a cluster. While that cluster
    // overlaps the one before it, the two merge and the merged cluster is placed again, which can
    // cascade back into earlier clusters.
    std::vector<Cluster> clusters;
    for (const int target : targets) {
        clusters.push_back({1, target, target});
        while (true) {
            Cluster& last = clusters.back();
            // A cluster is centred on the mean of its targets, but pushed up so that its last
            // label lies no lower than lowest. With spacing 16 and targets 100 and 105, the 105
            // overlaps 100 + 16, so the two merge; their mean of 102 gives a top of 94, and the
            // labels go at 94 and 110.
            last.top = std::min(static_cast<int>(last.sum / last.count) - (last.count - 1) * spacing / 2,
                                lowest - (last.count - 1) * spacing);
            if (clusters.size() < 2)
                break;
            const Cluster& previous = clusters[clusters.size() - 2];
            // The clusters stand apart when one spacing past the previous cluster's last label
            // still lies at or above this cluster's first label.
            if (previous.top + previous.count * spacing <= last.top)
                break;
            // Top is left at 0 here and set on the next pass of the loop.
            const Cluster merged{previous.count + last.count, previous.sum + last.sum, 0};
            clusters.pop_back();
            clusters.back() = merged;
        }
    }
    std::vector<int> centres;
    for (const Cluster& c : clusters) {
        for (int i = 0; i < c.count; ++i)
            centres.push_back(c.top + i * spacing);
    }
    return centres;
}

// The systems' letters beside the right ends of their curves, each joined to its curve by a short
// line where the letters had to move apart.
void DrawCurveEnds(Canvas& canvas, const PlotLayout& layout, const CountScale& scale,
                   const SystemCounts& counts, std::vector<GnssSystem> systems)
{
    const ViewMetrics& m = layout.metrics;
    const auto endY = [&](GnssSystem system) {
        return scale.mapper.MapY(counts[static_cast<std::size_t>(system)][kLastSample]);
    };
    // Sorting top to bottom on screen gives SpreadLabels its ascending targets, and the stable
    // sort keeps ties in the order the systems came in. The by-value parameter is sorted, so the
    // caller's list is left untouched.
    std::stable_sort(systems.begin(), systems.end(),
                     [&](GnssSystem a, GnssSystem b) { return endY(a) < endY(b); });
    std::vector<int> targets;
    targets.reserve(systems.size());
    for (const GnssSystem system : systems)
        targets.push_back(endY(system));
    const std::vector<int> centres =
        SpreadLabels(targets, m.charHeight, layout.plot.bottom - m.charHeight / 2);
    const int g = LabelGap(m);
    canvas.SetTextColor(kRed);
    canvas.SelectPen(kSystemCountPen);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // The leader runs from the curve's end on the plot's right edge to the letter's centre,
        // which may lie higher or lower.
        canvas.MoveTo({layout.plot.right, targets[i]});
        canvas.LineTo({layout.plot.right + kLeaderGaps * g, centres[i]});
        TextCentredOn(canvas, m, layout.plot.right + (kLeaderGaps + 1) * g, centres[i], kTaLeft,
                      std::string(1, SystemLetter(systems[i])));
    }
}

void DrawCountPanel(Canvas& canvas, const PredictionEngine& engine, const SystemScheduleSheet& sheet)
{
    const PlotLayout& layout = sheet.layout;
    const ViewMetrics& m = layout.metrics;
    canvas.SelectPen(kFramePen);
    canvas.MoveTo({layout.plot.left, sheet.countsTop});
    canvas.LineTo({layout.plot.right, sheet.countsTop});
    canvas.SetTextColor(kRed);
    canvas.SetTextAlign(kTaLeft | kTaTop);
    canvas.TextOut({layout.plot.left + LabelGap(m), sheet.countsTop + LabelGap(m)},
                   LoadString(kIdsCountLegend));

    const SystemCounts counts = CountVisible(engine, sheet.pages);
    const SampleCounts total = Total(counts);
    // The scale is fitted to the highest total over all the samples.
    const CountScale scale = MakeCountScale(sheet, *std::max_element(total.begin(), total.end()));
    DrawCountAxis(canvas, layout, scale);

    std::vector<GnssSystem> systems;
    canvas.SelectPen(kSystemCountPen);
    // Only systems with rows get a staircase and a letter. Each system is drawn in the thin red
    // pen before the total is drawn over them in CountPen.
    for (const GnssSystem system : kGnssSystems) {
        if (!HasRows(sheet.pages, system))
            continue;
        systems.push_back(system);
        DrawCountStaircase(canvas, scale.mapper, counts[static_cast<std::size_t>(system)]);
    }
    canvas.SelectPen(CountPen(m));
    DrawCountStaircase(canvas, scale.mapper, total);
    DrawCurveEnds(canvas, layout, scale, counts, systems);
}

// The legend of the grey bars of every satellite with a row, on every page.
ScheduleLegend ShownScheduleLegend(Canvas& canvas, const PredictionEngine& engine, const ViewMetrics& m)
{
    SvSet rows;
    // Built from every schedule line rather than one page, so the legend matches on every page. It
    // also matches between layout and drawing, where it is built a second time.
    for (const ScheduleLine& line : ScheduleLines(engine))
        rows.Add(line.sv);
    return ScheduleLegend(canvas, engine, rows, m);
}

std::string PageTitle(const SystemScheduleSheet& sheet, int page)
{
    std::string title = LoadString(kIdsTitleSchedule);
    // Page numbers appear only when there are several pages; page counts from 0, so the first page
    // reads ( 1 / N ).
    if (sheet.pages.size() > 1)
        title += Printf(" ( %d / %d )", page + 1, static_cast<int>(sheet.pages.size()));
    return title;
}

} // namespace

SystemScheduleSheet LayOutSystemSchedule(const CZeltDoc& doc, Canvas& canvas, const Rect& rect)
{
    SystemScheduleSheet sheet;
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const ScheduleLegend legend = ShownScheduleLegend(canvas, doc.Engine(), m);
    // The legend is passed in so that the layout reserves room for it.
    sheet.layout = LayoutPlot(rect, m, kSystemsGraph, TimeCursorRoom(canvas), &legend);
    const Rect& plot = sheet.layout.plot;
    sheet.countsTop = plot.bottom - CountPanelHeight(sheet.layout);
    const int rowsHeight = sheet.countsTop - plot.top;
    const int minimumPitch = (kMinimumRowPitchQuarters * sheet.layout.metrics.charHeight) / 4;
    const std::vector<ScheduleLine> lines = ScheduleLines(doc.Engine());
    // The max guards against dividing by a zero pitch.
    const int capacity = rowsHeight / std::max(1, minimumPitch);
    sheet.pages = PageScheduleLines(lines, capacity);
    // A single page spreads its rows over the whole height, while several pages all use the
    // capacity's pitch, so rows sit alike on each page. With a height of 600 and a minimum pitch
    // of 20 the capacity is 30: 12 lines give a pitch of 50, and 70 lines give a pitch of 20.
    const int linesPerPage = sheet.pages.size() > 1 ? capacity : static_cast<int>(lines.size());
    // With no lines at all, the pitch is the whole rows height.
    sheet.pitch = rowsHeight / std::max(1, linesPerPage);
    return sheet;
}

void DrawSystemSchedule(const CZeltDoc& doc, Canvas& canvas, const Rect& rect,
                        const SystemScheduleSheet& sheet, int page)
{
    const PlotLayout& layout = sheet.layout;
    DrawPlotFrame(canvas, layout);
    DrawPlotAxes(canvas, doc, layout, kSystemsGraph);
    DrawPlotGrid(canvas, layout, kSystemsGraph);
    DrawViewHeader(canvas, doc, layout.metrics, rect, PageTitle(sheet, page));
    // This is the same legend that the layout reserved room for.
    ShownScheduleLegend(canvas, doc.Engine(), layout.metrics)
        .Draw(canvas, {layout.legend.left, layout.legend.top}, layout.plot.Width());

    // The rows and the count panel change pens, colours and alignment without putting them back;
    // restoring the saved state undoes those changes.
    canvas.SaveState();
    canvas.SetBkMode(BackgroundMode::kTransparent);
    // Page must index an existing entry of sheet.pages.
    DrawRows(canvas, doc.Engine(), sheet, sheet.pages[static_cast<std::size_t>(page)]);
    DrawCountPanel(canvas, doc.Engine(), sheet);
    canvas.RestoreState();
}
