#include "engine/PredictionEngine.h"

#include "base/Truncate.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kOneOverSampleIntervals = 0.008333333333333333; // 1/120
constexpr double kTenthsPerRadian = 572.957795130823;

std::int32_t Tenths(double angleRad)
{
    return TruncToInt32(angleRad * kTenthsPerRadian);
}

} // namespace

void PredictionEngine::SetDuration(double seconds)
{
    duration = seconds;
    timeStep = seconds * kOneOverSampleIntervals;
}

void PredictionEngine::ComputeSatellite(int sv, GpsTime t) const
{
    const SatelliteState s = AlmanacOrbit(almanacs_.slots[sv], orbitConstants_[sv], t);
    const SightLine sight = site.LineOfSight(s.x, s.y, s.z);
    observation.satX = s.x;
    observation.satY = s.y;
    observation.satZ = s.z;
    observation.range = sight.range;
    // The site is fixed in the earth frame: the range rate is the satellite velocity along the sight.
    observation.rangeRate = s.vx * sight.unitX + s.vy * sight.unitY + s.vz * sight.unitZ;
    observation.elevation = sight.elevation;
    observation.azimuth = sight.azimuth;
    observation.north = sight.north;
    observation.east = sight.east;
    observation.up = sight.up;
}

int PredictionEngine::EvaluateSeries(int sv, GpsTime first, double step, int count,
                                     std::span<SatelliteSample> out) const
{
    if (!available.Contains(sv) || count <= 0)
        return 0;
    const int n = static_cast<int>(std::min(static_cast<std::size_t>(count), out.size()));
    for (int i = 0; i < n; ++i) {
        const SatelliteState s = AlmanacOrbit(almanacs_.slots[sv], orbitConstants_[sv], first + i * step);
        const SightLine sight = site.LineOfSight(s.x, s.y, s.z);
        SatelliteSample& sample = out[i];
        sample.azimuthRad = sight.azimuth;
        sample.elevationRad = sight.elevation;
        sample.azTenths = Tenths(sight.azimuth);
        sample.elTenths = Tenths(sight.elevation);
        sample.rangeM = sight.range;
        sample.rangeRate = s.vx * sight.unitX + s.vy * sight.unitY + s.vz * sight.unitZ;
        sample.north = sight.north;
        sample.east = sight.east;
        sample.up = sight.up;
    }
    return n;
}

bool PredictionEngine::LoadAlmanacSet(const GpsAlmanacSet& set)
{
    FreeSampleBuffers();
    almanacs_ = set;
    for (int sv = 0; sv < kSatelliteCount; ++sv) {
        orbitConstants_[sv] = MakeOrbitConstants(almanacs_.slots[sv]);
        if (almanacs_.slots[sv].valid != 0)
            available.Add(sv);
    }
    return AllocateSampleBuffers();
}

bool PredictionEngine::AllocateSampleBuffers()
{
    for (int sv = available.First(); sv >= 0; available.Next(sv)) {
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
    available.Clear();
    dop_.Free();
}

SampleSlot& PredictionEngine::FilledSlot(int sv, int k) const
{
    SampleSlot& slot = cache_.Slot(sv, k);
    if ((slot.sampleFlags & kSampleValuesValid) == 0) {
        ComputeSatellite(sv, SampleTime(k));
        slot.rangeM = observation.range;
        slot.rangeRate = observation.rangeRate;
        slot.azimuthRad = observation.azimuth;
        slot.elevationRad = observation.elevation;
        slot.azTenths = Tenths(observation.azimuth);
        slot.elTenths = Tenths(observation.elevation);
        slot.sampleFlags |= kSampleValuesValid;
    }
    return slot;
}

bool PredictionEngine::IsVisibleAtSample(int sv, int k) const
{
    SampleSlot& slot = FilledSlot(sv, k);
    if (useCurtain == 0)
        return slot.elTenths >= elevMinTenths;
    if ((slot.sampleFlags & kSampleObstructionValid) == 0) {
        slot.obstructed = site.curtain.IsObstructed(slot.azTenths, slot.elTenths) ? 1 : 0;
        slot.sampleFlags |= kSampleObstructionValid;
    }
    return slot.obstructed == 0 && slot.elTenths >= elevMinTenths;
}

std::optional<double> PredictionEngine::DopAt(int k) const
{
    BeginDop();
    for (int sv = available.First(); sv >= 0; available.Next(sv)) {
        if (deselected.Contains(sv) || !IsVisibleAtSample(sv, k))
            continue;
        const SampleSlot& slot = Sample(sv, k);
        const double horizontal = std::cos(slot.elevationRad);
        dop_.Add(horizontal * std::cos(slot.azimuthRad), horizontal * std::sin(slot.azimuthRad),
                 std::sin(slot.elevationRad));
    }
    if (!dop_.CanSolve())
        return std::nullopt;
    EndDop();
    return SelectedDop();
}

void PredictionEngine::StepForward()
{
    if (CanStepForward())
        SetCurrentTime(currentTime + timeStep);
}

void PredictionEngine::StepBack()
{
    if (CanStepBack())
        SetCurrentTime(currentTime - timeStep);
}

void PredictionEngine::SetCurrentTime(GpsTime t)
{
    previousTime = currentTime;
    currentTime = t;
    InvalidateCurrentSample();
}
