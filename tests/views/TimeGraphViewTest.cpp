#include "ViewFixture.h"

#include "res/StringTable.h"
#include "views/PlotStyle.h"
#include "views/TimeCursor.h"
#include "views/TimeGraphView.h"
#include "views/ViewHeader.h"
#include "views/ViewTable.h"

namespace
{

std::vector<Segment> DeviceLines(const RecordingCanvas& canvas)
{
    std::vector<Segment> lines;
    for (const Segment& s : canvas.Lines()) {
        if (s.devicePixels)
            lines.push_back(s);
    }
    return lines;
}

// The recording canvas's device pixels of the standard plot: 1440 / 25, 1800 / 25, 18920 / 25, 11280 / 25.
constexpr int kPl = 58;
constexpr int kPt = 72;
constexpr int kPr = 757;
constexpr int kPb = 451;

} // namespace

class TimeGraphViewTest : public ViewTest
{
  protected:
    static std::vector<std::string> HeaderTexts(const RecordingCanvas& canvas)
    {
        std::vector<std::string> texts;
        for (const CanvasCall& call : canvas.Texts()) {
            if (call.state.align == (kTaCenter | kTaTop) && call.points[0].x == kViewRect.right / 2)
                texts.push_back(call.text);
        }
        return texts;
    }
};

TEST_F(TimeGraphViewTest, HeaderHasFourLinesForARecentAlmanac)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    ASSERT_FALSE(doc.AlmanacTooOld());
    RecordingCanvas canvas;
    DrawViewHeader(canvas, doc, CanvasMetrics(), kViewRect, "Title");

    const std::vector<CanvasCall> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 4u);
    const std::string expected[] = {"Title", doc.SiteCaption(), doc.EpochCaption(), doc.OptionsCaption()};
    const int expectedY[] = {0, 360, 660, 960};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i]);
        EXPECT_EQ(texts[i].points[0], (Point{10000, expectedY[i]}));
        EXPECT_EQ(texts[i].state.align, kTaCenter | kTaTop);
        EXPECT_EQ(texts[i].state.textColor, kBlack);
        EXPECT_EQ(texts[i].state.font, i == 0 ? ViewFontKind::kBold : ViewFontKind::kNormal);
    }
    EXPECT_EQ(doc.OptionsCaption(), "With almanac 12/12/2026; Ev Min: 5.0 deg; Curtain ignored");
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

TEST_F(TimeGraphViewTest, HeaderWarnsInRedOfAnOldAlmanac)
{
    CZeltDoc& doc = MakeDocument(); // the shipped almanac of 2024 against an epoch in 2026
    ASSERT_TRUE(doc.AlmanacTooOld());
    RecordingCanvas canvas;
    DrawViewHeader(canvas, doc, CanvasMetrics(), kViewRect, "Title");

    const std::vector<CanvasCall> texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4].text, "WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION");
    EXPECT_EQ(texts[4].points[0], (Point{10000, 1260}));
    EXPECT_EQ(texts[4].state.textColor, kRed);
    EXPECT_EQ(texts[3].state.textColor, kBlack);
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

TEST_F(TimeGraphViewTest, DrawViewShowsTheTitleButNotTheCursor)
{
    CZeltDoc& doc = MakeDocumentWith(Constellation({0, 1, 2}));
    RecordingCanvas canvas;
    TimeGraphView(*FindTimeGraph(kViewSchedule)).DrawView(doc, canvas, kViewRect);
    ASSERT_FALSE(HeaderTexts(canvas).empty());
    EXPECT_EQ(HeaderTexts(canvas)[0], "Predicted SVs - Schedule");
    EXPECT_TRUE(DeviceLines(canvas).empty());
    EXPECT_EQ(canvas.Settings(), CanvasState{});
    EXPECT_EQ(canvas.OpenStates(), 0);
}

TEST_F(TimeGraphViewTest, DopTitleNamesTheModeAndNotTheType)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnDopType(kDopHdop);
    doc.OnDopMode2D();
    RecordingCanvas canvas;
    TimeGraphView(*FindTimeGraph(kViewGdop)).DrawView(doc, canvas, kViewRect);
    EXPECT_EQ(HeaderTexts(canvas).at(0), "Geometric Dilution of Precision (2D+T)");
    EXPECT_NE(canvas.FindText("HDOP"), nullptr);

    doc.OnDopMode3D();
    RecordingCanvas again;
    TimeGraphView(*FindTimeGraph(kViewGdop)).DrawView(doc, again, kViewRect);
    EXPECT_EQ(HeaderTexts(again).at(0), "Geometric Dilution of Precision (3D+T)");
}

