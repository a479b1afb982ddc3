#include "views/TimeGraphView.h"

#include "document/CZeltDoc.h"
#include "views/BoundsCanvas.h"
#include "views/PlotAxes.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/ViewHeader.h"

PlotLayout TimeGraphView::Layout(Canvas& canvas, const Rect& rect) const
{
    return LayoutPlot(rect, MeasureViewMetrics(canvas), graph_, TimeCursorRoom(canvas));
}

void TimeGraphView::DrawView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    PlotLayout layout = Layout(canvas, rect);
    {
        BoundsCanvas texts(canvas);
        DrawPlotAxes(texts, doc, layout, graph_);
        DrawViewHeader(texts, doc, layout.metrics, rect, graph_.title(doc.Engine()));
        layout.fixedTexts = texts.TextBoxes();
    }

    DrawPlotFrame(canvas, layout);
    DrawPlotAxes(canvas, doc, layout, graph_);
    DrawPlotGrid(canvas, layout, graph_);
    DrawViewHeader(canvas, doc, layout.metrics, rect, graph_.title(doc.Engine()));
    if (graph_.drawPlotData != nullptr)
        graph_.drawPlotData(doc, canvas, layout);
}

void TimeGraphView::DrawCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    const PlotLayout layout = Layout(canvas, rect);
    DrawTimeCursor(canvas, layout, doc.Engine(), doc.Engine().currentTime);
}

double TimeGraphView::TimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point) const
{
    const PlotLayout layout = Layout(canvas, rect);
    return ::TimeAtPoint(layout, doc.Engine(), point);
}
