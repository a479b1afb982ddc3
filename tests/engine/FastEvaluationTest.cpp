#include "base/AngleUnits.h"
#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"
#include "engine/PredictionEngine.h"

#include "ConstellationEngineTest.h"
#include "FakeUi.h"
#include "SimdTargets.h"
#include "TestConstellation.h"
#include "almanac/AlmanacImport.h"
#include "almanac/LeapSeconds.h"
#include "almanac/SilentImportProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// What the evaluation of many instants may differ by from the plain one.
constexpr double kAngleTolerance = 1e-8 * std::numbers::pi / 180; // 1e-8 degrees
constexpr double kRangeToleranceM = 1e-4;
constexpr double kRangeRateTolerance = 1e-6; // m/s
constexpr double kSightTolerance = 1e-10;    // unit vector components
constexpr double kDopTolerance = 1e-9;
// A tenth may differ only where the exact angle lies within 1e-8 degrees of a tenth's boundary.
constexpr double kBoundaryTenths = 1e-7;

struct AlmanacFile {
    const char* name;
    std::uint16_t weekAdd; // weeks added to the file's 10-bit week
};

std::ostream& operator<<(std::ostream& os, const AlmanacFile& file)
{
    return os << file.name;
}

GpsAlmanacSet ReadSem(const AlmanacFile& file)
{
    SilentImportProgress progress;
    const ImportResult result = ImportAlmanacFile(std::string(ZELT_TEST_DATA) + "/almanacs/" + file.name,
                                                  ImportType::Sem, {1024, file.weekAdd}, progress);
    EXPECT_GT(result.count, 0) << file.name;
    return result.set;
}

GpsTime ReferenceTime(const GpsAlmanacSet& set)
{
    for (const GpsAlmanac& a : set.slots) {
        if (a.valid != 0)
            return a.week * 604800.0 + a.toa;
    }
    return 0;
}

double AngleDifference(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, std::fabs(d - 2 * std::numbers::pi));
}

// Tenths of the fast path agree with those of the plain angle, or that angle is on a boundary.
void ExpectSameTenths(std::int32_t tenths, double plainRad, const std::string& where)
{
    const double exact = plainRad * kTenthsPerRadian;
    if (tenths == static_cast<std::int32_t>(std::trunc(exact)))
        return;
    EXPECT_LT(std::fabs(exact - std::round(exact)), kBoundaryTenths) << where << " tenths " << tenths;
}

// The engine's times are UTC; its orbits run on GPS time.
ObservationBlock Plain(const PredictionEngine& engine, int sv, GpsTime utc)
{
    ObservationBlock block;
    const GpsAlmanac& a = engine.Almanacs().slots[sv];
    ObserveState(KeplerPosition(MakeKeplerTerms(a), UtcToGps(utc)), engine.Site(), block, 0);
    return block;
}

template <class Sample>
void ExpectNearPlain(const Sample& fast, const ObservationBlock& plain, const std::string& where)
{
    EXPECT_LT(AngleDifference(fast.azimuthRad, plain.azimuth[0]), kAngleTolerance) << where;
    EXPECT_NEAR(fast.elevationRad, plain.elevation[0], kAngleTolerance) << where;
    EXPECT_NEAR(fast.rangeM, plain.range[0], kRangeToleranceM) << where;
    EXPECT_NEAR(fast.rangeRate, plain.rangeRate[0], kRangeRateTolerance) << where;
    EXPECT_NEAR(fast.north, plain.north[0], kSightTolerance) << where;
    EXPECT_NEAR(fast.east, plain.east[0], kSightTolerance) << where;
    EXPECT_NEAR(fast.up, plain.up[0], kSightTolerance) << where;
    ExpectSameTenths(fast.azTenths, plain.azimuth[0], where + " az");
    ExpectSameTenths(fast.elTenths, plain.elevation[0], where + " el");
}

// The DOP the plain path gives: the plain angles of the satellites above the mask, their line of
// sight rebuilt from cosines and sines.
std::optional<double> PlainDop(const PredictionEngine& engine, int k)
{
    FakeUi ui;
    DopAccumulator dop(ui);
    EXPECT_TRUE(dop.Create());
    dop.Begin(engine.DopMode3D() != 0);
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        const ObservationBlock p = Plain(engine, sv, engine.SampleTime(k));
        if (static_cast<std::int32_t>(std::trunc(p.elevation[0] * kTenthsPerRadian)) < engine.ElevMinTenths())
            continue;
        const double horizontal = std::cos(p.elevation[0]);
        dop.Add(horizontal * std::cos(p.azimuth[0]), horizontal * std::sin(p.azimuth[0]),
                std::sin(p.elevation[0]), CatalogueSystem(sv));
    }
    if (!dop.CanSolve())
        return std::nullopt;
    dop.End();
    return SelectDop(dop.Result(), engine.DopType());
}

