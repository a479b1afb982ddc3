// The vectorised evaluation of the engine against the plain one it replaces, in the same run: each
// measure exists as <name>/plain and <name>/fast, and the ratio of their times is printed at the end.
#include "base/AngleUnits.h"
#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"
#include "engine/PredictionEngine.h"

#include "BenchConstellation.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

// 30 × 1440 = 43200 instants per satellite.
constexpr int kScanSteps = 30 * 1440; // 30 days at one-minute steps
constexpr double kScanStep = 60;
// 43200 / 1440 = 30 whole chunks, so the chunked scan covers exactly the same instants as the
// plain one.
constexpr int kScanChunk = 1440;

struct Bench {
    SilentUi ui;
    PredictionEngine engine{ui};
    // Kepler terms made once per satellite at construction, so the plain path times only the
    // position and the observation.
    std::array<KeplerTerms, kSatelliteCount> constants;

    Bench()
    {
        engine.LoadAlmanacSet(BenchConstellation());
        engine.SetEpoch(kBenchStart, engine.Duration(), kBenchStart + 3600);
        for (int sv = 0; sv < kSatelliteCount; ++sv)
            constants[sv] = MakeKeplerTerms(engine.Almanacs().slots[sv]);
    }

    void Plain(int sv, GpsTime t, ObservationBlock& block) const
    {
        // Writes into element 0 of the block: the plain path handles one instant at a time.
        ObserveState(KeplerPosition(constants[sv], t), engine.Site(), block, 0);
    }
};

// Time per item, where an item is one satellite at one instant (or one DOP).
void CountItems(benchmark::State& state, double itemsPerIteration)
{
    // A rate that does not vary with iterations, items × iterations / time, turned over by
    // kInvert, gives seconds per item.
    state.counters["per_item"] = benchmark::Counter(
        itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every slot of every satellite from a cold cache: 32 x 122 evaluations, with the tenths.
void BM_ColdFill_plain(benchmark::State& state)
{
    Bench b;
    // A buffer of its own stands in for the engine's cache, so the plain fill pays no cache
    // lookups.
    std::vector<SampleSlot> slots(kSatelliteCount * kSampleSlotCount);
    ObservationBlock block;
    for (auto _ : state) {
        for (int sv = 0; sv < kSatelliteCount; ++sv) {
            for (int k = 0; k < kSampleSlotCount; ++k) {
                b.Plain(sv, b.engine.SampleTime(k), block);
                SampleSlot& slot = slots[sv * kSampleSlotCount + k];
                slot.rangeM = block.range[0];
                slot.rangeRate = block.rangeRate[0];
                slot.azimuthRad = block.azimuth[0];
                slot.elevationRad = block.elevation[0];
                // The static_cast truncates toward zero.
                slot.azTenths = static_cast<std::int32_t>(block.azimuth[0] * kTenthsPerRadian);
                slot.elTenths = static_cast<std::int32_t>(block.elevation[0] * kTenthsPerRadian);
            }
        }
        benchmark::DoNotOptimize(slots.data());
    }
    CountItems(state, kSatelliteCount * kSampleSlotCount);
}
BENCHMARK(BM_ColdFill_plain)->Name("ColdFill/plain")->Unit(benchmark::kMicrosecond);

void BM_ColdFill_fast(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        // Invalidated at the start of each iteration so the engine refills all 32 × 122 slots,
        // matching the plain fill.
        b.engine.InvalidateAllSamples();
        for (int sv = 0; sv < kSatelliteCount; ++sv) {
            for (int k = 0; k < kSampleSlotCount; ++k)
                benchmark::DoNotOptimize(b.engine.SampleAzTenths(sv, k));
        }
    }
    CountItems(state, kSatelliteCount * kSampleSlotCount);
}
BENCHMARK(BM_ColdFill_fast)->Name("ColdFill/fast")->Unit(benchmark::kMicrosecond);

// The DOP of each of the 121 epoch samples from a warm cache, with the usable satellites' mean count.
void CountDops(benchmark::State& state, const PredictionEngine& engine)
{
    // Done outside the timed loop. DopCount, read after each DopAt, gives that sample's usable
    // satellites; their total over the 121 samples becomes the mean shown as usable_svs.
    double usable = 0;
    for (int k = 0; k < kEpochSampleCount; ++k) {
        engine.DopAt(k);
        usable += engine.DopCount();
    }
    state.counters["usable_svs"] = usable / kEpochSampleCount;
    CountItems(state, kEpochSampleCount);
}

void BM_Dop_plain(benchmark::State& state)
{
    Bench b;
    const PredictionEngine& engine = b.engine;
    // A separate accumulator rebuilds each DOP, while the engine supplies only the cached angles
    // and the selection.
    DopAccumulator dop(b.ui);
    dop.Create();
    // Warms the engine's samples, so the timed loop reads the angles from the cache.
    for (int k = 0; k < kEpochSampleCount; ++k)
        engine.DopAt(k);
    for (auto _ : state) {
        for (int k = 0; k < kEpochSampleCount; ++k) {
            // The geometry rebuilt from the cached angles, as the DOP was formed before.
            dop.Begin(engine.DopMode3D() != 0);
            // Next advances sv in place; a negative value ends the walk.
            for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
                // Satellites the user has deselected, and those not visible at this sample, are
                // left out, as the engine leaves them out.
                if (engine.Deselected().Contains(sv) || !engine.IsVisibleAtSample(sv, k))
                    continue;
                const SampleSlot& slot = engine.Sample(sv, k);
                // A unit line-of-sight vector: cos(el) is its horizontal length, which azimuth
                // splits into two components, and sin(el) is its vertical component.
                const double horizontal = std::cos(slot.elevationRad);
                dop.Add(horizontal * std::cos(slot.azimuthRad), horizontal * std::sin(slot.azimuthRad),
                        std::sin(slot.elevationRad), CatalogueSystem(sv));
            }
            // End runs only when CanSolve holds.
            if (dop.CanSolve())
                dop.End();
            benchmark::DoNotOptimize(SelectDop(dop.Result(), engine.DopType()));
        }
    }
    CountDops(state, engine);
}
BENCHMARK(BM_Dop_plain)->Name("DopOfSample/plain")->Unit(benchmark::kMicrosecond);

