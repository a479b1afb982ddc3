#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/LeapSeconds.h"
#include "almanac/OrbitRecords.h"
#include "engine/DopAccumulator.h"
#include "engine/GpsTime.h"
#include "engine/PredictionSite.h"
#include "engine/SampleCache.h"
#include "engine/SatelliteOrbit.h"
#include "engine/SatelliteOutages.h"
#include "engine/SatelliteSample.h"
#include "engine/SvObservation.h"
#include "engine/SvSet.h"
#include "engine/TimeZoneRule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

// The systems a prediction shows.
using SystemSelection = std::array<bool, kGnssSystemCount>;
inline constexpr SystemSelection kAllSystems = {true, true, true, true, true, true};

// What the orbit data hold for one system, whether it is shown or not.
struct SystemData {
    int satellites = 0;            // satellites with orbit data
    std::optional<GpsTime> newest; // the newest reference time of their records, UTC
};

// The prediction state of the document: site, orbit data, epoch, options, the latest satellite
// evaluation and the sample cache through which the views read the prediction. Satellites are
// addressed by catalogue index (0..31 are GPS PRN 1..32), samples by k: 0..120 over the epoch, 121
// the current time.
class PredictionEngine
{
  public:
    explicit PredictionEngine(Ui& ui) : dop_(ui) {}
    PredictionEngine(const PredictionEngine&) = delete;
    PredictionEngine& operator=(const PredictionEngine&) = delete;

    const PredictionSite& Site() const { return site_; }
    // Satellites of the selected systems with orbit data, and with sample storage.
    const SvSet& Available() const { return available_; }
    GpsTime StartTime() const { return startTime_; } // first sample, UTC
    double Duration() const { return duration_; }    // seconds
    double TimeStep() const { return timeStep_; }    // duration / 120
    // The local time of the UTC instants; a fixed offset or a named zone.
    const TimeZoneRule& TimeZone() const { return timeZone_; }
    GpsTime CurrentTime() const { return currentTime_; }
    GpsTime PreviousTime() const { return previousTime_; } // the current time before its last change
    std::int32_t UseCurtain() const { return useCurtain_; }
    std::int32_t ElevMinTenths() const { return elevMinTenths_; }
    std::int32_t DopMode3D() const { return dopMode3D_; }
    std::int32_t DopType() const { return dopType_; }
    const SvSet& Deselected() const { return deselected_; }
    // The outages the operators announced.
    const SatelliteOutages& Outages() const { return outages_; }
    // The latest ComputeSatellite.
    const SvObservation& Observation() const { return observation_; }

    // Each setter clears the samples that depend on what it changes: callers never clear them.
    void SetSiteName(const std::string& name) { site_.name = name; }
    void SetPosition(double latitudeRad, double longitudeRad, double altitudeM);
    // The curtain's results are kept with the samples, which go with them.
    void SetCurtain(const CObstructionArray& curtain);
    // An epoch of 120 sample intervals over `duration` seconds from `start` (UTC), with the current
    // time at `current` and no earlier one: PreviousTime() is `current` too.
    void SetEpoch(GpsTime start, double duration, GpsTime current);
    // The samples are UTC: a zone changes how they read, not what they hold.
    void SetTimeZone(const TimeZoneRule& zone) { timeZone_ = zone; }
    // Visibility and DOP apply these when read: no sample depends on them.
    void SetSkyline(const TerrainSkyline& skyline) { site_.skyline = skyline; }
    void SetUseCurtain(std::int32_t use) { useCurtain_ = use; }
    void SetElevMinTenths(std::int32_t tenths) { elevMinTenths_ = tenths; }
    void SetDeselected(const SvSet& deselected) { deselected_ = deselected; }
    void SetOutages(SatelliteOutages outages) { outages_ = std::move(outages); }
    void SetDopMode3D(std::int32_t mode3D) { dopMode3D_ = mode3D; }
    void SetDopType(std::int32_t type) { dopType_ = type; }

