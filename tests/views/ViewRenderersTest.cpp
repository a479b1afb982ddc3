/*
 * Checks the view renderers by drawing on a recording canvas and reading back its calls. Every
 * view must draw text and leave the canvas as it found it; the time graphs must draw data over
 * their axes; the polar and almanac views must show bold titles; and only the time graphs draw a
 * cursor and turn a click into a time. Each test builds its document through the fixture, then
 * calls the by-index dispatchers that look the view up in the view table.
 */
#include "ViewFixture.h"

#include "views/PlotStyle.h"
#include "views/TimeCursor.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

namespace
{

// Frame and grid pens draw the axes, so any line drawn with another pen counts as data.
bool IsAxisPen(const Pen& pen)
{
    return pen == kFramePen || pen == kGridPen || pen == kGridDotPen;
}

} // namespace

class ViewRenderersTest : public ViewTest
{
};

TEST_F(ViewRenderersTest, EveryViewRestoresTheCanvasAndLeavesTheCursorOut)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4}));
    for (int index = 0; index < kViewIndexCount; ++index) {
        RecordingCanvas canvas;
        DrawViewByIndex(index, doc, canvas, kViewRect, doc.Engine().Available().First());
        EXPECT_FALSE(canvas.Texts().empty()) << "view " << index;
        // A default CanvasState with no open or unmatched saves means each view undid every
        // setting it made. No line may be drawn in device pixels.
        EXPECT_EQ(canvas.Settings(), CanvasState{}) << "view " << index;
        EXPECT_EQ(canvas.OpenStates(), 0) << "view " << index;
        EXPECT_EQ(canvas.UnmatchedRestores(), 0) << "view " << index;
        for (const Segment& s : canvas.Lines())
            EXPECT_FALSE(s.devicePixels) << "view " << index;
    }
}

TEST_F(ViewRenderersTest, EveryTimeGraphDrawsItsDataOverTheFrame)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4}));
    // At the all-visible mask each of the five satellites stays in view, so every graph has data
    // to draw.
    SetMaskTenths(doc, kAllVisibleMask);
    for (const int index : {kViewRange, kViewDoppler, kViewElevation, kViewAzimuth, kViewGdop}) {
        RecordingCanvas canvas;
        DrawViewByIndex(index, doc, canvas, kViewRect, -1);
        std::size_t axis = 0;
        for (const Segment& s : canvas.Lines())
            axis += IsAxisPen(s.pen) ? 1 : 0;
        EXPECT_GT(axis, 0u) << "view " << index;
        // A hundred or more non-axis segments shows that the curves are drawn as many short lines,
        // not just a few.
        EXPECT_GE(canvas.Lines().size() - axis, 100u) << "view " << index;
    }
    // The Schedule draws bars rather than curves, so it gets an exact count of data lines instead
    // of a lower bound.
    RecordingCanvas schedule;
    DrawViewByIndex(kViewSchedule, doc, schedule, kViewRect, -1);
    std::size_t data = 0;
    for (const Segment& s : schedule.Lines())
        data += IsAxisPen(s.pen) ? 0 : 1;
    EXPECT_EQ(data, 5u + 2u); // five full bars and the flat count
}

TEST_F(ViewRenderersTest, PolarAndAlmanacShowTheirTitles)
{
    CZeltDoc& doc = MakeDocument();
    RecordingCanvas polar;
    DrawViewByIndex(kViewPolar, doc, polar, kViewRect, -1);
    ASSERT_NE(polar.FindText("Predicted SVs - Azimuth/Elevation"), nullptr);
    EXPECT_EQ(polar.FindText("Predicted SVs - Azimuth/Elevation")->state.font, ViewFontKind::kBold);
    EXPECT_NE(polar.FindText(doc.SiteCaption()), nullptr);

    RecordingCanvas almanac;
    DrawViewByIndex(kViewAlmanac, doc, almanac, kViewRect, -1);
    // The almanac view draws nothing but its title.
    ASSERT_EQ(almanac.Texts().size(), 1u);
    EXPECT_EQ(almanac.Texts()[0].text, "Prediction - Almanac");
    EXPECT_EQ(almanac.Texts()[0].state.font, ViewFontKind::kBold);
}

TEST_F(ViewRenderersTest, OnlyTheTimeGraphsHaveACursorAndATimeUnderAClick)
{
    CZeltDoc& doc = MakeDocument();
    // This is a time 60 steps after the start. The click makes it the cursor time that the cursors
    // and the click test below are checked against.
    const double middle = doc.Engine().StartTime() + 60 * doc.Engine().TimeStep();
    doc.OnTimeClicked(middle);
    const PlotLayout layout = LayoutOf(kViewRange);
    // The same point, the centre of the Range plot, is used for every view. Each time graph is
    // expected to map it back to the clicked time.
    const Point inPlot{(layout.plot.left + layout.plot.right) / 2,
                       (layout.plot.top + layout.plot.bottom) / 2};
    for (int index = 0; index < kViewIndexCount; ++index) {
        const bool timeGraph = FindTimeGraph(index) != nullptr;
        RecordingCanvas canvas;
        DrawCursorByIndex(index, doc, canvas, kViewRect);
        // The triangle's three sides, the line and its white outline on either side.
        EXPECT_EQ(canvas.Lines().size(), timeGraph ? 6u : 0u) << "view " << index;
        const double t = TimeAtPointByIndex(index, doc, canvas, kViewRect, inPlot);
        // Views without a time graph answer kNoTime instead of a time.
        EXPECT_EQ(t, timeGraph ? middle : kNoTime) << "view " << index;
    }
}
