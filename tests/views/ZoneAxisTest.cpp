/*
 * Tests how the Schedule's axes show a time zone whose UTC offset changes within the epoch. On
 * Berlin's spring-forward day the axis title names both offsets and one navy dotted line marks the
 * change. In December the title names one offset and no navy line is drawn. The fixture helper
 * sets the zone before the epoch, then draws only the axes.
 */
#include "../engine/BerlinZone.h"
#include "ViewFixture.h"

#include "views/PlotAxes.h"
#include "views/PlotStyle.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kHour = 3600;

class ZoneAxisTest : public ViewTest
{
  protected:
    // Berlin from 00:00 to 12:00 local on the day its clocks go forward, drawn as the Schedule's axes.
    RecordingCanvas DrawSpringForwardAxes(CZeltDoc& doc)
    {
        // The zone is set first because the epoch's span is worked out from the engine's time
        // zone.
        doc.OnTimeZoneConfirmed(Berlin2026());
        const GpsTime localMidnight = DateTimeToGpsTime(2026, 3, 29, 0, 0, 0);
        // Twelve local hours from midnight pass in eleven elapsed hours, since the clocks skip
        // one. The change, 02:00 CET, comes two elapsed hours after midnight.
        doc.OnEpochConfirmed(localMidnight, doc.Engine().TimeZone().ElapsedSpan(localMidnight, 12 * kHour));
        RecordingCanvas canvas;
        DrawPlotAxes(canvas, doc, LayoutOf(kViewSchedule), *FindTimeGraph(kViewSchedule));
        return canvas;
    }
};

TEST_F(ZoneAxisTest, TheAxisShowsTheChangeOfOffsetWithinTheEpoch)
{
    CZeltDoc& doc = MakeDocument();
    // With the UTC axis on, the ends also carry UTC labels: 00:00 CET is 23h UTC, and 12:00 CEST
    // is 10h UTC.
    doc.OnUtcAxis();
    const RecordingCanvas canvas = DrawSpringForwardAxes(doc);
    const Rect& p = LayoutOf(kViewSchedule).plot;
    for (const char* text : {"0h 0m 0s", "12h 0m 0s", "23h 0m 0s", "10h 0m 0s"})
        EXPECT_NE(canvas.FindText(text), nullptr) << text; // local ends, then UTC ends
    const CanvasCall* title = canvas.FindText("Local Time (CET, CEST from 3h 0m 0s)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->state.textColor, kNavy);

    // The change, 2 of the epoch's 11 hours in, is a navy dotted line across the plot.
    const int x = p.left + static_cast<int>(std::lround(2.0 / 11.0 * (p.right - p.left)));
    const std::vector<Segment> lines = canvas.Lines();
    const auto navy = std::count_if(lines.begin(), lines.end(), [](const Segment& s) {
        return s.pen.color == kNavy && s.pen.style == PenStyle::kDot;
    });
    // Exactly one dotted navy segment, the change line; the title's navy is text, not a line.
    EXPECT_EQ(navy, 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
        return s.pen.color == kNavy && s.from == Point{x, p.top} && s.to == Point{x, p.bottom};
    }));
}

TEST_F(ZoneAxisTest, AnEpochWithoutAChangeNamesOneOffsetAndDrawsNoLine)
{
    CZeltDoc& doc = MakeDocument(); // December: CET all day
    doc.OnTimeZoneConfirmed(Berlin2026());
    RecordingCanvas canvas;
    DrawPlotAxes(canvas, doc, LayoutOf(kViewSchedule), *FindTimeGraph(kViewSchedule));
    EXPECT_NE(canvas.FindText("Local Time (CET)"), nullptr);
    const std::vector<Segment> lines = canvas.Lines();
    // With no change of offset, no line of any navy pen is drawn.
    EXPECT_TRUE(
        std::none_of(lines.begin(), lines.end(), [](const Segment& s) { return s.pen.color == kNavy; }));
}

} // namespace
