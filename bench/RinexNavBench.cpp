// Imports the merged RINEX 3.05 navigation file of 2023-01-01 (about 9 MB of text) from its .gz,
// and the same text from memory, and reports the inflated bytes read per second; and what the
// checks of its records cost beside that: every field's bounds (within the import, timed here on
// their own), the stale records and the GLONASS slots' continuity.
#include "almanac/GzipStream.h"
#include "almanac/OrbitBounds.h"
#include "almanac/RinexNavFile.h"
#include "almanac/StaleRecords.h"
#include "engine/GlonassContinuity.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The same merged file is read from its .gz and, after inflating it once, from memory.
const std::string kMergedFile = BenchData("gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");

// Inflates the file in 64 KiB pieces until Read returns 0, and stops the run if it cannot be
// opened or gives no bytes.
std::vector<std::uint8_t> InflatedText()
{
    GzipStream stream;
    std::string error;
    std::vector<std::uint8_t> text;
    if (!stream.OpenFile(kMergedFile, error))
        StopBenchmarks(error);
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<char> piece(kPiece);
    std::size_t got = 0;
    while ((got = stream.Read(piece.data(), piece.size())) > 0)
        text.insert(text.end(), piece.begin(), piece.begin() + static_cast<long>(got));
    if (text.empty())
        StopBenchmarks(kMergedFile + " holds no text");
    return text;
}

// The counters come from the last iteration's result. Both import benchmarks report the inflated
// size, so their rates compare directly; an error text or zero records stops the run.
void ReportRecords(benchmark::State& state, const RinexNavResult& result, std::size_t bytes)
{
    state.counters["records"] = static_cast<double>(result.recordsRead);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    if (!result.errorText.empty() || result.recordsRead == 0)
        StopBenchmarks(kMergedFile + " did not import: " + result.errorText);
}

void BM_ImportMergedGzipFile(benchmark::State& state)
{
    // Inflated once before the loop, only for its size; the timed loop reads the .gz itself.
    const std::size_t bytes = InflatedText().size();
    RinexNavResult result;
    for (auto _ : state) {
        result = ReadRinexNavFile(kMergedFile);
        benchmark::DoNotOptimize(result.data.kepler.data());
    }
    ReportRecords(state, result, bytes);
}
BENCHMARK(BM_ImportMergedGzipFile)->Unit(benchmark::kMillisecond);

void BM_ImportMergedTextFromMemory(benchmark::State& state)
{
    const std::vector<std::uint8_t> text = InflatedText();
    RinexNavResult result;
    for (auto _ : state) {
        result = ReadRinexNavBytes(text.data(), text.size());
        benchmark::DoNotOptimize(result.data.kepler.data());
    }
    ReportRecords(state, result, text.size());
}
BENCHMARK(BM_ImportMergedTextFromMemory)->Unit(benchmark::kMillisecond);

// Read once outside the timing, so the two benchmarks below time only their own checks.
OrbitData MergedRecords()
{
    RinexNavResult result = ReadRinexNavFile(kMergedFile);
    if (result.recordsRead == 0)
        StopBenchmarks(kMergedFile + " did not import: " + result.errorText);
    return std::move(result.data);
}

void BM_BoundsOfEveryRecord(benchmark::State& state)
{
    const OrbitData data = MergedRecords();
    for (auto _ : state) {
        // The count of plausible records is kept alive so that the checks cannot be dropped as
        // unused.
        long plausible = 0;
        for (const KeplerRecord& k : data.kepler)
            plausible += IsPlausible(k) ? 1 : 0;
        for (const GlonassEphemeris& e : data.glonassEphemerides)
            plausible += IsPlausible(e) ? 1 : 0;
        benchmark::DoNotOptimize(plausible);
    }
}
BENCHMARK(BM_BoundsOfEveryRecord)->Unit(benchmark::kMillisecond);

void BM_StaleAndDiscontinuousRecords(benchmark::State& state)
{
    const OrbitData data = MergedRecords();
    for (auto _ : state) {
        // Each iteration works on a fresh copy made with the timer paused, so every pass gets the
        // full set of records and the copy is not counted.
        state.PauseTiming();
        OrbitData copy = data;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DropStaleRecords(copy));
        benchmark::DoNotOptimize(DropDiscontinuousGlonass(copy.glonassEphemerides));
    }
}
BENCHMARK(BM_StaleAndDiscontinuousRecords)->Unit(benchmark::kMillisecond);

} // namespace
