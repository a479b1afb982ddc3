#include "../engine/BerlinZone.h"
#include "ViewFixture.h"

#include "views/DaysView.h"

namespace
{

constexpr double kHour = 3600;

GpsTime Utc(int day, int hour)
{
    return DateTimeToGpsTime(2026, 3, day, hour, 0, 0);
}

class DaysViewZoneTest : public ViewTest
{
};

// The rows are Berlin's calendar days over the night its clocks go forward: a minute of a row is
// read on the clock of its own day, and that day holds an hour less.
TEST_F(DaysViewZoneTest, RowsAreTheLocalDaysAcrossAChangeOfOffset)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnTimeZoneConfirmed(Berlin2026());
    doc.OnEpochConfirmed(DateTimeToGpsTime(2026, 3, 28, 20, 0, 0), 12 * kHour);
    WindowCriteria criteria;
    criteria.days = 2;
    const DaysSky sky = ComputeDaysSky(doc, criteria);

    EXPECT_EQ(sky.firstMidnight, Utc(27, 23)); // 28 March 00:00 CET
    struct Case {
        int day;
        int minute;
        GpsTime utc;
        long index; // the UTC minute of the span whose sky the row shows there
    };
    const Case cases[] = {
        {0, 10 * 60, Utc(28, 9), 600},  // 10:00 CET
        {1, 0, Utc(28, 23), 1440},      // midnight, still CET
        {1, 3 * 60, Utc(29, 1), 1560},  // 03:00 CEST, the first minute of summer time
        {1, 10 * 60, Utc(29, 8), 1980}, // 10:00 CEST
        {2, 0, Utc(29, 22), 2820},      // the next midnight, in CEST
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sky.MinuteTime(c.day, c.minute), c.utc) << c.day << " " << c.minute;
        EXPECT_EQ(sky.SpanIndex(c.day, c.minute), c.index) << c.day << " " << c.minute;
    }
    EXPECT_EQ(sky.counts.size(), 2U * kMinutesPerDay - 60);

    // The hours' title names the zone, as the time graphs' does.
    RecordingCanvas canvas;
    DrawDays(doc, sky, canvas, kViewRect);
    bool named = false;
    for (const CanvasCall& call : canvas.Texts())
        named = named || call.text.starts_with("Local Time (CET, CEST from ");
    EXPECT_TRUE(named);
}

} // namespace
