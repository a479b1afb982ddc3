#pragma once

#include "document/CZeltDoc.h"
#include "document/Clock.h"
#include "document/LocaleTexts.h"
#include "document/MemoryProfile.h"
#include "document/SampleAlmanac.h"
#include "engine/GpsTime.h"
#include "engine/Ui.h"

#include <string>

// The document's services for benchmarks: nobody to show a message to, and a clock that stands still.
class SilentUi : public Ui
{
  public:
    void StopMessage(const std::string&) override {}
    void Beep() override {}
};

class FixedClock : public Clock
{
  public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }

  private:
    LocalDateTime now_;
};

// Every sample to be computed anew, as after a change of site: the site moves up or down a millimetre.
inline void MoveSiteSlightly(CZeltDoc& doc)
{
    constexpr double kStepM = 0.001;
    SiteRecord site = doc.Site();
    site.altitude += site.altitude > 0 ? -kStepM : kStepM;
    doc.OnSiteConfirmed(site);
}

// A document of a headless run in UTC, its clock standing at `now`: nothing read from or written to
// disk.
struct BenchDocument {
    explicit BenchDocument(LocalDateTime now)
        : clock(now), doc(DocumentServices{profile, ui, locale, clock, {}, false, false, false})
    {
        doc.OnNewDocument();
        doc.OnTimeZoneConfirmed(0);
    }

    MemoryProfile profile;
    SilentUi ui;
    EnglishLocaleTexts locale;
    const FixedClock clock;
    CZeltDoc doc;
};

// The shipped almanac over twelve hours of the morning after it, 4 June 2024 from 08:00 UTC, the
// current time at 11:00.
struct SampleAlmanacDocument : BenchDocument {
    SampleAlmanacDocument() : BenchDocument(LocalDateTime{2024, 6, 4, 10, 0, 0})
    {
        constexpr double kEpochS = 12 * 3600;
        std::string error;
        doc.CommitAlmanacSet(ImportSampleAlmanac(doc.weekRollover).set, error);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 4, 8, 0, 0), kEpochS);
        doc.OnCurrentTimeConfirmed(DateTimeToGpsTime(2024, 6, 4, 11, 0, 0));
    }
};
