#include "almanac/RinexNavFile.h"

#include "BenchData.h"
#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassOrbit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

// The epoch's 121 samples over a day and the current instant, as a prediction asks them.
constexpr int kDaySamples = 121;
constexpr double kSampleSpacing = 720;   // s
constexpr double kCurrentOffset = 36450; // s into the day
constexpr double kHalfValidity = 900;    // s: a record serves a quarter of an hour either side of tb
constexpr int kWindowInstants = 30;
constexpr int kSlot = 1;

// R01's records of the 2022-01-13 file, in time order.
const std::vector<GlonassEphemeris>& SlotRecords()
{
    static const std::vector<GlonassEphemeris> records = [] {
        const RinexNavResult read = ReadRinexNavFile(BenchData("gnss/brdc0130.22g"));
        std::vector<GlonassEphemeris> slot;
        for (const GlonassEphemeris& e : read.data.glonassEphemerides) {
            if (e.slot == kSlot && e.healthy)
                slot.push_back(e);
        }
        std::sort(slot.begin(), slot.end(), [](const GlonassEphemeris& a, const GlonassEphemeris& b) {
            return a.reference < b.reference;
        });
        return slot;
    }();
    return records;
}

void RequireRecords()
{
    if (SlotRecords().empty())
        StopBenchmarks("no records of R01 in brdc0130.22g");
}

// The day's instants, from the first record's hour on, sorted.
std::vector<double> DayInstants(double dayStart)
{
    std::vector<double> times;
    times.reserve(kDaySamples + 1);
    for (int k = 0; k < kDaySamples; ++k)
        times.push_back(dayStart + k * kSampleSpacing);
    times.push_back(dayStart + kCurrentOffset);
    std::sort(times.begin(), times.end());
    return times;
}

std::size_t NearestRecord(const std::vector<GlonassEphemeris>& records, double t)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (std::fabs(records[i].reference - t) < std::fabs(records[best].reference - t))
            best = i;
    }
    return best;
}

// A run of sorted instants that share their nearest record.
struct RecordRun {
    std::size_t record = 0;
    std::size_t first = 0;
    int count = 0;
};

std::vector<RecordRun> RunsByNearestRecord(const std::vector<GlonassEphemeris>& records,
                                           const std::vector<double>& times)
{
    std::vector<RecordRun> runs;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const std::size_t record = NearestRecord(records, times[i]);
        if (runs.empty() || runs.back().record != record)
            runs.push_back({record, i, 0});
        ++runs.back().count;
    }
    return runs;
}

// The day's 122 instants of one satellite, each from its nearest record: the instants sharing a record
// go through one series.
void BM_GlonassDayFromNearestRecords(benchmark::State& state)
{
    RequireRecords();
    const std::vector<GlonassEphemeris>& records = SlotRecords();
    const std::vector<double> times = DayInstants(std::floor(records.front().reference / 3600) * 3600);
    const std::vector<RecordRun> runs = RunsByNearestRecord(records, times);
    std::vector<std::optional<SatelliteState>> out(times.size());
    for (auto _ : state) {
        for (const RecordRun& run : runs)
            GlonassEphemerisSeries(records[run.record], &times[run.first], run.count, &out[run.first]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
}
BENCHMARK(BM_GlonassDayFromNearestRecords);

std::vector<double> WindowInstants(double tb)
{
    std::vector<double> times;
    times.reserve(kWindowInstants);
    for (int k = 0; k < kWindowInstants; ++k)
        times.push_back(tb - kHalfValidity + (k + 0.5) * (2 * kHalfValidity / kWindowInstants));
    return times;
}

// One record at 30 instants within its quarter hour either side, as one series.
void BM_GlonassRecordWindowSeries(benchmark::State& state)
{
    RequireRecords();
    const GlonassEphemeris& record = SlotRecords()[SlotRecords().size() / 2];
    const std::vector<double> times = WindowInstants(record.reference);
    std::vector<std::optional<SatelliteState>> out(times.size());
    for (auto _ : state) {
        GlonassEphemerisSeries(record, times.data(), kWindowInstants, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kWindowInstants);
}
BENCHMARK(BM_GlonassRecordWindowSeries);

// The same 30 instants, each integrated from tb on its own.
void BM_GlonassRecordWindowSingle(benchmark::State& state)
{
    RequireRecords();
    const GlonassEphemeris& record = SlotRecords()[SlotRecords().size() / 2];
    const std::vector<double> times = WindowInstants(record.reference);
    for (auto _ : state) {
        for (double t : times)
            benchmark::DoNotOptimize(GlonassEphemerisState(record, t));
    }
    state.SetItemsProcessed(state.iterations() * kWindowInstants);
}
BENCHMARK(BM_GlonassRecordWindowSingle);

// The last record carried over the next day: its almanac elements fitted once, then 122 instants.
void BM_GlonassExtendedDay(benchmark::State& state)
{
    RequireRecords();
    const GlonassEphemeris& record = SlotRecords().back();
    const std::vector<double> times = DayInstants(record.reference);
    for (auto _ : state) {
        const std::optional<GlonassAlmanac> almanac = GlonassEphemerisAlmanac(record);
        for (double t : times)
            benchmark::DoNotOptimize(GlonassAlmanacState(*almanac, t));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(times.size()));
}
BENCHMARK(BM_GlonassExtendedDay);

} // namespace