TEST_F(TimeGraphViewTest, CursorInsideTheEpochIsATriangleAndALine)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    doc.OnTimeClicked(engine.startTime + 60 * engine.timeStep);
    RecordingCanvas canvas;
    TimeGraphView(*FindTimeGraph(kViewRange)).DrawCursor(doc, canvas, kViewRect);

    const int X = kPl + 350; // floor(0.5 × 699 + 0.5)
    const std::vector<Segment> lines = DeviceLines(canvas);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, (Point{X - 5, kPt - 12}));
    EXPECT_EQ(lines[0].to, (Point{X, kPt - 7}));
    EXPECT_EQ(lines[1].to, (Point{X + 5, kPt - 12}));
    EXPECT_EQ(lines[2].to, (Point{X - 5, kPt - 12}));
    EXPECT_EQ(lines[3].from, (Point{X, kPt}));
    EXPECT_EQ(lines[3].to, (Point{X, kPb}));
    EXPECT_EQ(canvas.Lines().size(), lines.size());
    EXPECT_EQ(canvas.OpenStates(), 0);
    EXPECT_EQ(canvas.Settings(), CanvasState{});
}

TEST_F(TimeGraphViewTest, CursorAtTheEpochEdgesHasNoLine)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    const PlotLayout layout = LayoutOf(kViewRange);
    struct Row {
        double t;
        int x;
    };
    const Row rows[] = {{engine.startTime, kPl}, {engine.startTime + engine.duration, kPr}};
    for (const Row& row : rows) {
        RecordingCanvas canvas;
        DrawTimeCursor(canvas, layout, engine, row.t);
        const std::vector<Segment> lines = DeviceLines(canvas);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].to, (Point{row.x, kPt - 7}));
    }
}

TEST_F(TimeGraphViewTest, CursorIsDrawnOnlyOnTheScreenAndOnlyWithinTheEpoch)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    const PlotLayout layout = LayoutOf(kViewSchedule);
    const double inside = engine.startTime + engine.timeStep;
    // A second outside still rounds onto the edge pixel; a sample step does not.
    const double outside[] = {engine.startTime - engine.timeStep,
                              engine.startTime + engine.duration + engine.timeStep, engine.startTime + 1e300,
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double t : outside) {
        RecordingCanvas canvas;
        DrawTimeCursor(canvas, layout, engine, t);
        EXPECT_TRUE(canvas.Calls().empty()) << t;
    }
    for (const CanvasTarget target : {CanvasTarget::kPrinter, CanvasTarget::kPicture}) {
        RecordingCanvas canvas(target);
        DrawTimeCursor(canvas, layout, engine, inside);
        EXPECT_TRUE(canvas.Calls().empty());
    }
    RecordingCanvas screen;
    DrawTimeCursor(screen, layout, engine, inside);
    EXPECT_EQ(DeviceLines(screen).size(), 4u);
}

TEST_F(TimeGraphViewTest, ClickLandsOnTheNearestSampleInsideThePlotOnly)
{
    CZeltDoc& doc = MakeDocument();
    const PredictionEngine& engine = doc.Engine();
    const Rect p = LayoutOf(kViewSchedule).plot;
    const int middle = (p.top + p.bottom) / 2;
    const int sampleWidth = (p.right - p.left) / 120;
    struct Row {
        Point point;
        double expected;
    };
    const Row rows[] = {
        {{p.left, middle}, engine.startTime},
        {{p.left, p.top}, engine.startTime},
        {{p.left + (p.right - p.left) / 2, middle}, engine.startTime + 60 * engine.timeStep},
        {{p.left + sampleWidth * 2 / 5, p.bottom - 1}, engine.startTime},
        {{p.left + sampleWidth * 3 / 5, middle}, engine.startTime + engine.timeStep},
        {{p.right - 1, middle}, engine.startTime + engine.duration},
        {{p.right, middle}, kNoTime},
        {{p.left - 1, middle}, kNoTime},
        {{p.left + 100, p.top - 1}, kNoTime}, // the header
        {{p.left + 100, p.bottom}, kNoTime},
    };
    RecordingCanvas canvas;
    const TimeGraphView view(*FindTimeGraph(kViewSchedule));
    for (const Row& row : rows)
        EXPECT_EQ(view.TimeAtPoint(doc, canvas, kViewRect, row.point), row.expected)
            << row.point.x << ", " << row.point.y;
}
