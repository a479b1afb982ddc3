#pragma once

#include "views/Canvas.h"
#include "views/PlotLayout.h"
#include "views/PlotLegend.h"

#include <memory>

class CZeltDoc;
class PredictionEngine;
struct TimeGraph;

// The operations of one time graph, built from the shared layout steps and the graph's own data.
// The window keeps a picture of DrawView and draws the cursor over it, so that moving the current
// time repaints neither the plot nor its data.
class TimeGraphView
{
  public:
    explicit TimeGraphView(const TimeGraph& graph) : graph_(graph) {}

    // Everything but the time cursor: frame, axes, grid, caption block, legend and data.
    void DrawView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const;
    // The time cursor at the current time; nothing off the screen.
    void DrawCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const;
    // The sample instant under a click, or kNoTime outside the plot.
    double TimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point) const;
    // Where DrawView puts the plot, for what lies under a point.
    PlotLayout Layout(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const;

  private:
    // The graph as the prediction shows it: its variant for other systems where it has one.
    const TimeGraph& Shown(const PredictionEngine& engine) const;
    // The graph's legend, where it has one.
    static std::unique_ptr<PlotLegend> Legend(const TimeGraph& graph, const PredictionEngine& engine,
                                              Canvas& canvas, const ViewMetrics& m);
    // The same layout for the picture, the cursor and the clicks of one canvas.
    static PlotLayout Layout(const TimeGraph& graph, Canvas& canvas, const Rect& rect, const ViewMetrics& m,
                             const PlotLegend* legend);

    const TimeGraph& graph_;
};
