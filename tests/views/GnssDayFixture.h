#pragma once

#include "ViewFixture.h"
#include "base/AngleUnits.h"

#include "../document/MergedNavigation.h"
#include "engine/GpsTime.h"

#include <numbers>
#include <string>

// Every system's broadcast orbits of 2023-01-01 (GPS, GLONASS, Galileo, BeiDou, QZSS and NavIC,
// about 130 satellites) seen from Singapore over that whole day: forty or more are up at once.
class GnssDayTest : public ViewTest
{
  protected:
    CZeltDoc& MakeGnssDay()
    {
        CZeltDoc& doc = MakeDocument();
        ImportMergedNavigation(doc);
        SiteRecord singapore = doc.Site();
        singapore.name = "Singapore";
        singapore.latitude = 1.3 * kRadiansPerDegree;
        singapore.longitude = 103.8 * kRadiansPerDegree;
        doc.OnSiteConfirmed(singapore);
        doc.OnTimeZoneConfirmed(0);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2023, 1, 1, 0, 0, 0), 24 * 3600);
        doc.OnCurrentTimeConfirmed(DateTimeToGpsTime(2023, 1, 1, 6, 0, 0));
        return doc;
    }

    // The satellites shown at the current time.
    static int VisibleNow(const PredictionEngine& engine)
    {
        int visible = 0;
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv))
            visible += !engine.Deselected().Contains(sv) && engine.IsVisibleNow(sv) ? 1 : 0;
        return visible;
    }
};
