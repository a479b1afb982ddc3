// Every system's satellites from a real merged navigation file (2023-01-01, about 130 satellites):
// the epoch samples of a day from a cold cache, the same per system, the load of the file's
// records, and a month's window scan at one-minute steps.
#include "almanac/RinexNavFile.h"
#include "base/AngleUnits.h"
#include "engine/DopResult.h"
#include "engine/PredictionEngine.h"
#include "planning/WindowFinder.h"

#include "BenchData.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <string>
#include <utility>

namespace
{

const std::string kNavigationFile = BenchData("gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
const GpsTime kDayStart = DateTimeToGpsTime(2023, 1, 1, 0, 0, 0);
constexpr double kDay = 86400; // s

const OrbitData& FileData()
{
    static const OrbitData data = [] {
        RinexNavResult read = ReadRinexNavFile(kNavigationFile);
        if (read.data.kepler.empty() || read.data.glonassEphemerides.empty())
            StopBenchmarks("no records read from " + kNavigationFile + ": " + read.errorText);
        return std::move(read.data);
    }();
    return data;
}

// An engine on the file's records over its day, at a mid-latitude site, 10 degree mask, PDOP.
struct FileEngine {
    SilentUi ui;
    PredictionEngine engine{ui};

    explicit FileEngine(const SystemSelection& systems = kAllSystems)
    {
        engine.SetPosition(47.27 * kRadiansPerDegree, -1.49 * kRadiansPerDegree, 50);
        engine.LoadOrbits(GpsAlmanacSet{}, FileData());
        engine.SetSystems(systems);
        engine.SetEpoch(kDayStart, kDay, kDayStart + kDay / 2);
        engine.SetElevMinTenths(100);
        engine.SetDopType(kDopPdop);
    }
};

// Every slot of every available satellite, from a cold cache.
void FillDay(benchmark::State& state, const SystemSelection& systems)
{
    FileEngine f(systems);
    const PredictionEngine& engine = f.engine;
    for (auto _ : state) {
        f.engine.InvalidateAllSamples();
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            for (int k = 0; k < kSampleSlotCount; ++k)
                benchmark::DoNotOptimize(engine.Sample(sv, k).elTenths);
        }
    }
    state.counters["satellites"] = engine.Available().Count();
    state.counters["per_sample"] =
        benchmark::Counter(static_cast<double>(engine.Available().Count()) * kSampleSlotCount,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FillDay(benchmark::State& state)
{
    FillDay(state, kAllSystems);
}
BENCHMARK(BM_FillDay)->Name("FillDay/all")->Unit(benchmark::kMicrosecond);

// One system at a time: range(0) is its catalogue position.
void BM_FillDayOfSystem(benchmark::State& state)
{
    SystemSelection one{};
    one[static_cast<std::size_t>(state.range(0))] = true;
    state.SetLabel(std::string(1, SystemLetter(kGnssSystems[static_cast<std::size_t>(state.range(0))])));
    FillDay(state, one);
}
BENCHMARK(BM_FillDayOfSystem)
    ->Name("FillDay/system")
    ->DenseRange(0, kGnssSystemCount - 1)
    ->Unit(benchmark::kMicrosecond);

// The file's records handed to the engine: what a load or a change of systems costs before the fill.
void BM_LoadOrbits(benchmark::State& state)
{
    FileEngine f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.engine.LoadOrbits(GpsAlmanacSet{}, FileData()));
}
BENCHMARK(BM_LoadOrbits)->Unit(benchmark::kMicrosecond);

// 31 days from the file's day at one-minute steps: at least 12 satellites, PDOP at most 2, 45 minutes.
void BM_FindWindows31Days(benchmark::State& state)
{
    FileEngine f;
    const WindowCriteria criteria{31, 12, 2.0, 45, 60};
    std::size_t windows = 0;
    for (auto _ : state) {
        WindowFinder finder(f.engine, criteria, kDayStart);
        while (!finder.Advance(1 << 20)) {
        }
        windows = finder.Windows().size();
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(windows);
    state.counters["satellites"] = f.engine.Available().Count();
}
BENCHMARK(BM_FindWindows31Days)->Unit(benchmark::kMillisecond);

} // namespace
