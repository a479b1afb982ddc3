/*
 * Computes where a time graph's frame lies inside the drawing rectangle, places a non-empty legend
 * just above it, and aims the mapper from (sample index, world y) at the frame. Margins and
 * minimum sizes are counted in bold character cells; the schedule kind uses eighths of a cell.
 */
#include "views/PlotLayout.h"

#include "views/PlotLegend.h"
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
    // Six cells plus two blocks of 57 eighths: with a bold height of 16, 6 × 16 + 2 × 114 = 324.
    if (kind == PlotLayoutKind::kSchedule)
        return kScheduleMinimumHeightCells * bch + 2 * ((kScheduleMinimumHeightEighths * bch) / 8);
    return kMinimumHeightCells * bch;
}

} // namespace

PlotLayout LayoutPlot(const Rect& r, const ViewMetrics& m, const TimeGraph& graph, int cursorRoom,
                      const PlotLegend* legend)
{
    const int bcw = m.boldCharWidth;
    const int bch = m.boldCharHeight;
    Rect plot;
    plot.left = r.left + kLeftMarginCells * bcw;
    // A narrow rectangle still gets the minimum width: a bold width of 8 and a rectangle width of
    // 200 give max(352, 200) − 48, a right edge 304 past the rectangle's left.
    plot.right = r.left + std::max(kMinimumWidthCells * bcw, r.Width()) - kRightMarginCells * bcw;
    plot.bottom = r.top + std::max(MinimumHeight(m, graph.layout), r.Height()) - kBottomMarginCells * bch;

    // Below the legend stays the cursor's room, or at least half a line over the frame's ticks.
    const bool hasLegend = legend != nullptr && !legend->Empty();
    const Size legendExtent = hasLegend ? legend->Extent(plot.Width()) : Size{};
    const int belowLegend = hasLegend ? std::max(cursorRoom, m.charHeight / 2) : cursorRoom;
    // The top is whichever is lower on the page: the fixed margin, or the room that the header,
    // the legend and the gap below it need.
    plot.top =
        r.top + std::max(TopMargin(m, graph.layout), ViewHeaderHeight(m) + legendExtent.cy + belowLegend);

    PlotLayout layout{r, plot, CPlotMapper{}, m, {}, {}};
    if (hasLegend) {
        // The legend's bottom sits exactly belowLegend above the plot's top.
        const int legendTop = plot.top - belowLegend - legendExtent.cy;
        layout.legend = {plot.left, legendTop, plot.left + legendExtent.cx, legendTop + legendExtent.cy};
    }
    layout.mapper.SetRects(plot, Rect{kFirstSample, graph.worldTop, kLastSample, graph.worldBottom});
    return layout;
}
