#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "engine/AlmanacOrbit.h"
#include "engine/DopAccumulator.h"
#include "engine/PredictionEngine.h"
#include "engine/PredictionSite.h"
#include "engine/SvSet.h"
#include "engine/Ui.h"

#include <array>
#include <cstdint>
#include <optional>

// The sky of one instant as the views count it.
struct InstantSky {
    int count = 0;             // usable satellites
    SvSet usable;              // available, not deselected, above the mask, outside the curtain in use
    std::optional<double> dop; // the selected DOP; none when too few satellites or a singular geometry
};

// Evaluates the usable satellites and the DOP at instants of increasing time, with the rules of the
// engine: the same orbit and line of sight, the mask compared in truncated tenths, the curtain test
// and the same DOP accumulator. It works on a copy of the prediction's inputs, so a scan neither
// touches the document nor depends on it afterwards.
class SkyEvaluator
{
  public:
    explicit SkyEvaluator(const PredictionEngine& engine);
    SkyEvaluator(const SkyEvaluator&) = delete;
    SkyEvaluator& operator=(const SkyEvaluator&) = delete;

    // The sky at `t`. Times must not decrease from one call to the next: a satellite far below the
    // mask is not evaluated again until it could have risen to it.
    InstantSky Evaluate(GpsTime t);

  private:
    class NoMessages : public Ui
    {
      public:
        void StopMessage(const std::string&) override {}
        void Beep() override {}
    };

    bool IsUsable(int sv, GpsTime t);

    GpsAlmanacSet almanacs_;
    std::array<OrbitConstants, kSatelliteCount> orbits_;
    // Fastest change of elevation each satellite's orbit allows, rad/s; 0 when no bound is known.
    std::array<double, kSatelliteCount> maxElevationRate_{};
    // Before this time a satellite is known to stay below the mask.
    std::array<GpsTime, kSatelliteCount> belowMaskUntil_{};
    PredictionSite site_;
    SvSet candidates_; // available and not deselected
    std::int32_t elevMinTenths_ = 0;
    bool useCurtain_ = false;
    bool dopMode3D_ = true;
    int dopType_ = 0;
    NoMessages ui_;
    DopAccumulator dop_{ui_};
    // Line of sight of the satellite IsUsable evaluated last.
    double elevationRad_ = 0;
    double azimuthRad_ = 0;
};
