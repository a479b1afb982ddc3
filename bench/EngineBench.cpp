#include "engine/PredictionEngine.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <numbers>

namespace
{

constexpr double kDegree = std::numbers::pi / 180;
constexpr GpsTime kStart = 2300 * 604800.0 + 405504;

// 32 GPS-like satellites: eight planes of four, 55 degrees, 26560 km, small eccentricities.
GpsAlmanacSet FullConstellation()
{
    GpsAlmanacSet set;
    for (int sv = 0; sv < kSatelliteCount; ++sv) {
        GpsAlmanac& a = set.slots[sv];
        a.valid = 1;
        a.semiMajorAxis = 26559700;
        a.eccentricity = 0.002 + 0.0015 * (sv % 7);
        a.inclination = 55 * kDegree;
        a.rightAscension = (sv / 4 * 45 - 170) * kDegree;
        a.rateRightAscension = -8.0e-9;
        a.argPerigee = (40 + 23 * (sv % 4)) * kDegree;
        a.meanAnomaly = (sv % 4 * 90 + sv / 4 * 11 - 160) * kDegree;
        a.toa = 405504;
        a.week = 2300;
    }
    return set;
}

void PrepareEngine(PredictionEngine& engine)
{
    engine.LoadAlmanacSet(FullConstellation());
    engine.startTime = kStart;
    engine.currentTime = kStart + 3600;
}

void BM_ComputeSatellite(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    PrepareEngine(engine);
    GpsTime t = kStart;
    for (auto _ : state) {
        engine.ComputeSatellite(7, t);
        benchmark::DoNotOptimize(engine.observation);
        t += 1;
    }
}
BENCHMARK(BM_ComputeSatellite);

// Every slot of every satellite from a cold cache: 32 x 122 evaluations.
void BM_FillAllSamples(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    PrepareEngine(engine);
    for (auto _ : state) {
        engine.InvalidateAllSamples();
        for (int sv = 0; sv < kSatelliteCount; ++sv) {
            for (int k = 0; k < kSampleSlotCount; ++k)
                benchmark::DoNotOptimize(engine.SampleAzTenths(sv, k));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSatelliteCount * kSampleSlotCount);
}
BENCHMARK(BM_FillAllSamples)->Unit(benchmark::kMicrosecond);

// The DOP of the 121 epoch samples from a warm cache, as the GDOP view draws it.
void BM_DopOfEpoch(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    PrepareEngine(engine);
    for (int k = 0; k < kEpochSampleCount; ++k)
        engine.DopAt(k);
    for (auto _ : state) {
        for (int k = 0; k < kEpochSampleCount; ++k)
            benchmark::DoNotOptimize(engine.DopAt(k));
    }
}
BENCHMARK(BM_DopOfEpoch)->Unit(benchmark::kMicrosecond);

} // namespace
