#include "views/PlotLayout.h"

#include "views/TimeGraph.h"
#include "views/ViewHeader.h"

#include <algorithm>

namespace
{

// Plot edges in character cells of the bold font; eighths where the cell is divided.
constexpr int kLeftMarginCells = 8;
constexpr int kRightMarginCells = 6;
constexpr int kMinimumWidthCells = 44;
constexpr int kTopMarginCells = 5;
constexpr int kScheduleTopMarginEighths = 41;
constexpr int kBottomMarginCells = 2;
constexpr int kMinimumHeightCells = 20;
constexpr int kScheduleMinimumHeightCells = 6;
constexpr int kScheduleMinimumHeightEighths = 57;

int TopMargin(const ViewMetrics& m, PlotLayoutKind kind)
{
    if (kind == PlotLayoutKind::kSchedule)
        return (kScheduleTopMarginEighths * m.boldCharHeight) / 8;
    return kTopMarginCells * m.boldCharHeight;
}

int MinimumHeight(const ViewMetrics& m, PlotLayoutKind kind)
{
    const int bch = m.boldCharHeight;
    if (kind == PlotLayoutKind::kSchedule)
        return kScheduleMinimumHeightCells * bch + 2 * ((kScheduleMinimumHeightEighths * bch) / 8);
    return kMinimumHeightCells * bch;
}

} // namespace

PlotLayout LayoutPlot(const Rect& r, const ViewMetrics& m, const TimeGraph& graph, int cursorRoom)
{
    const int bcw = m.boldCharWidth;
    const int bch = m.boldCharHeight;
    Rect plot;
    plot.left = r.left + kLeftMarginCells * bcw;
    plot.right = r.left + std::max(kMinimumWidthCells * bcw, r.Width()) - kRightMarginCells * bcw;
    plot.top = r.top + std::max(TopMargin(m, graph.layout), ViewHeaderHeight(m) + cursorRoom);
    plot.bottom = r.top + std::max(MinimumHeight(m, graph.layout), r.Height()) - kBottomMarginCells * bch;

    PlotLayout layout{r, plot, CPlotMapper{}, m, {}};
    layout.mapper.SetRects(plot, Rect{kFirstSample, graph.worldTop, kLastSample, graph.worldBottom});
    return layout;
}
