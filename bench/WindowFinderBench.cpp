/*
 * Times a full window search over one fixed GPS almanac for several scan lengths and time steps,
 * with a 10-degree mask and PDOP. Each iteration builds a new WindowFinder at the same start and
 * advances it to the end; the last window count and the number of time steps scanned are reported.
 */
#include "planning/WindowFinder.h"

#include "engine/DopResult.h"

#include "BenchAlmanac.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const GpsTime kStart = DateTimeToGpsTime(2023, 10, 29, 0, 0, 0);

void LoadAlmanac(PredictionEngine& engine)
{
    // 31 satellites (no PRN 1), week 2286.
    LoadBenchSem(engine, "almanacs/sem-week0238-2023-10-29.txt");
    // 100 tenths of a degree: a 10-degree elevation mask.
    engine.SetElevMinTenths(100);
    engine.SetDopType(kDopPdop);
}

// A scan of range(0) days at range(1) seconds a step: at least 6 satellites, PDOP at most 3, 45 minutes.
void BM_FindWindows(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    LoadAlmanac(engine);
    const WindowCriteria criteria{static_cast<int>(state.range(0)), 6, 3.0, 45,
                                  static_cast<int>(state.range(1))};
    std::size_t windows = 0;
    for (auto _ : state) {
        WindowFinder finder(engine, criteria, kStart);
        while (!finder.Advance(1 << 20)) {
        }
        windows = finder.Windows().size();
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(windows);
    // Steps per scan count both ends: 7 days at 60 s give 7 * 86400 / 60 + 1 = 10081.
    state.SetItemsProcessed(state.iterations() * (criteria.days * 86400 / criteria.stepSeconds + 1));
}
BENCHMARK(BM_FindWindows)
    ->Args({7, 60})
    ->Args({1, 60})
    ->Args({31, 60})
    ->Args({7, 30})
    ->Args({7, 10})
    ->Args({7, 600})
    ->Unit(benchmark::kMillisecond);

} // namespace
