// The Days view's minutes over a week and over the longest span, and one slice of the Find Windows
// dialog's scan: the longest the dialog keeps Cancel waiting is one such slice past its time budget.

#include "document/CZeltDoc.h"
#include "planning/WindowFinder.h"
#include "views/DaysView.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{

void BM_DaysSky(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    WindowCriteria criteria;
    criteria.days = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const DaysSky sky = ComputeDaysSky(bench.doc, criteria);
        benchmark::DoNotOptimize(sky.counts.data());
    }
    state.counters["minutes"] = static_cast<double>(criteria.days) * kMinutesPerDay;
}
BENCHMARK(BM_DaysSky)->Arg(1)->Arg(7)->Arg(31)->Unit(benchmark::kMillisecond);

// One chunk of instants at the shortest step, as the dialog advances its scan.
void BM_FindWindowsChunk(benchmark::State& state)
{
    SampleAlmanacDocument bench;
    WindowCriteria criteria;
    criteria.days = Settings::kSearchDays.max;
    criteria.stepSeconds = Settings::kSearchStepSeconds.min;
    std::optional<WindowFinder> finder;
    finder.emplace(bench.doc.Engine(), criteria, bench.doc.Engine().StartTime());
    for (auto _ : state) {
        if (finder->Done()) {
            state.PauseTiming();
            finder.emplace(bench.doc.Engine(), criteria, bench.doc.Engine().StartTime());
            state.ResumeTiming();
        }
        finder->Advance(kSkyChunk);
    }
}
BENCHMARK(BM_FindWindowsChunk)->Unit(benchmark::kMicrosecond);

} // namespace
