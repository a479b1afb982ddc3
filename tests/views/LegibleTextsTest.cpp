#include "ViewFixture.h"

#include "engine/GpsTime.h"
#include "views/TextBox.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <numbers>
#include <sstream>
#include <string>

namespace
{

// The box a recorded text covers.
Rect BoxOf(const CanvasCall& text)
{
    return TextBox(text.points[0], RecordingCanvas::TextExtent(text.text, text.state.font), text.state.align);
}

// Every pair of texts that cover each other, for the failure message.
std::string OverlappingTexts(const RecordingCanvas& canvas)
{
    const std::vector<CanvasCall> texts = canvas.Texts();
    std::ostringstream pairs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (Overlap(BoxOf(texts[i]), BoxOf(texts[j])))
                pairs << " \"" << texts[i].text << "\"/\"" << texts[j].text << "\"";
        }
    }
    return pairs.str();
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
    // Paper less a 10 mm margin, in hundredths of a millimetre.
    const Rect pages[] = {{0, 0, 10000, 6000}, {0, 0, 27700, 19000}};
    const int views[] = {kViewElevation, kViewAzimuth, kViewRange, kViewDoppler, kViewPolar};
    for (const Rect& page : pages) {
        for (const int view : views) {
            RecordingCanvas canvas(CanvasTarget::kPrinter);
            DrawPageByIndex(view, doc, canvas, page, 1);
            EXPECT_GT(canvas.Texts().size(), 20u) << "view " << view;
            EXPECT_EQ(OverlappingTexts(canvas), "") << "view " << view << " on " << page.right << " x "
                                                    << page.bottom;
        }
    }
}
