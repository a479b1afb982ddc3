/*
 * Checks the metrics measured from a canvas, the margins LayoutPlot puts around a time graph's
 * plot, and which views FindTimeGraph knows. Expected rectangles are worked from the recording
 * canvas's bold cell, 180 wide and 360 high.
 */
#include "RecordingCanvas.h"

#include "views/PlotLayout.h"
#include "views/TimeGraph.h"
#include "views/ViewMetrics.h"
#include "views/ViewTable.h"

#include <gtest/gtest.h>

namespace
{

// The recording canvas's cells: bcw 180, bch 360.
const ViewMetrics kMetrics{150, 300, 180, 360};

struct LayoutRow {
    int viewIndex;
    Rect drawing;
    Rect plot;
};

} // namespace

TEST(ViewMetrics, MeasuresTheDigitZeroInBothFontsAndKeepsTheFont)
{
    RecordingCanvas canvas;
    canvas.SelectFont(ViewFontKind::kBold);
    // MeasureViewMetrics measures only the digit 0, in both fonts, and must leave the bold font
    // the caller had selected.
    const ViewMetrics m = MeasureViewMetrics(canvas);
    EXPECT_EQ(m.charWidth, 150);
    EXPECT_EQ(m.charHeight, 300);
    EXPECT_EQ(m.boldCharWidth, 180);
    EXPECT_EQ(m.boldCharHeight, 360);
    EXPECT_EQ(canvas.State().font, ViewFontKind::kBold);
    for (const CanvasCall& call : canvas.CallsOf(CallKind::kGetTextExtent))
        EXPECT_EQ(call.text, "0");
}

TEST(LayoutPlot, FollowsTheMarginsAndKeepsTheMinimumSize)
{
    // left = 8 bcw, right = max(44 bcw, width) - 6 bcw; top = 5 bch (Schedule 41 bch / 8);
    // bottom = max(20 bch, height) - 2 bch (Schedule: at least 6 bch + 2 (57 bch / 8)).
    const LayoutRow rows[] = {
        {kViewRange, {0, 0, 20000, 12000}, {1440, 1800, 18920, 11280}},
        {kViewSchedule, {0, 0, 20000, 12000}, {1440, 1845, 18920, 11280}},
        {kViewRange, {0, 0, 1000, 1000}, {1440, 1800, 6840, 6480}},
        {kViewSchedule, {0, 0, 1000, 1000}, {1440, 1845, 6840, 6570}},
        {kViewGdop, {0, 0, 7920, 7200}, {1440, 1800, 6840, 6480}},
        {kViewGdop, {0, 0, 7919, 7199}, {1440, 1800, 6840, 6480}},
        {kViewElevation, {0, 0, 7921, 7201}, {1440, 1800, 6841, 6481}},
        {kViewSchedule, {0, 0, 9000, 7291}, {1440, 1845, 7920, 6571}},
        {kViewAzimuth, {300, 500, 20300, 12500}, {1740, 2300, 19220, 11780}},
    };
    // Range on 20000 x 12000 gives left 8 x 180 = 1440, right 20000 - 1080 = 18920, top 5 x 360 =
    // 1800 and bottom 12000 - 720 = 11280, while the Schedule's top is 41 x 360 / 8 = 1845. At
    // 1000 x 1000 the minimum 7920 x 7200 applies, giving 6840 and 6480. The 7919 x 7199 case
    // gives the same, and 7921 x 7201 gives one more each way. A drawing placed at 300, 500 shifts
    // every edge by its origin.
    for (const LayoutRow& row : rows) {
        const TimeGraph& graph = *FindTimeGraph(row.viewIndex);
        const PlotLayout layout = LayoutPlot(row.drawing, kMetrics, graph);
        EXPECT_EQ(layout.plot, row.plot)
            << "view " << row.viewIndex << " in " << row.drawing.right << " x " << row.drawing.bottom;
        EXPECT_EQ(layout.view, row.drawing);
        EXPECT_EQ(layout.mapper.GetDeviceRect(), row.plot);
        // The mapper sends samples 0..120 and the graph's world top and bottom exactly onto the
        // plot.
        EXPECT_EQ(layout.mapper.GetWorldRect(), (Rect{0, graph.worldTop, 120, graph.worldBottom}));
    }
}

TEST(TimeGraph, HasTheSixTimeGraphsAndNoOthers)
{
    for (int index = 0; index < kViewIndexCount; ++index) {
        const bool timeGraph = index >= kViewSchedule && index <= kViewGdop && index != kViewPolar;
        const TimeGraph* graph = FindTimeGraph(index);
        EXPECT_EQ(graph != nullptr, timeGraph) << index;
        if (graph != nullptr) {
            EXPECT_EQ(FindView(index)->graph, graph);
            // A world top above the bottom means larger values stand higher on the plot.
            EXPECT_GT(graph->worldTop, graph->worldBottom);
        }
    }
}
