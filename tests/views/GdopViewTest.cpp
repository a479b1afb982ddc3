/*
 * Tests that the GDOP view draws the document's DOP over the epoch as one pen's polyline on a log
 * scale. Draw renders the plot data into a recording canvas and checks that the canvas settings
 * end at their defaults and that every line uses kCurvePen. Expected maps sample k to its point,
 * or to nothing when the DOP is missing or off the scale. ExpectCurveFollowsTheDop builds the
 * segments from those points and compares them, in order, with the drawn lines. The cases vary the
 * DOP type, poor geometry, a three-satellite sky and deselected satellites.
 */
#include "ViewFixture.h"

#include "views/GdopView.h"
#include "views/PlotStyle.h"
#include "views/ViewTable.h"

#include <cmath>
#include <optional>

namespace
{

constexpr Pen kCurvePen{PenStyle::kSolid, 45, kRed};

} // namespace

class GdopViewTest : public ViewTest
{
  protected:
    RecordingCanvas Draw(CZeltDoc& doc)
    {
        RecordingCanvas canvas;
        DrawGdopPlotData(doc, canvas, layout);
        // A default CanvasState afterwards means every setting the drawing changed was restored.
        EXPECT_EQ(canvas.Settings(), CanvasState{});
        for (const Segment& s : canvas.Lines())
            EXPECT_EQ(s.pen, kCurvePen);
        return canvas;
    }

    // The point of sample k when its DOP lies on the scale, 1000 log10 of it up from DOP 1.
    std::optional<Point> Expected(const PredictionEngine& engine, int k)
    {
        const std::optional<double> dop = engine.DopAt(k);
        // Limits give scale values from -1000 at DOP 0.1 to 2000 at DOP 100, since 1000 *
        // log10(100) = 2000.
        if (!dop || *dop < 0.1 || *dop > 100)
            return std::nullopt;
        // trunc rounds toward zero, so DOP 2 gives 301 (from 301.03) and DOP 0.5 gives -301 (from
        // -301.03).
        return Point{layout.mapper.MapX(k),
                     layout.mapper.MapY(static_cast<int>(std::trunc(1000 * std::log10(*dop))))};
    }

    // Lines join every two consecutive samples on the scale; any other sample breaks the curve.
    void ExpectCurveFollowsTheDop(CZeltDoc& doc, const RecordingCanvas& canvas)
    {
        std::vector<Segment> expected;
        std::optional<Point> previous = Expected(doc.Engine(), 0);
        // Samples 0 to 120 give at most 120 segments, which is the count asserted when every
        // sample is on the scale.
        for (int k = 1; k <= 120; ++k) {
            const std::optional<Point> p = Expected(doc.Engine(), k);
            if (previous && p)
                expected.push_back({*previous, *p, kCurvePen, false});
            previous = p;
        }
        const std::vector<Segment> lines = canvas.Lines();
        ASSERT_EQ(lines.size(), expected.size());
        // Lines are paired by index, so the curve must be drawn in sample order.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].from, expected[i].from) << "line " << i;
            EXPECT_EQ(lines[i].to, expected[i].to) << "line " << i;
        }
    }

    const PlotLayout layout = LayoutOf(kViewGdop);
};

TEST_F(GdopViewTest, CurveIsTheDopOnTheDecadeScale)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (const int type : {0, 1, 2, 3, 4}) {
        doc.OnDopType(type);
        const RecordingCanvas canvas = Draw(doc);
        EXPECT_GT(canvas.Lines().size(), 30u) << "type " << type;
        ExpectCurveFollowsTheDop(doc, canvas);
    }
}

// Five satellites seen all epoch pass through poor geometry: the DOP leaves the scale there.
TEST_F(GdopViewTest, DopBeyondTheScaleBreaksTheCurve)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4}));
    SetMaskTenths(doc, kAllVisibleMask);
    int offScale = 0;
    for (int k = 0; k <= 120; ++k) {
        const std::optional<double> dop = doc.Engine().DopAt(k);
        // Only samples that have a DOP are counted; a missing DOP is neither on nor off the scale
        // here.
        offScale += dop && (*dop > 100 || *dop < 0.1) ? 1 : 0;
    }
    EXPECT_GT(offScale, 0) << "the fixture should leave the scale somewhere";
    const RecordingCanvas canvas = Draw(doc);
    // More than one MoveTo shows that the curve starts again after an off-scale gap.
    EXPECT_GT(canvas.CallsOf(CallKind::kMoveTo).size(), 1u);
    ExpectCurveFollowsTheDop(doc, canvas);
}

TEST_F(GdopViewTest, ThreeSatellitesSolveIn2DOnly)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    SetMaskTenths(doc, kAllVisibleMask);
    // In the default mode three satellites give no curve at all; after OnDopMode2D they do.
    EXPECT_TRUE(Draw(doc).Lines().empty());
    EXPECT_TRUE(Draw(doc).CallsOf(CallKind::kMoveTo).empty());

    doc.OnDopMode2D();
    const RecordingCanvas canvas = Draw(doc);
    EXPECT_FALSE(canvas.Lines().empty());
    ExpectCurveFollowsTheDop(doc, canvas);
}

TEST_F(GdopViewTest, DeselectedSatellitesLeaveTheCurveAndRaiseIt)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    SetMaskTenths(doc, kAllVisibleMask);
    const RecordingCanvas all = Draw(doc);
    SvSet deselected;
    deselected.Add(0);
    deselected.Add(5);
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    const RecordingCanvas fewer = Draw(doc);
    ExpectCurveFollowsTheDop(doc, fewer);
    ASSERT_EQ(all.Lines().size(), 120u);
    ASSERT_EQ(fewer.Lines().size(), 120u);
    // Both curves have 120 lines, so they pair sample by sample: losing satellites may only move
    // each endpoint's y down or leave it.
    for (std::size_t i = 0; i < 120; ++i)
        EXPECT_LE(fewer.Lines()[i].to.y, all.Lines()[i].to.y) << "sample " << i + 1;
}