    // Evaluates satellite `sv` at `t` into Observation().
    void ComputeSatellite(int sv, GpsTime t) const;
    // Evaluates satellite `sv` at first + i * step for i in 0..count-1 into out[i], for searches over
    // many instants; Observation() and the samples stay as they are. Returns the number of samples
    // written: count limited to out.size(), and 0 when `sv` is not available.
    int EvaluateSeries(int sv, GpsTime first, double step, int count, std::span<SatelliteSample> out) const;

    const GpsAlmanacSet& Almanacs() const { return almanacs_; }
    const OrbitData& Orbits() const { return orbitData_; }
    // Replaces the GPS almanacs and keeps the other orbit data; rebuilds Available() and
    // reallocates the samples.
    bool LoadAlmanacSet(const GpsAlmanacSet& set);
    // Replaces the GPS almanacs and the other orbit data. GPS satellites take their broadcast
    // records where `orbits` has them, the almanac elsewhere.
    bool LoadOrbits(const GpsAlmanacSet& set, const OrbitData& orbits);
    const SystemSelection& Systems() const { return systems_; }
    // Shows the satellites of these systems only: rebuilds Available() and reallocates the samples.
    bool SetSystems(const SystemSelection& systems);
    // The systems that have orbit data.
    SystemSelection SystemsWithData() const;
    SystemData DataOfSystem(GnssSystem system) const;
    // How far `t` (UTC) lies beyond the span of satellite `sv`'s orbit data, in seconds.
    double OrbitExtension(int sv, GpsTime t) const;
    // The last instant (UTC) satellite `sv`'s orbit data serve without an extension; infinity when an
    // almanac serves every instant, none without data.
    std::optional<GpsTime> OrbitDataEnd(int sv) const;
    // The health of the record that serves satellite `sv` at `t` (UTC), 0 when healthy.
    std::uint32_t OrbitHealth(int sv, GpsTime t) const;
    // The same at the start of the epoch: what the views show.
    std::uint32_t SatelliteHealth(int sv) const { return OrbitHealth(sv, startTime_); }
    // The largest orbit of satellite `sv`'s records; none without data.
    std::optional<SatelliteOrbit::Shape> OrbitShape(int sv) const { return orbits_[sv].LargestOrbit(); }
    // Takes what decides visibility and DOP from `other`: its orbit data and systems, site, curtain
    // use, mask, deselection and DOP settings; not its epoch, its times or its samples.
    bool LoadPredictionInputs(const PredictionEngine& other);
    // Sample storage for every available satellite and the DOP matrix. On failure nothing stays
    // allocated and Available() is empty, so that no satellite is left without storage.
    bool AllocateSampleBuffers();
    void FreeSampleBuffers();
    // Drops every sample, so that the next read computes it again.
    void InvalidateAllSamples()
    {
        cache_.InvalidateAll();
        epochFilled_.Clear();
    }

    // Slot k of an available satellite, computed on first use.
    const SampleSlot& Sample(int sv, int k) const { return FilledSlot(sv, k); }
    // The flags of slot k of `sv` as they stand, without filling it.
    std::uint32_t SampleFlags(int sv, int k) const { return cache_.Flags(sv, k); }
    std::int32_t SampleAzTenths(int sv, int k) const { return Sample(sv, k).azTenths; }
    std::int32_t SampleElTenths(int sv, int k) const { return Sample(sv, k).elTenths; }
    double SampleRangeM(int sv, int k) const { return Sample(sv, k).rangeM; }
    double SampleRangeRate(int sv, int k) const { return Sample(sv, k).rangeRate; }
    double SampleAzimuthRad(int sv, int k) const { return Sample(sv, k).azimuthRad; }
    double SampleElevationRad(int sv, int k) const { return Sample(sv, k).elevationRad; }
    GpsTime SampleTime(int k) const { return k == kCurrentSlot ? currentTime_ : startTime_ + k * timeStep_; }

    // Whether slot k of an available satellite is in service at its time, above the elevation mask
    // and, when the curtain is in use, not behind it. The curtain result is cached with the slot.
    // Availability and deselection are the caller's to check.
    bool IsVisibleAtSample(int sv, int k) const;
    bool IsVisibleNow(int sv) const { return IsVisibleAtSample(sv, kCurrentSlot); }

