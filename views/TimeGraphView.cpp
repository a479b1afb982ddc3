/*
 * Implements TimeGraphView by joining a TimeGraph's table entry to the shared layout and drawing
 * steps. Each operation picks the graph shown, measures the metrics, builds the legend and
 * computes the layout through the one static Layout, so the picture, the cursor and the click
 * mapping agree. DrawView first passes the axes and the caption block through a BoundsCanvas to
 * collect their text boxes into layout.fixedTexts, then draws everything on the real canvas.
 */
#include "views/TimeGraphView.h"

#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "views/BoundsCanvas.h"
#include "views/PlotAxes.h"
#include "views/ScheduleLegend.h"
#include "views/ScheduleView.h"
#include "views/SystemLegend.h"
#include "views/TimeCursor.h"
#include "views/TimeGraph.h"
#include "views/ViewHeader.h"

const TimeGraph& TimeGraphView::Shown(const PredictionEngine& engine) const
{
    // The variant is used only when the graph has one and the engine shows other systems.
    if (graph_.otherSystems != nullptr && ShowsOtherSystems(engine))
        return *graph_.otherSystems;
    return graph_;
}

std::unique_ptr<PlotLegend> TimeGraphView::Legend(const TimeGraph& graph, const PredictionEngine& engine,
                                                  Canvas& canvas, const ViewMetrics& m)
{
    // The system legend is tested first, so a graph with both flags gets only that one.
    if (graph.systemLegend)
        return std::make_unique<SystemLegend>(canvas, engine, m, LegendSample::kLine);
    if (graph.healthLegend)
        return std::make_unique<ScheduleLegend>(canvas, engine, ShownGpsSatellites(engine), m);
    return nullptr;
}

PlotLayout TimeGraphView::Layout(const TimeGraph& graph, Canvas& canvas, const Rect& rect,
                                 const ViewMetrics& m, const PlotLegend* legend)
{
    return LayoutPlot(rect, m, graph, TimeCursorRoom(canvas), legend);
}

PlotLayout TimeGraphView::Layout(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    const TimeGraph& graph = Shown(doc.Engine());
    const ViewMetrics m = MeasureViewMetrics(canvas);
    // The legend is a temporary that lives until the end of this statement; Layout only borrows it
    // and returns its result by value.
    return Layout(graph, canvas, rect, m, Legend(graph, doc.Engine(), canvas, m).get());
}

void TimeGraphView::DrawView(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    const TimeGraph& graph = Shown(doc.Engine());
    const ViewMetrics m = MeasureViewMetrics(canvas);
    const std::unique_ptr<PlotLegend> legend = Legend(graph, doc.Engine(), canvas, m);
    PlotLayout layout = Layout(graph, canvas, rect, m, legend.get());
    {
        // The block bounds the BoundsCanvas to the measuring pass. Its boxes are stored in the
        // layout that the later steps, the data drawer included, receive.
        BoundsCanvas texts(canvas);
        DrawPlotAxes(texts, doc, layout, graph);
        DrawViewHeader(texts, doc, layout.metrics, rect, graph.title(doc.Engine()));
        layout.fixedTexts = texts.TextBoxes();
    }
    // An empty legend claims no space among the fixed texts.
    if (legend && !legend->Empty())
        layout.fixedTexts.push_back(layout.legend);

    // The plot data comes last, so it is drawn over the frame, grid and legend.
    DrawPlotFrame(canvas, layout);
    DrawPlotAxes(canvas, doc, layout, graph);
    DrawPlotGrid(canvas, layout, graph);
    DrawViewHeader(canvas, doc, layout.metrics, rect, graph.title(doc.Engine()));
    if (legend)
        legend->Draw(canvas, {layout.legend.left, layout.legend.top}, layout.plot.Width());
    if (graph.drawPlotData != nullptr)
        graph.drawPlotData(doc, canvas, layout);
}

void TimeGraphView::DrawCursor(const CZeltDoc& doc, Canvas& canvas, const Rect& rect) const
{
    // The layout is recomputed from the document on each call, so the cursor follows any change of
    // graph or legend.
    const PlotLayout layout = Layout(doc, canvas, rect);
    DrawTimeCursor(canvas, layout, doc.Engine(), doc.Engine().CurrentTime());
}

double TimeGraphView::TimeAtPoint(const CZeltDoc& doc, Canvas& canvas, const Rect& rect, Point point) const
{
    const PlotLayout layout = Layout(doc, canvas, rect);
    return ::TimeAtPoint(layout, doc.Engine(), point);
}
