#include "views/ScheduleBars.h"

#include "engine/PredictionEngine.h"
#include "views/CPlotMapper.h"
#include "views/PlotStyle.h"

Pen BarPen(bool visible, bool healthy, bool printing, const ViewMetrics& m)
{
    const Color unhealthy = printing ? kGrey : kLightGrey;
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
    for (int k = kFirstSample + 1; k <= kLastSample; ++k) {
        const bool w = engine.IsVisibleAtSample(sv, k);
        if (w != v || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), Y});
            canvas.SelectPen(BarPen(w, healthy, printing, m));
        }
        v = w;
    }
}

void AddCountedSamples(const PredictionEngine& engine, int sv, SampleCounts& counts)
{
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
        if (n != p || k == kLastSample) {
            canvas.LineTo({mapper.MapX(k), mapper.MapY(p)});
            canvas.LineTo({mapper.MapX(k), mapper.MapY(n)});
        }
        p = n;
    }
}
