#include "engine/PredictionEngine.h"
#include "base/AngleUnits.h"

#include "engine/ObservationBlock.h"

#include "almanac/LeapSeconds.h"
#include "base/Truncate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr double kOneOverSampleIntervals = 0.008333333333333333; // 1/120

std::int32_t Tenths(double angleRad)
{
    return TruncToInt32(angleRad * kTenthsPerRadian);
}

void StoreSample(SampleSlot& slot, const ObservationBlock& block, int row)
{
    slot.rangeM = block.range[row];
    slot.rangeRate = block.rangeRate[row];
    slot.azimuthRad = block.azimuth[row];
    slot.elevationRad = block.elevation[row];
    slot.north = block.north[row];
    slot.east = block.east[row];
    slot.up = block.up[row];
    slot.azTenths = Tenths(block.azimuth[row]);
    slot.elTenths = Tenths(block.elevation[row]);
}

} // namespace

void PredictionEngine::SetPosition(double latitudeRad, double longitudeRad, double altitudeM)
{
    site_.SetPosition(latitudeRad, longitudeRad, altitudeM);
    InvalidateAllSamples();
}

void PredictionEngine::SetCurtain(const CObstructionArray& curtain)
{
    site_.curtain.CopyFrom(curtain);
    InvalidateAllSamples();
}

void PredictionEngine::SetEpoch(GpsTime start, double duration, GpsTime current)
{
    startTime_ = start;
    duration_ = duration;
    timeStep_ = duration * kOneOverSampleIntervals;
    currentTime_ = current;
    previousTime_ = current;
    InvalidateAllSamples();
}

void PredictionEngine::ComputeSatellite(int sv, GpsTime t) const
{
    const GpsTime orbitTime = OrbitTime(t);
    ObservationBlock block;
    orbits_[sv].Observe(site_, &orbitTime, 1, block);
    observation_.satX = block.satX[0];
    observation_.satY = block.satY[0];
    observation_.satZ = block.satZ[0];
    observation_.range = block.range[0];
    observation_.rangeRate = block.rangeRate[0];
    observation_.elevation = block.elevation[0];
    observation_.azimuth = block.azimuth[0];
    observation_.north = block.north[0];
    observation_.east = block.east[0];
    observation_.up = block.up[0];
}

int PredictionEngine::EvaluateSeries(int sv, GpsTime first, double step, int count,
                                     std::span<SatelliteSample> out) const
{
    if (!available_.Contains(sv) || count <= 0)
        return 0;
    const int n = static_cast<int>(std::min(static_cast<std::size_t>(count), out.size()));
    std::array<GpsTime, kObservationBlockSize> times;
    ObservationBlock block;
    for (int begin = 0; begin < n; begin += kObservationBlockSize) {
        const int rows = std::min(kObservationBlockSize, n - begin);
        OrbitTimes(first, step, begin, rows, times.data());
        orbits_[sv].Observe(site_, times.data(), rows, block);
        for (int row = 0; row < rows; ++row) {
            SatelliteSample& sample = out[begin + row];
            sample.azimuthRad = block.azimuth[row];
            sample.elevationRad = block.elevation[row];
            sample.azTenths = Tenths(block.azimuth[row]);
            sample.elTenths = Tenths(block.elevation[row]);
            sample.rangeM = block.range[row];
            sample.rangeRate = block.rangeRate[row];
            sample.north = block.north[row];
            sample.east = block.east[row];
            sample.up = block.up[row];
        }
    }
    return n;
}

bool PredictionEngine::LoadPredictionInputs(const PredictionEngine& other)
{
    site_ = other.site_;
    useCurtain_ = other.useCurtain_;
    elevMinTenths_ = other.elevMinTenths_;
    dopMode3D_ = other.dopMode3D_;
    dopType_ = other.dopType_;
    deselected_ = other.deselected_;
    outages_ = other.outages_;
    systems_ = other.systems_;
    almanacs_ = other.almanacs_;
    orbitData_ = other.orbitData_;
    orbits_ = other.orbits_;
    return RebuildAvailable();
}

bool PredictionEngine::LoadAlmanacSet(const GpsAlmanacSet& set)
{
    almanacs_ = set;
    return RebuildOrbits();
}

bool PredictionEngine::LoadOrbits(const GpsAlmanacSet& set, const OrbitData& orbits)
{
    almanacs_ = set;
    orbitData_ = orbits;
    return RebuildOrbits();
}

