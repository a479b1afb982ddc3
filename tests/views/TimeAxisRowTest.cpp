// The rows of time labels under the time graphs: the hours between the epoch's ends, spaced by the
// room, on the row's own clock, and the end labels kept whole inside the drawing.

#include "TextOverlap.h"
#include "ViewFixture.h"

#include "engine/TimeZoneRule.h"
#include "views/PlotAxes.h"
#include "views/PlotStyle.h"
#include "views/TimeAxisRow.h"
#include "views/ViewTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr double kHourS = 3600;

// The labels of one row: the texts drawn with their top at `y`.
std::vector<CanvasCall> RowTexts(const RecordingCanvas& canvas, int y)
{
    std::vector<CanvasCall> row;
    for (const CanvasCall& call : canvas.Texts()) {
        if (call.points[0].y == y)
            row.push_back(call);
    }
    return row;
}

// The hour of an hour label ("14h"), or -1 for any other text.
int HourOf(const std::string& text)
{
    if (text.size() < 2 || text.size() > 3 || text.back() != 'h')
        return -1;
    const std::string digits = text.substr(0, text.size() - 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

// Where on the axis a time `hoursIn` after the start lies.
int XAt(const Rect& plot, double hoursIn, double durationH)
{
    return plot.left + static_cast<int>(std::lround(hoursIn / durationH * plot.Width()));
}

} // namespace

class TimeAxisRowTest : public ViewTest
{
  protected:
    RecordingCanvas DrawAxes(CZeltDoc& doc, const Rect& r)
    {
        RecordingCanvas canvas;
        DrawPlotAxes(canvas, doc, LayoutOf(kViewElevation, r), *FindTimeGraph(kViewElevation));
        return canvas;
    }
};

// Every hour label stands at its hour of the row's clock, a multiple of the step the room allows;
// no two texts of a row cover each other and the end labels lie inside the drawing.
TEST_F(TimeAxisRowTest, HoursAreLabelledAsTheRoomAllowsOnEachRowsClock)
{
    struct Row {
        const char* what;
        int width; // of the drawing rectangle
        double durationH;
        double offsetH; // local minus UTC
        bool utcAxis;
        int step;         // hours between labels
        int firstUtcHour; // UTC hour of the first whole UTC hour after the start; -1: no UTC row
        int fewest;       // labels at least, per row
    };
    // The plot is the width less 14 bold cells; a label "23h" and its gap take 600 units.
    const Row rows[] = {
        {"a day, wide", 20000, 24, 0, false, 1, -1, 12},
        {"a day, narrow", 9600, 24, 0, false, 3, -1, 1},
        {"a day, medium", 12000, 24, 0, false, 2, -1, 3},
        {"half an hour's offset", 20000, 12, 5.5, true, 1, 3, 6},
        {"under an hour", 20000, 0.6, 0, false, 1, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CZeltDoc& doc = MakeDocument();
        if (doc.UtcAxis() != row.utcAxis)
            doc.OnUtcAxis();
        doc.OnTimeZoneConfirmed(row.offsetH * kHourS);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2026, 12, 12, 8, 0, 0), row.durationH * kHourS);
        const Rect r{0, 0, row.width, 12000};
        const RecordingCanvas canvas = DrawAxes(doc, r);
        const Rect& plot = LayoutOf(kViewElevation, r).plot;
        const int localY = plot.bottom + LabelGap(CanvasMetrics());

        // The local clock starts at 8:00; the UTC clock's first whole hour is `firstUtcHour`.
        const auto checkRow = [&](int y, double firstHourIn, int firstHour) {
            const std::vector<CanvasCall> texts = RowTexts(canvas, y);
            EXPECT_EQ(OverlappingTexts(texts), "");
            int labels = 0;
            for (const CanvasCall& text : texts) {
                EXPECT_TRUE(Within(BoxOf(text), r)) << text.text;
                const int hour = HourOf(text.text);
                if (hour < 0)
                    continue;
                ++labels;
                EXPECT_EQ(hour % row.step, 0) << text.text;
                const int after = (hour - firstHour + 24) % 24;
                EXPECT_EQ(text.points[0].x, XAt(plot, firstHourIn + after, row.durationH)) << text.text;
            }
            EXPECT_GE(labels, row.fewest);
            if (row.fewest == 0) {
                EXPECT_EQ(labels, 0);
            }
        };
        checkRow(localY, 0, 8);
        if (row.firstUtcHour >= 0)
            checkRow(localY + RecordingCanvas::kNormalCell.cy, 0.5, row.firstUtcHour);
    }
}

// Where the clocks go forward, the skipped hour has no label and the hours after it stand on the
// new offset.
TEST_F(TimeAxisRowTest, AClockChangeSkipsTheHourThatNeverHappened)
{
    CZeltDoc& doc = MakeDocument();
    const GpsTime midnight = DateTimeToGpsTime(2026, 3, 29, 0, 0, 0);
    // 01:00 UTC: 02:00 winter time becomes 03:00 summer time.
    const GpsTime change = midnight + kHourS;
    doc.OnTimeZoneConfirmed(TimeZoneRule("Europe/Test", {{0, kHourS, "WT"}, {change, 2 * kHourS, "ST"}}));
    doc.OnEpochConfirmed(midnight + kHourS, 12 * kHourS); // local 01:00 to 14:00, 12 h elapsed
    const RecordingCanvas canvas = DrawAxes(doc, kViewRect);
    const Rect& plot = LayoutOf(kViewElevation).plot;
    const std::vector<CanvasCall> texts = RowTexts(canvas, plot.bottom + LabelGap(CanvasMetrics()));
    ASSERT_EQ(doc.StartTimeOfDayText(), "1h 0m 0s");
    EXPECT_EQ(canvas.FindText("2h"), nullptr);
    const CanvasCall* three = canvas.FindText("3h");
    const CanvasCall* four = canvas.FindText("4h");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(three->points[0].x, XAt(plot, 1, 12));
    EXPECT_EQ(four->points[0].x, XAt(plot, 2, 12));
}

// A label wider than the margin moves inwards until it is whole; one that fits stays centred on its
// end; the right end is bounded by the plot where a narrow window cuts it.
TEST_F(TimeAxisRowTest, EndLabelsMoveInwardsOnlyAsFarAsNeeded)
{
    RecordingCanvas canvas;
    const PlotLayout wide = LayoutOf(kViewElevation);
    const PlotLayout narrow = LayoutOf(kViewElevation, Rect{0, 0, 4000, 12000});
    const std::string shortText(4, 'x'); // 600 units
    const std::string longText(30, 'x'); // 4500 units
    struct Case {
        const PlotLayout& layout;
        bool right;
        const std::string& text;
        int centre;
    };
    const Case cases[] = {
        {wide, false, shortText, wide.plot.left},
        {wide, true, shortText, wide.plot.right},
        {wide, false, longText, 2250},
        {wide, true, longText, wide.view.right - 2250},
        {narrow, true, longText, narrow.plot.right - 2250},
    };
    for (const Case& c : cases) {
        const int end = c.right ? c.layout.plot.right : c.layout.plot.left;
        EXPECT_EQ(EndLabelCentre(canvas, c.layout, end, c.text), c.centre) << c.text.size() << " " << c.right;
    }
}
