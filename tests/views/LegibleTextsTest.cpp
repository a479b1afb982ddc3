#include "GnssDayFixture.h"
#include "TextOverlap.h"

#include "engine/GpsTime.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace
{

// Paper less a 10 mm margin, in hundredths of a millimetre: 120 x 80 mm and A4 landscape.
constexpr Rect kPages[] = {{0, 0, 10000, 6000}, {0, 0, 27700, 19000}};
constexpr int kPlottedViews[] = {kViewElevation, kViewAzimuth, kViewRange, kViewDoppler, kViewPolar};

RecordingCanvas PrintedPage(int view, const CZeltDoc& doc, const Rect& page)
{
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    DrawPageByIndex(view, doc, canvas, page, 1);
    return canvas;
}

// The satellites' labels of one system drawn on the canvas: RINEX ids in the system's letter.
int LabelsOf(const RecordingCanvas& canvas, GnssSystem system)
{
    const std::vector<CanvasCall> texts = canvas.Texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const CanvasCall& text) {
        return text.text.size() == 3 && text.text[0] == SystemLetter(system) && ParseRinexId(text.text);
    }));
}

} // namespace

// Near the pole the tracks crowd round the sky: on a small page and on a large one, no text of the
// plotted views covers another, the satellites' labels included.
TEST_F(ViewTest, NoTwoTextsCoverEachOtherOnAnyPage)
{
    CZeltDoc& doc = MakeDocument();
    SiteRecord arctic = doc.Site();
    arctic.name = "Longyearbyen";
    arctic.latitude = 78 * std::numbers::pi / 180;
    arctic.longitude = 15 * std::numbers::pi / 180;
    doc.OnSiteConfirmed(arctic);
    doc.OnTimeZoneConfirmed(0);
    doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 4, 0, 0, 0), 12 * 3600);
    for (const Rect& page : kPages) {
        for (const int view : kPlottedViews) {
            const RecordingCanvas canvas = PrintedPage(view, doc, page);
            EXPECT_GT(canvas.Texts().size(), 20u) << "view " << view;
            EXPECT_EQ(OverlappingTexts(canvas.Texts()), "")
                << "view " << view << " on " << page.right << " x " << page.bottom;
        }
    }
}

// Every system over a whole day near the equator: some 130 satellites, forty or more up at once.
// No text covers another on either page, each system is named in the legend, and the room for
// labels is shared so that each system has some even where only a few fit.
TEST_F(GnssDayTest, NoTwoTextsCoverEachOtherWithEverySystemOverADay)
{
    const CZeltDoc& doc = MakeGnssDay();
    ASSERT_GE(VisibleNow(doc.Engine()), 40);
    for (const Rect& page : kPages) {
        for (const int view : kPlottedViews) {
            const RecordingCanvas canvas = PrintedPage(view, doc, page);
            const std::string where = "view " + std::to_string(view) + " on " + std::to_string(page.right);
            EXPECT_EQ(OverlappingTexts(canvas.Texts()), "") << where;
            for (const GnssSystem system : kGnssSystems) {
                EXPECT_NE(canvas.FindText(SystemName(system)), nullptr)
                    << where << ": " << SystemName(system);
                EXPECT_GE(LabelsOf(canvas, system), 1) << where << ": " << SystemName(system);
            }
        }
        for (const int view : {kViewSchedule, kViewAlmanac, kViewGdop, kViewDays})
            EXPECT_EQ(OverlappingTexts(PrintedPage(view, doc, page).Texts()), "")
                << "view " << view << " on " << page.right;
    }
}
