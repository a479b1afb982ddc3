#pragma once

#include "../document/DocumentFixture.h"
#include "engine/GpsTime.h"

// A document on the shipped almanac (week 2317, 2024-06-03) and a twelve-hour epoch starting the
// next morning, so that every view has satellites to show and no old-almanac warning.
class ViewDocumentTest : public DocumentTest
{
  protected:
    CZeltDoc& MakeViewDocument()
    {
        CZeltDoc& doc = MakeDocument();
        doc.OnTimeZoneConfirmed(0);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 4, 8, 0, 0), kEpochS);
        doc.OnCurrentTimeConfirmed(DateTimeToGpsTime(2024, 6, 4, 11, 0, 0));
        return doc;
    }

    static constexpr double kEpochS = 12 * 3600;
};
