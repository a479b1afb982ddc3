// Writes the samples of a 24 h epoch as CSV, the satellites' samples already computed: the cost of
// the text alone.
#include "base/AngleUnits.h"
#include "document/SampleCsv.h"

#include "BenchAlmanac.h"
#include "BenchServices.h"
#include "engine/PredictionEngine.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{

constexpr double kDaySeconds = 86400;

void BM_WriteSampleCsv24h(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    // 31 satellites (no PRN 1), week 2286.
    LoadBenchSem(engine, "almanacs/sem-week0238-2023-10-29.txt");
    engine.SetPosition(47.5 * kRadiansPerDegree, 8.5 * kRadiansPerDegree, 500);
    const GpsTime start = DateTimeToGpsTime(2023, 10, 30, 0, 0, 0);
    engine.SetEpoch(start, kDaySeconds, start);
    engine.SetTimeZone(TimeZoneRule::Fixed(3600));
    std::ostringstream warm;
    WriteSampleCsv(engine, warm); // computes every sample once
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        WriteSampleCsv(engine, out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteSampleCsv24h)->Unit(benchmark::kMicrosecond);

} // namespace