void BM_Dop_fast(benchmark::State& state)
{
    Bench b;
    for (int k = 0; k < kEpochSampleCount; ++k)
        b.engine.DopAt(k);
    for (auto _ : state) {
        for (int k = 0; k < kEpochSampleCount; ++k)
            benchmark::DoNotOptimize(b.engine.DopAt(k));
    }
    CountDops(state, b.engine);
}
BENCHMARK(BM_Dop_fast)->Name("DopOfSample/fast")->Unit(benchmark::kMicrosecond);

// 30 days at one-minute steps for 32 satellites, as a window search reads them.
void BM_Scan30Days_plain(benchmark::State& state)
{
    Bench b;
    ObservationBlock block;
    for (auto _ : state) {
        for (int sv = 0; sv < kSatelliteCount; ++sv) {
            for (int i = 0; i < kScanSteps; ++i) {
                // One instant per call, at one-minute steps from the benchmark start.
                b.Plain(sv, kBenchStart + i * kScanStep, block);
                benchmark::DoNotOptimize(block.elevation[0]);
            }
        }
    }
    CountItems(state, static_cast<double>(kSatelliteCount) * kScanSteps);
}
BENCHMARK(BM_Scan30Days_plain)->Name("Scan30Days/plain")->Unit(benchmark::kMillisecond);

void BM_Scan30Days_fast(benchmark::State& state)
{
    Bench b;
    // Sized for one chunk and reused for every call to EvaluateSeries.
    std::vector<SatelliteSample> out(kScanChunk);
    for (auto _ : state) {
        for (int sv = 0; sv < kSatelliteCount; ++sv) {
            for (int i = 0; i < kScanSteps; i += kScanChunk) {
                // Each call evaluates 1440 consecutive minutes of one satellite.
                b.engine.EvaluateSeries(sv, kBenchStart + i * kScanStep, kScanStep, kScanChunk, out);
                benchmark::DoNotOptimize(out.data());
            }
        }
    }
    CountItems(state, static_cast<double>(kSatelliteCount) * kScanSteps);
}
BENCHMARK(BM_Scan30Days_fast)->Name("Scan30Days/fast")->Unit(benchmark::kMillisecond);

// Prints the console report, then the plain time over the fast time of every measure.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    // Stores the real time of every run as well as printing it. Mean, stddev and other aggregates
    // are dropped, and each name keeps the last time reported for it.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name;
            // Keyed by the name set through Name(), such as ColdFill/plain.
            times_[name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, plain] : times_) {
            // For ColdFill/plain, rfind gives 8, so the base is ColdFill and the partner looked up
            // is ColdFill/fast.
            const std::size_t slash = name.rfind("/plain");
            if (slash == std::string::npos)
                continue;
            const auto fast = times_.find(name.substr(0, slash) + "/fast");
            // A pair is printed only if both halves ran and the fast time is above zero. A plain
            // time of 300 µs against a fast one of 100 µs prints 3.0. Map order sorts the lines by
            // name.
            if (fast != times_.end() && fast->second > 0)
                std::printf("%-12s plain / fast = %.1f\n", name.substr(0, slash).c_str(),
                            plain / fast->second);
        }
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

// Command-line arguments left over after Initialize make the program exit with status 1. The
// custom reporter takes the place of the default console output.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
