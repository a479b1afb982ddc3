#pragma once

#include "engine/DopAccumulator.h"
#include "engine/PredictionEngine.h"
#include "engine/SatelliteSample.h"
#include "engine/SvSet.h"
#include "engine/Ui.h"
#include "planning/WindowCriteria.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// The sky of one instant as the views count it.
struct InstantSky {
    int count = 0; // usable satellites
    // Available, not deselected, in service, above the mask, outside the curtain in use and above the
    // terrain.
    SvSet usable;
    std::optional<double> dop; // the selected DOP; none when too few satellites or a singular geometry
    // A usable satellite's orbit is carried past the validity of its records here: its position may
    // be off by kilometres.
    bool beyondData = false;
};

// How many satellites `usable` lacks to meet the minimum of its worst served system; 0 when it meets
// every minimum.
int SystemsShort(const SvSet& usable, const SystemMinima& minima);
// How many the sky lacks to meet the criteria's total and per-system minima, at worst; 0 or less
// when it meets them.
int SatellitesShort(const InstantSky& sky, const WindowCriteria& criteria);

// Instants the evaluator takes at once: one series per satellite.
inline constexpr int kSkyChunk = 64;

// Evaluates the usable satellites and the DOP over series of instants with the engine's own series
// evaluation, its tenths, its curtain test and the same DOP accumulator, so that every instant agrees
// with the views. It works on an engine of its own loaded with a copy of the prediction's inputs, so
// a scan neither touches the document nor depends on it afterwards.
class SkyEvaluator
{
  public:
    explicit SkyEvaluator(const PredictionEngine& engine);
    SkyEvaluator(const SkyEvaluator&) = delete;
    SkyEvaluator& operator=(const SkyEvaluator&) = delete;

    // The skies at first + i * step for i < out.size() (at most kSkyChunk). Series must follow each
    // other in time: a satellite far below the mask is not evaluated again until it could have risen.
    void Evaluate(GpsTime first, double step, std::span<InstantSky> out);

  private:
    class NoMessages : public Ui
    {
      public:
        void StopMessage(const std::string&) override {}
        void Beep() override {}
    };

    // Evaluates one satellite over the series and marks the instants at which it is usable; the rows
    // not evaluated are known to be below the mask.
    void EvaluateSatellite(int sv, GpsTime first, double step, std::span<InstantSky> out);
    bool IsUsable(const SatelliteSample& sample) const;
    // The lowest elevation (rad) at which a sample can count as above the mask.
    double LowestVisible() const;

    NoMessages ui_;
    PredictionEngine engine_{ui_};
    DopAccumulator dop_{ui_};
    SvSet candidates_; // available and not deselected
    // Fastest change of elevation each satellite's orbit allows below the mask, rad/s; 0 when no
    // bound is known.
    std::array<double, kCatalogueSize> maxElevationRate_{};
    // Before this time a satellite is known to stay below the mask; -infinity unless it was below at
    // its latest evaluated instant.
    std::array<GpsTime, kCatalogueSize> belowMaskUntil_{};
    // The latest series of every satellite, kSkyChunk rows each, by row of the series.
    std::vector<SatelliteSample> series_;
};