bool PredictionEngine::SetSystems(const SystemSelection& systems)
{
    systems_ = systems;
    return RebuildAvailable();
}

SystemSelection PredictionEngine::SystemsWithData() const
{
    SystemSelection with{};
    for (int sv = 0; sv < kCatalogueSize; ++sv) {
        if (!orbits_[sv].Empty())
            with[static_cast<std::size_t>(CatalogueSystem(sv))] = true;
    }
    return with;
}

SystemData PredictionEngine::DataOfSystem(GnssSystem system) const
{
    SystemData data;
    for (int sv = SystemFirstIndex(system); sv < SystemEndIndex(system); ++sv) {
        const std::optional<GpsTime> newest = orbits_[sv].NewestReference();
        if (!newest)
            continue;
        ++data.satellites;
        const GpsTime utc = GpsToUtc(*newest, orbitData_.leapSeconds);
        data.newest = data.newest ? std::max(*data.newest, utc) : utc;
    }
    return data;
}

double PredictionEngine::OrbitExtension(int sv, GpsTime t) const
{
    return orbits_[sv].Extension(OrbitTime(t));
}

std::optional<GpsTime> PredictionEngine::OrbitDataEnd(int sv) const
{
    const std::optional<GpsTime> end = orbits_[sv].DataEnd();
    if (!end || std::isinf(*end))
        return end;
    return GpsToUtc(*end, orbitData_.leapSeconds);
}

std::uint32_t PredictionEngine::OrbitHealth(int sv, GpsTime t) const
{
    return orbits_[sv].Health(OrbitTime(t));
}

bool PredictionEngine::RebuildOrbits()
{
    struct Records {
        std::vector<KeplerRecord> kepler;
        std::vector<GlonassEphemeris> glonass;
        std::vector<GlonassAlmanac> glonassAlmanacs;
    };
    std::vector<Records> records(kCatalogueSize);
    for (const KeplerRecord& r : orbitData_.kepler) {
        if (const int sv = CatalogueIndex(r.sat); sv >= 0)
            records[sv].kepler.push_back(r);
    }
    for (const GlonassEphemeris& e : orbitData_.glonassEphemerides) {
        if (const int sv = CatalogueIndex({GnssSystem::Glonass, e.slot}); sv >= 0)
            records[sv].glonass.push_back(e);
    }
    for (const GlonassAlmanac& a : orbitData_.glonassAlmanacs) {
        if (const int sv = CatalogueIndex({GnssSystem::Glonass, a.slot}); sv >= 0)
            records[sv].glonassAlmanacs.push_back(a);
    }
    for (int sv = 0; sv < kCatalogueSize; ++sv) {
        const Records& r = records[sv];
        const bool gpsAlmanac = sv < kSatelliteCount && almanacs_.slots[sv].valid != 0;
        if (gpsAlmanac && r.kepler.empty())
            orbits_[sv].AssignGpsAlmanac(almanacs_.slots[sv]);
        else
            orbits_[sv].Assign(r.kepler, r.glonass, r.glonassAlmanacs);
    }
    return RebuildAvailable();
}

bool PredictionEngine::RebuildAvailable()
{
    FreeSampleBuffers();
    for (int sv = 0; sv < kCatalogueSize; ++sv) {
        if (systems_[static_cast<std::size_t>(CatalogueSystem(sv))] && !orbits_[sv].Empty())
            available_.Add(sv);
    }
    return AllocateSampleBuffers();
}

bool PredictionEngine::AllocateSampleBuffers()
{
    for (int sv = available_.First(); sv >= 0; available_.Next(sv)) {
        if (!cache_.Allocate(sv)) {
            FreeSampleBuffers();
            return false;
        }
    }
    if (!CreateDopMatrix()) {
        FreeSampleBuffers();
        return false;
    }
    return true;
}

void PredictionEngine::FreeSampleBuffers()
{
    cache_.FreeAll();
    epochFilled_.Clear();
    available_.Clear();
    dop_.Free();
}

SampleSlot& PredictionEngine::Fill(int sv, int k) const
{
    SampleSlot& slot = cache_.Slot(sv, k);
    if (k == kCurrentSlot) {
        const GpsTime t = OrbitTime(SampleTime(k));
        ObservationBlock block;
        orbits_[sv].Observe(site_, &t, 1, block);
        StoreSample(slot, block, 0);
    } else {
        FillEpoch(sv);
    }
    cache_.Flags(sv, k) |= kSampleValuesValid;
    return slot;
}

