// The block evaluation of one Keplerian record, orbit and line of sight, in ns per instant: the GPS
// almanac, a broadcast record with its corrections, the same with QZSS's eccentricity (two Newton
// steps) and as a BeiDou geostationary record (the frame's extra rotation); each instant with a
// record of its own; and one instant at a time with the standard library's mathematics for
// comparison.
#include "engine/KeplerOrbit.h"

#include "BenchConstellation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{

constexpr double kStepS = 60;

// G01 of 2023-01-01 02:00 (LNAV).
KeplerRecord BroadcastRecord()
{
    KeplerRecord r;
    r.sat = {GnssSystem::Gps, 1};
    r.message = NavMessage::Lnav;
    r.reference = 2243 * 604800.0 + 7200;
    r.referenceOfWeek = 7200;
    r.semiMajorAxis = 5.153656961440e+03 * 5.153656961440e+03;
    r.eccentricity = 1.215997152030e-02;
    r.inclination = 9.890556032560e-01;
    r.rightAscension = -1.383849083330e+00;
    r.argPerigee = 9.378590295700e-01;
    r.meanAnomaly = 8.761705785810e-01;
    r.meanMotionDelta = 3.901948246090e-09;
    r.inclinationRate = -2.157232714540e-10;
    r.rightAscensionRate = -7.976046520070e-09;
    r.cuc = -3.147870302200e-06;
    r.cus = 8.136034011840e-06;
    r.crc = 2.390312500000e+02;
    r.crs = -6.228125000000e+01;
    r.cic = -1.098960638050e-07;
    r.cis = 1.061707735060e-07;
    return r;
}

KeplerRecord WithQzssEccentricity(KeplerRecord r)
{
    r.eccentricity = 0.075;
    return r;
}

KeplerRecord AsBeiDouGeo(KeplerRecord r)
{
    r.sat = {GnssSystem::BeiDou, 1};
    return r;
}

std::array<GpsTime, kObservationBlockSize> Instants(GpsTime first)
{
    std::array<GpsTime, kObservationBlockSize> times;
    for (int i = 0; i < kObservationBlockSize; ++i)
        times[i] = first + i * kStepS;
    return times;
}

void CountInstants(benchmark::State& state)
{
    state.counters["per_instant"] = benchmark::Counter(
        kObservationBlockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ObserveBlocks(benchmark::State& state, const KeplerTerms& terms, GpsTime first)
{
    const PredictionSite site;
    const std::array<GpsTime, kObservationBlockSize> times = Instants(first);
    ObservationBlock block;
    for (auto _ : state) {
        ObserveKeplerBlock(terms, site, times.data(), kObservationBlockSize, block);
        benchmark::DoNotOptimize(block.elevation.data());
        benchmark::ClobberMemory();
    }
    CountInstants(state);
}

void BM_GpsAlmanac(benchmark::State& state)
{
    ObserveBlocks(state, MakeKeplerTerms(BenchConstellation().slots[5]), kBenchStart);
}
BENCHMARK(BM_GpsAlmanac)->Name("Block/GpsAlmanac");

void BM_Broadcast(benchmark::State& state)
{
    const KeplerRecord r = BroadcastRecord();
    ObserveBlocks(state, MakeKeplerTerms(r), r.reference);
}
BENCHMARK(BM_Broadcast)->Name("Block/Broadcast");

void BM_BroadcastQzssEccentricity(benchmark::State& state)
{
    const KeplerRecord r = WithQzssEccentricity(BroadcastRecord());
    ObserveBlocks(state, MakeKeplerTerms(r), r.reference);
}
BENCHMARK(BM_BroadcastQzssEccentricity)->Name("Block/BroadcastQzssEccentricity");

void BM_BroadcastBeiDouGeo(benchmark::State& state)
{
    const KeplerRecord r = AsBeiDouGeo(BroadcastRecord());
    ObserveBlocks(state, MakeKeplerTerms(r), r.reference);
}
BENCHMARK(BM_BroadcastBeiDouGeo)->Name("Block/BroadcastBeiDouGeo");

// Each instant with its own record, as a series over several broadcasts takes them: a new record
// every range(0) instants, so that a vector of instants holds one or two records, or many.
void BM_OwnRecords(benchmark::State& state)
{
    const auto instantsPerRecord = static_cast<int>(state.range(0));
    const KeplerRecord r = BroadcastRecord();
    std::vector<KeplerTerms> records;
    std::array<int, kObservationBlockSize> recordOf{};
    for (int i = 0; i < kObservationBlockSize; ++i) {
        if (i % instantsPerRecord == 0) {
            KeplerRecord next = r;
            next.reference += i * kStepS;
            next.meanAnomaly += 1e-3 * i;
            records.push_back(MakeKeplerTerms(next));
        }
        recordOf[i] = static_cast<int>(records.size()) - 1;
    }
    const PredictionSite site;
    const std::array<GpsTime, kObservationBlockSize> times = Instants(r.reference);
    ObservationBlock block;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ObserveKeplerBlock(records.data(), recordOf.data(), site, times.data(),
                                                    kObservationBlockSize, block));
        benchmark::ClobberMemory();
    }
    CountInstants(state);
}
BENCHMARK(BM_OwnRecords)->Name("Block/OwnRecords")->Arg(64)->Arg(8)->Arg(1);

void BM_BroadcastOneAtATime(benchmark::State& state)
{
    const KeplerRecord r = BroadcastRecord();
    const KeplerTerms terms = MakeKeplerTerms(r);
    const PredictionSite site;
    const std::array<GpsTime, kObservationBlockSize> times = Instants(r.reference);
    for (auto _ : state) {
        for (GpsTime t : times) {
            const SatelliteState s = KeplerPosition(terms, t);
            benchmark::DoNotOptimize(site.LineOfSight(s.x, s.y, s.z));
        }
    }
    CountInstants(state);
}
BENCHMARK(BM_BroadcastOneAtATime)->Name("Scalar/Broadcast");

} // namespace
