// The Days view's minutes over a week and over the longest span, and one slice of the Find Windows
// dialog's scan: the longest the dialog keeps Cancel waiting is one such slice past its time budget.

#include "document/CZeltDoc.h"
#include "document/MemoryProfile.h"
#include "document/SampleAlmanac.h"
#include "planning/CWindowFinder.h"
#include "views/DaysView.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{

// The shipped almanac from the morning after it: nothing read from or written to disk.
struct BenchDocument {
    BenchDocument() : doc(DocumentServices{profile, ui, locale, clock, {}, false, false, false})
    {
        doc.OnNewDocument();
        doc.CommitAlmanacSet(ImportSampleAlmanac(doc.weekRollover).set);
        doc.OnTimeZoneConfirmed(0);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 4, 8, 0, 0), 12 * 3600);
    }

    MemoryProfile profile;
    SilentUi ui;
    EnglishLocaleTexts locale;
    const FixedClock clock{LocalDateTime{2024, 6, 4, 10, 0, 0}};
    CZeltDoc doc;
};

void BM_DaysSky(benchmark::State& state)
{
    BenchDocument bench;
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
    BenchDocument bench;
    WindowCriteria criteria;
    criteria.days = kMaxScanDays;
    criteria.stepSeconds = kMinScanStepS;
    std::optional<CWindowFinder> finder;
    finder.emplace(bench.doc.Engine(), criteria, bench.doc.Engine().startTime);
    for (auto _ : state) {
        if (finder->Done()) {
            state.PauseTiming();
            finder.emplace(bench.doc.Engine(), criteria, bench.doc.Engine().startTime);
            state.ResumeTiming();
        }
        finder->Advance(kSkyChunk);
    }
}
BENCHMARK(BM_FindWindowsChunk)->Unit(benchmark::kMicrosecond);

} // namespace
