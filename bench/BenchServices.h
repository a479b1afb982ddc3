#pragma once

#include "document/CZeltDoc.h"
#include "document/Clock.h"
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
