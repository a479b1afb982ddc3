#pragma once

#include "ViewFixture.h"

#include "almanac/SilentImportProgress.h"
#include "engine/GpsTime.h"
#include "views/TextBox.h"

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

// Every system's broadcast records of 2023-01-01 seen from an equatorial site in Asia, where some
// forty satellites are up at once, over the twelve hours from midnight UTC.
class MultiSystemTest : public ViewTest
{
  protected:
    static constexpr double kSingaporeUtcOffset = 8 * 3600;
    // Paper less a 10 mm margin, in hundredths of a millimetre: A4 landscape and a small label.
    static constexpr Rect kA4Page{0, 0, 27700, 19000};
    static constexpr Rect kSmallPage{0, 0, 10000, 6000};

    CZeltDoc& MakeSingaporeDocument()
    {
        CZeltDoc& doc = MakeDocument();
        SilentImportProgress progress;
        std::string error;
        EXPECT_TRUE(
            doc.OnOpenDocument(std::string(ZELT_SHARED_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz",
                               ImportType::Rinex, progress, error))
            << error;
        SiteRecord site = doc.Site();
        site.name = "Singapore";
        site.latitude = 1.3 * std::numbers::pi / 180;
        site.longitude = 103.8 * std::numbers::pi / 180;
        site.altitude = 20;
        doc.OnSiteConfirmed(site);
        doc.OnTimeZoneConfirmed(kSingaporeUtcOffset);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0) + kSingaporeUtcOffset, 12 * 3600);
        return doc;
    }

    // The satellites a Schedule of the document must show: available, not deselected, and up at
    // some sample of the epoch.
    static std::vector<int> SatellitesUpInTheEpoch(const PredictionEngine& engine)
    {
        std::vector<int> up;
        for (int sv = engine.available.First(); sv >= 0; engine.available.Next(sv)) {
            if (engine.deselected.Contains(sv))
                continue;
            for (int k = 0; k <= 120; ++k) {
                if (engine.IsVisibleAtSample(sv, k)) {
                    up.push_back(sv);
                    break;
                }
            }
        }
        return up;
    }

    // The box a recorded text covers.
    static Rect BoxOf(const CanvasCall& text)
    {
        return TextBox(text.points[0], RecordingCanvas::TextExtent(text.text, text.state.font),
                       text.state.align);
    }

    // Every pair of texts that cover each other, for a failure message; empty when none do.
    static std::string OverlappingTexts(const std::vector<CanvasCall>& texts)
    {
        std::ostringstream pairs;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (Overlap(BoxOf(texts[i]), BoxOf(texts[j])))
                    pairs << " \"" << texts[i].text << "\"/\"" << texts[j].text << "\"";
            }
        }
        return pairs.str();
    }
};
