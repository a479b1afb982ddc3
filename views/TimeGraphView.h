#pragma once

#include "views/Canvas.h"
#include "views/PlotLayout.h"

class CZeltDoc;
struct TimeGraph;

// The operations of one time graph, built from the shared layout steps and the graph's own data.
// The window keeps a picture of DrawView and draws the cursor over it, so that moving the current
// time repaints neither the plot nor its data.
class TimeGraphView
{
  public:
    explicit TimeGraphView(const TimeGraph& graph) : graph_(graph) {}

    // Everything but the time cursor: frame, axes, grid, caption block and data.
    void DrawView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const;
    // The time cursor at the current time; nothing off the screen.
    void DrawCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const;
    // The sample instant under a click, or kNoTime outside the plot.
    double TimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point) const;

  private:
    // The same layout for the picture, the cursor and the clicks of one canvas.
    PlotLayout Layout(Canvas& canvas, const Rect& rect) const;

    const TimeGraph& graph_;
};
