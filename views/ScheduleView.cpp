#include "views/ScheduleView.h"

#include "document/CZeltDoc.h"
#include "views/PlotLayout.h"
#include "views/PlotStyle.h"
#include "views/TimeGraph.h"

#include <array>

namespace
{

using SampleCounts = std::array<int, kLastSample + 1>;

// Unhealthy satellites are grey: light on the screen, darker on paper where light grey fades.
Pen BarPen(bool visible, bool healthy, bool printing, const ViewMetrics& m)
{
    const Color unhealthy = printing ? kGrey : kLightGrey;
    return Pen{PenStyle::kSolid, visible ? (2 * m.boldCharHeight) / 8 : 0, healthy ? kBlack : unhealthy};
}

Pen CountPen(const ViewMetrics& m)
{
    return Pen{PenStyle::kSolid, m.boldCharHeight / 8, kRed};
}

// Draws one run per change of visibility, each in the pen of its state, and adds the satellite to
// the counts of the samples where it is visible.
void DrawBar(Canvas& canvas, const PredictionEngine& engine, const PlotLayout& layout, int sv,
             SampleCounts& counts)
{
    const bool healthy = engine.SatelliteHealth(sv) == 0;
    const bool printing = canvas.IsPrinting();
    const CPlotMapper& mapper = layout.mapper;
    const int Y = mapper.MapY(sv + 1);

    canvas.MoveTo({mapper.MapX(kFirstSample), Y});
    bool v = engine.IsVisibleAtSample(sv, kFirstSample);
    counts[kFirstSample] += v ? 1 : 0;
    canvas.SelectPen(BarPen(v, healthy, printing, layout.metrics));
    for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
        const bool w = engine.IsVisibleAtSample(sv, k);
        counts[static_cast<std::size_t>(k)] += w ? 1 : 0;
        if (w != v || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), Y});
            canvas.SelectPen(BarPen(w, healthy, printing, layout.metrics));
        }
        v = w;
    }
}

void DrawCountCurve(Canvas& canvas, const PlotLayout& layout, const SampleCounts& counts)
{
    const CPlotMapper& mapper = layout.mapper;
    canvas.SelectPen(CountPen(layout.metrics));
    int p = counts[kFirstSample];
    canvas.MoveTo({mapper.MapX(kFirstSample), mapper.MapY(p)});
    for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
        const int n = counts[static_cast<std::size_t>(k)];
        if (n != p || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), mapper.MapY(p)});
            canvas.LineTo({mapper.MapX(k), mapper.MapY(n)});
        }
        p = n;
    }
}

} // namespace

void DrawSchedulePlotData(const CZeltDoc& doc, Canvas& canvas, const PlotLayout& layout)
{
    const PredictionEngine& engine = doc.Engine();
    SampleCounts counts{};
    canvas.SaveState();
    // The schedule's rows are the 32 GPS PRNs.
    const SvSet rows = engine.available.OfSystem(GnssSystem::Gps);
    for (int sv = rows.First(); sv >= 0; rows.Next(sv)) {
        if (!engine.deselected.Contains(sv))
            DrawBar(canvas, engine, layout, sv, counts);
    }
    DrawCountCurve(canvas, layout, counts);
    canvas.RestoreState();
}
