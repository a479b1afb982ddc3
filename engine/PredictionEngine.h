#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "engine/AlmanacOrbit.h"
#include "engine/DopAccumulator.h"
#include "engine/GpsTime.h"
#include "engine/PredictionSite.h"
#include "engine/SampleCache.h"
#include "engine/SatelliteSample.h"
#include "engine/SvObservation.h"
#include "engine/SvSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The prediction state of the document: site, almanacs, epoch, options, the latest satellite
// evaluation and the sample cache through which the views read the prediction. Satellites are
// addressed by slot index 0..31 (PRN 1..32), samples by k: 0..120 over the epoch, 121 the current time.
class PredictionEngine
{
  public:
    explicit PredictionEngine(Ui& ui) : dop_(ui) {}
    PredictionEngine(const PredictionEngine&) = delete;
    PredictionEngine& operator=(const PredictionEngine&) = delete;

    PredictionSite site;
    SvSet available;           // satellites with a valid almanac, and with sample storage
    GpsTime startTime = 28800; // first sample, UTC
    double duration = 43200;   // seconds
    double timeStep = 360;     // duration / 120
    double localMinusUtc = 0;
    GpsTime currentTime = 28800;
    GpsTime previousTime = 28800; // currentTime before its last change
    std::int32_t useCurtain = 0;
    std::int32_t elevMinTenths = 50;
    std::int32_t dopMode3D = 1;
    std::int32_t dopType = 0;
    SvSet deselected;
    // The latest ComputeSatellite: like the samples, a memo that reading the prediction may refresh.
    mutable SvObservation observation;

    // Site position; the caller invalidates the samples.
    void SetPosition(double latitudeRad, double longitudeRad, double altitudeM)
    {
        site.SetPosition(latitudeRad, longitudeRad, altitudeM);
    }
    // Sets the duration and the step of the 120 sample intervals with it.
    void SetDuration(double seconds);

    // Evaluates satellite `sv` at `t` into `observation`.
    void ComputeSatellite(int sv, GpsTime t) const;
    // Evaluates satellite `sv` at first + i * step for i in 0..count-1 into out[i], for searches over
    // many instants; `observation` and the samples stay as they are. Returns the number of samples
    // written: count limited to out.size(), and 0 when `sv` is not available.
    int EvaluateSeries(int sv, GpsTime first, double step, int count, std::span<SatelliteSample> out) const;

    const GpsAlmanacSet& Almanacs() const { return almanacs_; }
    // Replaces the almanacs, rebuilds `available` from the valid slots and reallocates the samples.
    bool LoadAlmanacSet(const GpsAlmanacSet& set);
    // Takes what decides visibility and DOP from `other`: its almanacs, site, curtain use, mask,
    // deselection and DOP settings; not its epoch, its times or its samples.
    bool LoadPredictionInputs(const PredictionEngine& other);
    // Sample storage for every available satellite and the DOP matrix. On failure nothing stays
    // allocated and `available` is empty, so that no satellite is left without storage.
    bool AllocateSampleBuffers();
    void FreeSampleBuffers();
    void InvalidateAllSamples()
    {
        cache_.InvalidateAll();
        epochFilled_.Clear();
    }
    void InvalidateCurrentSample() { cache_.InvalidateSlot(kCurrentSlot); }

    // Slot k of an available satellite, computed on first use.
    const SampleSlot& Sample(int sv, int k) const { return FilledSlot(sv, k); }
    std::int32_t SampleAzTenths(int sv, int k) const { return Sample(sv, k).azTenths; }
    std::int32_t SampleElTenths(int sv, int k) const { return Sample(sv, k).elTenths; }
    double SampleRangeM(int sv, int k) const { return Sample(sv, k).rangeM; }
    double SampleRangeRate(int sv, int k) const { return Sample(sv, k).rangeRate; }
    double SampleAzimuthRad(int sv, int k) const { return Sample(sv, k).azimuthRad; }
    double SampleElevationRad(int sv, int k) const { return Sample(sv, k).elevationRad; }
    GpsTime SampleTime(int k) const { return k == kCurrentSlot ? currentTime : startTime + k * timeStep; }

    // Whether slot k of an available satellite is above the elevation mask and, when the curtain is
    // in use, not behind it. The curtain result is cached with the slot. Availability and
    // deselection are the caller's to check.
    bool IsVisibleAtSample(int sv, int k) const;
    bool IsVisibleNow(int sv) const { return IsVisibleAtSample(sv, kCurrentSlot); }

    bool CanStepForward() const { return startTime + duration >= currentTime + timeStep; }
    void StepForward();
    bool CanStepBack() const { return currentTime - timeStep >= startTime; }
    void StepBack();
    void SetCurrentTime(GpsTime t);

    // The DOP of one instant, accumulated in the order BeginDop, AddDopSatellite for each satellite
    // (its line of sight taken from `observation`), EndDop; the mode is `dopMode3D`.
    bool CreateDopMatrix() { return dop_.Create(); }
    void BeginDop() const { dop_.Begin(dopMode3D != 0); }
    void AddDopSatellite() const { dop_.Add(observation.north, observation.east, observation.up); }
    void EndDop() const { dop_.End(); }
    double SelectedDop() const { return SelectDop(dop_.Result(), dopType); }
    int DopCount() const { return dop_.Count(); }
    const DopResult& Dop() const { return dop_.Result(); }

    // The selected DOP at sample k over the available, not deselected, visible satellites; none when
    // too few of them are visible to solve. The full result is left in Dop().
    std::optional<double> DopAt(int k) const;

  private:
    // What the epoch samples depend on besides the almanac: a change of it outdates them.
    struct EpochInputs {
        GpsTime startTime = 0;
        double timeStep = 0;
        double siteX = 0;
        double siteY = 0;
        double siteZ = 0;
        double sinLat = 0;
        double cosLat = 0;
        double sinLon = 0;
        double cosLon = 0;
        bool operator==(const EpochInputs&) const = default;
    };

    SampleSlot& FilledSlot(int sv, int k) const
    {
        SampleSlot& slot = cache_.Slot(sv, k);
        return (slot.sampleFlags & kSampleValuesValid) != 0 ? slot : Fill(slot, sv, k);
    }
    SampleSlot& Fill(SampleSlot& slot, int sv, int k) const;
    bool IsVisible(SampleSlot& slot) const;
    EpochInputs CurrentEpochInputs() const;
    // Evaluates every epoch sample of `sv` at once into the slots whose flags are clear; the flags
    // stay clear, so that the cache shows only what was read.
    void FillEpoch(int sv) const;

    GpsAlmanacSet almanacs_;
    std::array<OrbitConstants, kSatelliteCount> orbitConstants_;
    // Memos of the prediction, filled on first read.
    mutable DopAccumulator dop_;
    mutable SampleCache cache_;
    // The satellites whose epoch slots hold values for `epochInputs_`, flagged or not.
    mutable SvSet epochFilled_;
    mutable EpochInputs epochInputs_;
};