struct Site {
    const char* name;
    double latitudeDeg;
    double longitudeDeg;
    double altitudeM;
};

struct FillCase {
    AlmanacFile file;
    double durationS;
    Site site;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c)
{
    return os << c.file << " " << c.durationS << " s at " << c.site.name;
}

class FastFillTest : public ::testing::TestWithParam<std::tuple<FillCase, std::int64_t>>
{
  protected:
    void SetUp() override { target_.emplace(std::get<1>(GetParam())); }
    void TearDown() override { target_.reset(); }

  private:
    std::optional<ScopedSimdTarget> target_;
};

// Every slot of every satellite, over epochs of 12 h, 24 h and 30 days around the almanac's
// reference time, against the plain evaluation of the same instant; and the DOP of every sample
// against the DOP the plain angles give, wherever the usable set is the same.
TEST_P(FastFillTest, SamplesAndDopFollowThePlainEvaluation)
{
    const FillCase& c = std::get<0>(GetParam());
    FakeUi ui;
    PredictionEngine engine(ui);
    ASSERT_TRUE(engine.LoadAlmanacSet(ReadSem(c.file)));
    engine.SetPosition(c.site.latitudeDeg * kRadiansPerDegree, c.site.longitudeDeg * kRadiansPerDegree,
                       c.site.altitudeM);
    const GpsTime start = ReferenceTime(engine.Almanacs()) - c.durationS / 2;
    engine.SetEpoch(start, c.durationS, start + 1234.5);

    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        for (int k = 0; k < kSampleSlotCount; ++k)
            ExpectNearPlain(engine.Sample(sv, k), Plain(engine, sv, engine.SampleTime(k)),
                            "PRN " + std::to_string(sv + 1) + " k " + std::to_string(k));
    }
    int compared = 0;
    for (int mode3D : {1, 0}) {
        engine.SetDopMode3D(mode3D);
        for (int k = 0; k < kEpochSampleCount; ++k) {
            const std::optional<double> plain = PlainDop(engine, k);
            const std::optional<double> fast = engine.DopAt(k);
            ASSERT_EQ(fast.has_value(), plain.has_value()) << "k " << k;
            if (fast) {
                EXPECT_NEAR(*fast, *plain, kDopTolerance) << "mode " << mode3D << " k " << k;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, kEpochSampleCount);
}

constexpr AlmanacFile kFiles[] = {{"sem-week0799-2014-12-15.al3", 1024},
                                  {"sem-week0843-2015-10-18.txt", 1024},
                                  {"sem-week0238-2023-10-29.txt", 2048},
                                  {"sem-week0269-2024-06-03.txt", 2048}};
constexpr Site kDefaultSite = {"Point", 47.268405889, -1.490905, 93.832};
constexpr Site kSouthEast = {"Hobart", -42.88, 147.33, 20};
constexpr Site kArctic = {"Ny-Alesund", 78.92, 11.93, 40};

INSTANTIATE_TEST_SUITE_P(RealAlmanacs, FastFillTest,
                         ::testing::Combine(::testing::Values(FillCase{kFiles[0], 43200, kDefaultSite},
                                                              FillCase{kFiles[1], 86400, kSouthEast},
                                                              FillCase{kFiles[2], 30 * 86400.0, kDefaultSite},
                                                              FillCase{kFiles[3], 43200, kArctic},
                                                              FillCase{kFiles[2], 86400, kArctic},
                                                              FillCase{kFiles[3], 30 * 86400.0, kSouthEast}),
                                            ::testing::ValuesIn(SimdTargets())),
                         [](const ::testing::TestParamInfo<FastFillTest::ParamType>& info) {
                             return std::to_string(info.index) + "_" +
                                    SimdTargetName(std::get<1>(info.param));
                         });

// The constellation's engine on each SIMD target.
class FastEvaluationTest : public ConstellationEngineTest, public ::testing::WithParamInterface<std::int64_t>
{
  protected:
    void SetUp() override
    {
        target_.emplace(GetParam());
        ConstellationEngineTest::SetUp();
    }
    void TearDown() override { target_.reset(); }

  private:
    std::optional<ScopedSimdTarget> target_;
};

INSTANTIATE_TEST_SUITE_P(Targets, FastEvaluationTest, ::testing::ValuesIn(SimdTargets()), SimdTestName);

// The closed series of Kepler's equation for eccentricities from circular to far beyond GPS orbits,
// across the bound above which the eccentric anomaly takes a sine and cosine of its own.
TEST_P(FastEvaluationTest, EccentricitiesFollowThePlainEvaluation)
{
    for (double e : {0.0, 0.02, 0.0999, 0.1, 0.1001, 0.3, 0.6}) {
        GpsAlmanacSet set = TestConstellation::Set();
        for (GpsAlmanac& a : set.slots)
            a.eccentricity = e;
        ASSERT_TRUE(engine.LoadAlmanacSet(set));
        for (int sv : {0, 5, 13, 22}) {
            for (int k = 0; k < kEpochSampleCount; k += 3)
                ExpectNearPlain(engine.Sample(sv, k), Plain(engine, sv, engine.SampleTime(k)),
                                "e " + std::to_string(e) + " sv " + std::to_string(sv) + " k " +
                                    std::to_string(k));
        }
    }
}

// A search over a day at one-minute steps sees what the plain evaluation sees, and its first
// instant is bit for bit what ComputeSatellite leaves in the observation.
TEST_P(FastEvaluationTest, SeriesFollowsThePlainEvaluation)
{
    constexpr int kMinutes = 1440;
    std::vector<SatelliteSample> series(kMinutes);
    const GpsTime first = engine.StartTime() - 1800.25;
    for (int sv : {2, 11, 23}) {
        ASSERT_EQ(engine.EvaluateSeries(sv, first, 60, kMinutes, series), kMinutes);
        for (int i = 0; i < kMinutes; ++i)
            ExpectNearPlain(series[i], Plain(engine, sv, first + i * 60.0),
                            "sv " + std::to_string(sv) + " minute " + std::to_string(i));
        engine.ComputeSatellite(sv, first);
        EXPECT_EQ(series[0].rangeM, engine.Observation().range);
        EXPECT_EQ(series[0].azimuthRad, engine.Observation().azimuth);
        EXPECT_EQ(series[0].elevationRad, engine.Observation().elevation);
        EXPECT_EQ(series[0].up, engine.Observation().up);
    }
}

TEST_P(FastEvaluationTest, SeriesWritesOnlyWhatItMay)
{
    struct Row {
        int sv;
        int count;
        int expected;
    };
    // 24..31 have no almanac; the span holds 10 samples.
    for (const Row& row : {Row{4, 7, 7}, Row{4, 25, 10}, Row{4, 0, 0}, Row{4, -3, 0}, Row{24, 5, 0},
                           Row{-1, 5, 0}, Row{32, 5, 0}}) {
        std::vector<SatelliteSample> out(12);
        out[10].rangeM = out[11].rangeM = -1; // beyond the span
        const int written = engine.EvaluateSeries(row.sv, engine.StartTime(), 30, row.count,
                                                  std::span<SatelliteSample>(out).first(10));
        EXPECT_EQ(written, row.expected) << "sv " << row.sv << " count " << row.count;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(out[i].rangeM > 2e7, i < written) << "sv " << row.sv << " row " << i;
        EXPECT_EQ(out[11].rangeM, -1);
    }
}

// The epoch samples of a satellite are worked out together on the first read: a sample read later
// must still belong to the site and the epoch of its reading, and to the almanac loaded since.
TEST_P(FastEvaluationTest, SamplesReadLaterFollowTheirInputs)
{
    const auto expectAtItsTime = [this](int sv, int k, const std::string& where) {
        const SampleSlot slot = engine.Sample(sv, k);
        engine.ComputeSatellite(sv, engine.SampleTime(k));
        EXPECT_EQ(slot.rangeM, engine.Observation().range) << where;
        EXPECT_EQ(slot.azimuthRad, engine.Observation().azimuth) << where;
    };
    engine.Sample(6, 10);

    engine.SetEpoch(engine.StartTime() + 3600, engine.Duration(), engine.CurrentTime());
    expectAtItsTime(6, 20, "new start");
    expectAtItsTime(6, 10, "read before the new start");

    engine.SetPosition(0.1, 0.2, 300);
    expectAtItsTime(6, 30, "new site");

    engine.SetEpoch(engine.StartTime(), 3600, engine.CurrentTime());
    expectAtItsTime(6, 40, "new step");

    engine.InvalidateAllSamples();
    expectAtItsTime(6, 10, "cleared");

    GpsAlmanacSet set = TestConstellation::Set();
    set.slots[6].meanAnomaly += 1;
    ASSERT_TRUE(engine.LoadAlmanacSet(set));
    expectAtItsTime(6, 50, "new almanac");
}

} // namespace
