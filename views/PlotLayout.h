#pragma once

#include "views/CPlotMapper.h"
#include "views/Canvas.h"
#include "views/ViewMetrics.h"

#include <vector>

class PlotLegend;
struct TimeGraph;

// Where a time graph lies in the drawing rectangle.
struct PlotLayout {
    Rect view; // the drawing rectangle
    Rect plot; // the frame
    CPlotMapper mapper;
    ViewMetrics metrics;
    // The legend just above the plot (and above the time cursor's room), flowed into rows
    // as wide as the plot; empty without one.
    Rect legend;
    // The boxes of the texts around the plot (caption block, axis labels and titles), which the
    // satellites' labels keep clear of.
    std::vector<Rect> fixedTexts;
};

// The plot rectangle of a time graph and its mapper from (sample index, world y). A drawing
// rectangle smaller than the minimum keeps the minimum plot size; the rest is simply not seen.
// At least `cursorRoom` is left free between the caption block and the plot, for the time
// cursor's triangle (TimeCursorRoom): the plot moves down when the fonts leave less. A legend that
// is not empty stands between the caption block and that room, and moves the plot down as far as
// it needs.
PlotLayout LayoutPlot(const Rect& r, const ViewMetrics& m, const TimeGraph& graph, int cursorRoom = 0,
                      const PlotLegend* legend = nullptr);