void PredictionEngine::OrbitTimes(GpsTime first, double step, int begin, int count, GpsTime* out) const
{
    // A series rarely spans a leap second: one offset serves it when both ends agree.
    const int firstOffset = GpsMinusUtcAtUtc(first + begin * step, orbitData_.leapSeconds);
    const bool oneOffset =
        GpsMinusUtcAtUtc(first + (begin + count - 1) * step, orbitData_.leapSeconds) == firstOffset;
    for (int i = 0; i < count; ++i) {
        const GpsTime utc = first + (begin + i) * step;
        out[i] = oneOffset ? utc + firstOffset : OrbitTime(utc);
    }
}

void PredictionEngine::FillEpoch(int sv) const
{
    static_assert(kEpochSampleCount % kObservationBlockSize != 0,
                  "the last block keeps a row for the current time");
    std::array<GpsTime, kObservationBlockSize> times;
    ObservationBlock block;
    std::uint32_t& currentFlags = cache_.Flags(sv, kCurrentSlot);
    for (int begin = 0; begin < kEpochSampleCount; begin += kObservationBlockSize) {
        const int rows = std::min(kObservationBlockSize, kEpochSampleCount - begin);
        OrbitTimes(startTime_, timeStep_, begin, rows, times.data());
        // The current time takes the last block's spare row, which the vectors fill anyway.
        const bool withCurrent = rows < kObservationBlockSize && (currentFlags & kSampleValuesValid) == 0;
        if (withCurrent)
            times[rows] = OrbitTime(SampleTime(kCurrentSlot));
        orbits_[sv].Observe(site_, times.data(), withCurrent ? rows + 1 : rows, block);
        for (int row = 0; row < rows; ++row) {
            if ((cache_.Flags(sv, begin + row) & kSampleValuesValid) == 0)
                StoreSample(cache_.Slot(sv, begin + row), block, row);
        }
        if (withCurrent) {
            StoreSample(cache_.Slot(sv, kCurrentSlot), block, rows);
            currentFlags |= kSampleValuesValid;
        }
    }
    epochFilled_.Add(sv);
}

bool PredictionEngine::IsVisibleAtSample(int sv, int k) const
{
    FilledSlot(sv, k);
    return IsVisible(sv, k);
}

bool PredictionEngine::IsVisible(int sv, int k) const
{
    if (!outages_.Empty() && outages_.At(sv, SampleTime(k)) != nullptr)
        return false;
    const SampleSlot& slot = cache_.Slot(sv, k);
    if (site_.skyline.Hides(slot.azTenths, slot.elTenths))
        return false;
    if (useCurtain_ == 0)
        return slot.elTenths >= elevMinTenths_;
    std::uint32_t& flags = cache_.Flags(sv, k);
    if ((flags & kSampleObstructionValid) == 0) {
        const bool obstructed = site_.curtain.IsObstructed(slot.azTenths, slot.elTenths);
        flags = (flags & ~kSampleObstructed) | kSampleObstructionValid | (obstructed ? kSampleObstructed : 0);
    }
    return (flags & kSampleObstructed) == 0 && slot.elTenths >= elevMinTenths_;
}

std::optional<double> PredictionEngine::DopAt(int k) const
{
    BeginDop();
    const SvSet usable = available_.Without(deselected_);
    for (int sv = usable.First(); sv >= 0; usable.Next(sv)) {
        const SampleSlot& slot = FilledSlot(sv, k);
        // The line of sight kept with the sample: the direction its angles name, without their cosines.
        if (IsVisible(sv, k))
            dop_.Add(slot.north, slot.east, slot.up, CatalogueSystem(sv));
    }
    if (!dop_.CanSolve())
        return std::nullopt;
    EndDop();
    return SelectedDop();
}

void PredictionEngine::StepForward()
{
    if (CanStepForward())
        SetCurrentTime(currentTime_ + timeStep_);
}

void PredictionEngine::StepBack()
{
    if (CanStepBack())
        SetCurrentTime(currentTime_ - timeStep_);
}

void PredictionEngine::SetCurrentTime(GpsTime t)
{
    previousTime_ = currentTime_;
    currentTime_ = t;
    InvalidateCurrentSample();
}
