/*
 * Times the prediction engine on the invented constellation. The benchmarks cover one satellite at
 * one instant, filling the whole sample cache from cold, and reading the epoch's DOP from a warm
 * cache. Each benchmark builds its own engine through PrepareEngine.
 */
#include "engine/PredictionEngine.h"

#include "BenchConstellation.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

namespace
{

void PrepareEngine(PredictionEngine& engine)
{
    engine.LoadAlmanacSet(BenchConstellation());
    // The epoch starts at the almanacs' reference time and keeps the engine's current duration;
    // the current instant is one hour in.
    engine.SetEpoch(kBenchStart, engine.Duration(), kBenchStart + 3600);
}

void BM_ComputeSatellite(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    PrepareEngine(engine);
    GpsTime t = kBenchStart;
    for (auto _ : state) {
        engine.ComputeSatellite(7, t);
        benchmark::DoNotOptimize(engine.Observation());
        // Each call moves one second further on, so no two calls ask for the same instant.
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
        // Clearing the samples at the start of each iteration makes every SampleAzTenths call
        // compute its slot afresh.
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
    // One pass before timing fills the caches, so the timed passes measure only cached reads.
    for (int k = 0; k < kEpochSampleCount; ++k)
        engine.DopAt(k);
    for (auto _ : state) {
        for (int k = 0; k < kEpochSampleCount; ++k)
            benchmark::DoNotOptimize(engine.DopAt(k));
    }
}
BENCHMARK(BM_DopOfEpoch)->Unit(benchmark::kMicrosecond);

} // namespace
