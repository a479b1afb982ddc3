/*
 * Draws a Schedule row's bar in runs of visibility, the hatch of its announced outages across that
 * bar, and the staircase of visible healthy satellites per sample. A caller draws each shown
 * satellite's bar and outages and adds it into one zeroed SampleCounts. Only after all rows does
 * it select CountPen and draw the staircase. The legend and the outage tooltip reuse OutageBrush,
 * OutageHalfHeight and OutageExtentOf, so they match the hatch.
 */
#include "views/ScheduleBars.h"

#include "engine/PredictionEngine.h"
#include "views/CPlotMapper.h"
#include "views/PlotStyle.h"

#include <algorithm>
#include <cmath>

Pen BarPen(bool visible, bool healthy, bool printing, const ViewMetrics& m)
{
    const Color unhealthy = printing ? kGrey : kLightGrey;
    // Visible runs are a quarter of the bold character height wide, e.g. 4 for a height of 16;
    // hidden runs get width 0.
    return Pen{PenStyle::kSolid, visible ? (2 * m.boldCharHeight) / 8 : 0, healthy ? kBlack : unhealthy};
}

Pen CountPen(const ViewMetrics& m)
{
    return Pen{PenStyle::kSolid, m.boldCharHeight / 8, kRed};
}

void DrawScheduleBar(Canvas& canvas, const PredictionEngine& engine, const CPlotMapper& mapper,
                     const ViewMetrics& m, int sv, int Y)
{
    const bool healthy = engine.SatelliteHealth(sv) == 0;
    const bool printing = canvas.IsPrinting();

    canvas.MoveTo({mapper.MapX(kFirstSample), Y});
    bool v = engine.IsVisibleAtSample(sv, kFirstSample);
    canvas.SelectPen(BarPen(v, healthy, printing, m));
    bool before = v;
    // A run ends at the sample where visibility changes and is drawn in the pen of the state
    // before the change; then the pen switches, and the last sample closes the final run.
    for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
        const bool w = engine.IsVisibleAtSample(sv, k);
        if (w != v || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), Y});
            canvas.SelectPen(BarPen(w, healthy, printing, m));
        }
        // After the loop `v` holds the last sample's visibility and `before` the one before it.
        before = v;
        v = w;
    }
    // A satellite that rises at the last sample alone has no run after it: half a character marks it.
    if (v && !before) {
        const int x = mapper.MapX(kLastSample);
        canvas.MoveTo({x - m.charWidth / 2, Y});
        canvas.LineTo({x, Y});
    }
}

std::optional<OutageExtent> OutageExtentOf(const PredictionEngine& engine, const CPlotMapper& mapper,
                                           const Outage& outage)
{
    const GpsTime start = engine.StartTime();
    // Clipped to the epoch, so an outage with an infinite stop ends at the epoch's end.
    const GpsTime from = std::max(outage.start, start);
    const GpsTime to = std::min(outage.stop, start + engine.Duration());
    if (from >= to)
        return std::nullopt;
    const int left = mapper.MapX(kFirstSample);
    const int width = mapper.MapX(kLastSample) - left;
    const auto timeX = [&](GpsTime t) {
        // Linear between the first and last sample: 6 h into a 24 h epoch, with left 100 and width
        // 480, gives 100 + 0.25 × 480 = 220.
        return left + static_cast<int>(std::lround((t - start) / engine.Duration() * width));
    };
    // An outage shorter than a pixel still shows.
    return OutageExtent{timeX(from), std::max(timeX(to), timeX(from) + 1)};
}

Brush OutageBrush()
{
    // A cross-hatch over the bar, in the colour of the count.
    return Brush{BrushStyle::kHatched, kRed, HatchStyle::kDiagCross};
}

int OutageHalfHeight(const ViewMetrics& m)
{
    return m.boldCharHeight / 3;
}

void DrawScheduleOutages(Canvas& canvas, const PredictionEngine& engine, const CPlotMapper& mapper,
                         const ViewMetrics& m, int sv, int Y)
{
    const std::span<const Outage> outages = engine.Outages().Of(sv);
    if (outages.empty())
        return;
    const int half = OutageHalfHeight(m);
    // A transparent background lets the bar show between the hatch lines; the previous mode is
    // restored after the loop.
    const BackgroundMode previousMode = canvas.SetBkMode(BackgroundMode::kTransparent);
    for (const Outage& outage : outages) {
        if (const auto extent = OutageExtentOf(engine, mapper, outage))
            canvas.FillRect({extent->left, Y - half, extent->right, Y + half}, OutageBrush());
    }
    canvas.SetBkMode(previousMode);
}

void AddCountedSamples(const PredictionEngine& engine, int sv, SampleCounts& counts)
{
    // Counts are only added to, so they must start at zero.
    if (engine.SatelliteHealth(sv) != 0)
        return;
    for (int k = kFirstSample; k <= kLastSample; ++k)
        counts[static_cast<std::size_t>(k)] += engine.IsVisibleAtSample(sv, k) ? 1 : 0;
}

void DrawCountStaircase(Canvas& canvas, const CPlotMapper& mapper, const SampleCounts& counts)
{
    int p = counts[kFirstSample];
    canvas.MoveTo({mapper.MapX(kFirstSample), mapper.MapY(p)});
    for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
        const int n = counts[static_cast<std::size_t>(k)];
        // At a change, a horizontal line at the old count runs to sample k, then a vertical one
        // runs to the new count.
        if (n != p || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), mapper.MapY(p)});
            canvas.LineTo({mapper.MapX(k), mapper.MapY(n)});
        }
        p = n;
    }
}