    bool CanStepForward() const { return startTime_ + duration_ >= currentTime_ + timeStep_; }
    void StepForward();
    bool CanStepBack() const { return currentTime_ - timeStep_ >= startTime_; }
    void StepBack();
    void SetCurrentTime(GpsTime t);

    // The DOP of one instant, accumulated in the order BeginDop, AddDopSatellite for each satellite
    // (its line of sight taken from Observation(), its clock from its system), EndDop; the mode is
    // DopMode3D().
    bool CreateDopMatrix() { return dop_.Create(); }
    void BeginDop() const { dop_.Begin(dopMode3D_ != 0); }
    void AddDopSatellite(int sv) const
    {
        dop_.Add(observation_.north, observation_.east, observation_.up, CatalogueSystem(sv));
    }
    void EndDop() const { dop_.End(); }
    double SelectedDop() const { return SelectDop(dop_.Result(), dopType_); }
    int DopCount() const { return dop_.Count(); }
    const DopResult& Dop() const { return dop_.Result(); }

    // The selected DOP at sample k over the available, not deselected, visible satellites; none when
    // too few of them are visible to solve. The full result is left in Dop().
    std::optional<double> DopAt(int k) const;

  private:
    SampleSlot& FilledSlot(int sv, int k) const
    {
        std::uint32_t& flags = cache_.Flags(sv, k);
        // An epoch slot of a satellite whose epoch is evaluated holds its values already.
        if ((flags & kSampleValuesValid) == 0 && k != kCurrentSlot && epochFilled_.Contains(sv))
            flags |= kSampleValuesValid;
        return (flags & kSampleValuesValid) != 0 ? cache_.Slot(sv, k) : Fill(sv, k);
    }
    // Evaluates the current slot alone, or an epoch slot with the rest of the satellite's epoch.
    SampleSlot& Fill(int sv, int k) const;
    // Whether the filled slot k of `sv` is visible.
    bool IsVisible(int sv, int k) const;
    void InvalidateCurrentSample() { cache_.InvalidateSlot(kCurrentSlot); }
    // The orbits run on GPS time; the prediction's times are UTC.
    GpsTime OrbitTime(GpsTime utc) const { return UtcToGps(utc, orbitData_.leapSeconds); }
    // The orbit times of first + (begin + i) * step for i < count.
    void OrbitTimes(GpsTime first, double step, int begin, int count, GpsTime* out) const;
    // Evaluates every epoch sample of `sv` at once into the slots whose flags are clear; their flags
    // stay clear, so that the cache shows only what was read (epochFilled_ says the values are there).
    // A current slot without values takes a spare row and is marked, as nothing else would say so.
    void FillEpoch(int sv) const;

    // Assigns every satellite's orbit from the data, then the samples as LoadAlmanacSet does.
    bool RebuildOrbits();
    bool RebuildAvailable();

    PredictionSite site_;
    SvSet available_;
    GpsTime startTime_ = 28800;
    double duration_ = 43200;
    double timeStep_ = 360;
    TimeZoneRule timeZone_;
    GpsTime currentTime_ = 28800;
    GpsTime previousTime_ = 28800;
    std::int32_t useCurtain_ = 0;
    std::int32_t elevMinTenths_ = 50;
    std::int32_t dopMode3D_ = 1;
    std::int32_t dopType_ = 0;
    SvSet deselected_;
    SatelliteOutages outages_;
    // Like the samples, a memo that reading the prediction may refresh.
    mutable SvObservation observation_;
    GpsAlmanacSet almanacs_;
    OrbitData orbitData_;
    SystemSelection systems_ = kAllSystems;
    std::array<SatelliteOrbit, kCatalogueSize> orbits_;
    // Memos of the prediction, filled on first read.
    mutable DopAccumulator dop_;
    mutable SampleCache cache_;
    // The satellites whose epoch slots hold values for the site and epoch, flagged or not.
    mutable SvSet epochFilled_;
};
