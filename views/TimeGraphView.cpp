#include "views/TimeGraphView.h"

#include "document/CZeltDoc.h"
#include "views/PlotAxes.h"
#include "views/PlotLayout.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/ViewHeader.h"

void TimeGraphView::DrawView(CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    const PlotLayout layout = LayoutPlot(rect, MeasureViewMetrics(canvas), graph_);
    DrawPlotFrame(canvas, layout);
    DrawPlotAxes(canvas, doc, layout, graph_);
    DrawPlotGrid(canvas, layout, graph_);
    DrawViewHeader(canvas, doc, layout.metrics, rect, graph_.title(doc.engine));
    if (graph_.drawPlotData != nullptr)
        graph_.drawPlotData(doc, canvas, layout);
}

void TimeGraphView::DrawCursor(CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    const PlotLayout layout = LayoutPlot(rect, MeasureViewMetrics(canvas), graph_);
    DrawTimeCursor(canvas, layout, doc.engine, doc.engine.currentTime);
}

double TimeGraphView::TimeAtPoint(CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point) const
{
    const PlotLayout layout = LayoutPlot(rect, MeasureViewMetrics(canvas), graph_);
    return ::TimeAtPoint(layout, doc.engine, point);
}
