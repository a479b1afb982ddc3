#pragma once

#include "GnssDayFixture.h"
#include "TextOverlap.h"

#include "engine/GpsTime.h"

#include <string>
#include <vector>

// Every system's broadcast records of 2023-01-01 seen from an equatorial site in Asia, where some
// forty satellites are up at once, over the twelve hours from midnight UTC.
class MultiSystemTest : public GnssDayTest
{
  protected:
    static constexpr double kSingaporeUtcOffset = 8 * 3600;
    // Paper less a 10 mm margin, in hundredths of a millimetre: A4 landscape and a small label.
    static constexpr Rect kA4Page{0, 0, 27700, 19000};
    static constexpr Rect kSmallPage{0, 0, 10000, 6000};

    // The day from Singapore, over the twelve hours from 08:00 local time.
    CZeltDoc& MakeSingaporeDocument()
    {
        CZeltDoc& doc = MakeGnssDay();
        doc.OnTimeZoneConfirmed(kSingaporeUtcOffset);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0) + kSingaporeUtcOffset, 12 * 3600);
        return doc;
    }

    // The satellites a Schedule of the document must show: available, not deselected, and up at
    // some sample of the epoch.
    static std::vector<int> SatellitesUpInTheEpoch(const PredictionEngine& engine)
    {
        std::vector<int> up;
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            if (engine.Deselected().Contains(sv))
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
};
