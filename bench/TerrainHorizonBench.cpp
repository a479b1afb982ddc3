/*
 * Times the terrain horizon computed from an elevation tile, and a week's window search under that
 * horizon. ReadTile loads the tile once per benchmark, Densified resamples it to three times the
 * posts, and Mosaic joins it into the area that the reach's radius needs around the site.
 * BM_TerrainHorizon times ComputeTerrainHorizon on the coarse or the densified mosaic.
 * BM_WindowsUnderTheHorizon builds the horizon once, outside the timing, and gives it to the
 * engine either as a skyline or as one curtain polygon, so the two arguments compare the engine's
 * two ways of testing obstruction.
 */
#include "terrain/ElevationTileFile.h"
#include "terrain/TerrainHorizon.h"

#include "base/AngleUnits.h"
#include "engine/DopResult.h"
#include "engine/HorizonMask.h"
#include "planning/WindowFinder.h"

#include "BenchAlmanac.h"
#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{

// Pinkham Notch, under Mount Washington, on a 3-arc-second tile.
const std::string kTile = BenchData("dem/N44W072.hgt.zip");
constexpr double kLatitude = 44.2573 * kRadiansPerDegree;
constexpr double kLongitude = -71.2530 * kRadiansPerDegree;
constexpr TerrainReach kReach{2, 50000};
// The factor Densified applies: each interval between coarse posts becomes three fine intervals.
constexpr int kOneArcSecondPerPost = 3;

HeightGrid ReadTile()
{
    std::string error;
    // On failure the benchmarks are stopped with the reader's error text.
    std::optional<HeightGrid> tile = ReadElevationTile(kTile, error);
    if (!tile)
        StopBenchmarks(error);
    return *tile;
}

// The tile's heights at three times the posts, interpolated: a 1-arc-second tile of the same ground.
HeightGrid Densified(const HeightGrid& coarse)
{
    HeightGrid fine = coarse;
    // Keeping the first and last posts, a tile of 1201 rows gives (1201 - 1) * 3 + 1 = 3601 fine
    // rows over the same ground.
    fine.rows = (coarse.rows - 1) * kOneArcSecondPerPost + 1;
    fine.cols = (coarse.cols - 1) * kOneArcSecondPerPost + 1;
    // The steps shrink by the same factor, so the fine grid covers exactly the coarse grid's
    // extent.
    fine.latStepDeg /= kOneArcSecondPerPost;
    fine.lonStepDeg /= kOneArcSecondPerPost;
    fine.heights.resize(static_cast<std::size_t>(fine.rows) * static_cast<std::size_t>(fine.cols));
    for (int row = 0; row < fine.rows; ++row) {
        for (int col = 0; col < fine.cols; ++col) {
            // Fine row 4 reads coarse row 4 / 3 = 1.333, a height between coarse rows 1 and 2.
            const double height = coarse.HeightAt(static_cast<double>(row) / kOneArcSecondPerPost,
                                                  static_cast<double>(col) / kOneArcSecondPerPost);
            // Row-major storage, rounded back to the 16-bit integer heights of the source grid.
            fine.heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(fine.cols) +
                         static_cast<std::size_t>(col)] = static_cast<std::int16_t>(std::lround(height));
        }
    }
    return fine;
}

ElevationMosaic Mosaic(const HeightGrid& tile)
{
    return *JoinTiles({&tile, 1}, HorizonArea(kLatitude, kLongitude, kReach.radiusM));
}

// The horizon at 0.1 degree near the antenna and 0.5 degree beyond, out to 50 km.
void BM_TerrainHorizon(benchmark::State& state)
{
    const HeightGrid coarse = ReadTile();
    // Argument 1 selects the densified grid; any other value, here 3, keeps the tile as read.
    const ElevationMosaic mosaic = Mosaic(state.range(0) == 1 ? Densified(coarse) : coarse);
    for (auto _ : state) {
        const HorizonResult result = ComputeTerrainHorizon(mosaic, kLatitude, kLongitude, kReach);
        benchmark::DoNotOptimize(result.horizon.elevationDeg.data());
    }
    // Reports the heights' memory, showing what the finer grid costs beside its time.
    state.counters["mosaic_MB"] =
        static_cast<double>(mosaic.grid.heights.size() * sizeof(std::int16_t)) / 1e6;
}
BENCHMARK(BM_TerrainHorizon)->Arg(3)->Arg(1)->ArgName("arcsec")->Unit(benchmark::kMillisecond);

// A week's window search at the notch: under the terrain's skyline (0), or under a curtain of the
// same horizon as one polygon of as many points (1).
void BM_WindowsUnderTheHorizon(benchmark::State& state)
{
    SilentUi ui;
    PredictionEngine engine(ui);
    LoadBenchSem(engine, "almanacs/sem-week0238-2023-10-29.txt");
    engine.SetDopType(kDopPdop);
    engine.SetPosition(kLatitude, kLongitude, 620);
    // The horizon comes from the coarse tile and is built before the timed loop, so only the
    // window search is measured.
    const HorizonResult result = ComputeTerrainHorizon(Mosaic(ReadTile()), kLatitude, kLongitude, kReach);
    TerrainSkyline skyline = SkylineOf(result.horizon, {});
    PredictionSite site = engine.Site();
    site.skyline = skyline;
    // The horizon's points serve both as the curtain's polygon and as the reported point count.
    const std::vector<HorizonPoint> points = SiteHorizon(site, false);
    // Argument 0 gives the engine the skyline; 1 gives it a curtain with one obstruction and a
    // zero low elevation, and switches the curtain on.
    if (state.range(0) == 0) {
        engine.SetSkyline(skyline);
    } else {
        CObstructionArray curtain;
        curtain.elevLowTenths = 0;
        curtain.obstructions = {HorizonObstruction(points)};
        engine.SetCurtain(curtain);
        engine.SetUseCurtain(1);
    }
    const WindowCriteria criteria{7, 6, 3.0, 45, 60};
    std::size_t windows = 0;
    for (auto _ : state) {
        // A new finder each iteration, so every run scans the whole week from its start.
        WindowFinder finder(engine, criteria, DateTimeToGpsTime(2023, 10, 29, 0, 0, 0));
        // Advance returns true once the scan is finished; the empty loop drives it to the end.
        while (!finder.Advance(1 << 20)) {
        }
        windows = finder.Windows().size();
        benchmark::DoNotOptimize(windows);
    }
    state.counters["windows"] = static_cast<double>(windows);
    state.counters["horizon_points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_WindowsUnderTheHorizon)->Arg(0)->Arg(1)->ArgName("curtain")->Unit(benchmark::kMillisecond);

} // namespace
