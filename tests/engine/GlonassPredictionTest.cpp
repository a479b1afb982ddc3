// The GLONASS satellites of the 2023-01-01 merged navigation file through the prediction engine: near
// the records each instant follows its record's integration, beyond them the mean elements of the
// nearest record, and no instant's result depends on the instants evaluated with it or before it.
#include "engine/PredictionEngine.h"

#include "FakeUi.h"
#include "SimdTargets.h"
#include "almanac/LeapSeconds.h"
#include "almanac/RinexNavFile.h"
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassOrbit.h"
#include "engine/SatelliteOrbit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

const std::string kNavigationFile =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
// A record serves the half hour either side of its tb.
constexpr double kReach = 1800; // s

class GlonassPredictionTest : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        const RinexNavResult read = ReadRinexNavFile(kNavigationFile);
        ASSERT_TRUE(read.errorText.empty()) << read.errorText;
        data_ = read.data;
    }

    void SetUp() override
    {
        ASSERT_TRUE(engine.LoadOrbits(GpsAlmanacSet{}, data_));
        SystemSelection glonass{};
        glonass[static_cast<std::size_t>(GnssSystem::Glonass)] = true;
        ASSERT_TRUE(engine.SetSystems(glonass));
        ASSERT_GE(engine.Available().Count(), 20);
    }

    // The satellite's healthy records in time order.
    static std::vector<GlonassEphemeris> Records(int sv)
    {
        std::vector<GlonassEphemeris> records;
        for (const GlonassEphemeris& e : data_.glonassEphemerides) {
            if (e.healthy && CatalogueIndex({GnssSystem::Glonass, e.slot}) == sv)
                records.push_back(e);
        }
        std::sort(records.begin(), records.end(), [](const GlonassEphemeris& a, const GlonassEphemeris& b) {
            return a.reference < b.reference;
        });
        return records;
    }

    // The engine's position of `sv` at `gps` (GPS scale).
    SatelliteState Position(int sv, double gps) const
    {
        engine.ComputeSatellite(sv, GpsToUtc(gps, data_.leapSeconds));
        return {engine.Observation().satX, engine.Observation().satY, engine.Observation().satZ, 0, 0, 0};
    }

    static double Gap(const SatelliteState& a, const SatelliteState& b)
    {
        return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    }

    static OrbitData data_;
    FakeUi ui;
    PredictionEngine engine{ui};
};

OrbitData GlonassPredictionTest::data_;

// Every 10 minutes of the day from the nearest healthy record: within the arcs' 2 cm of the record's
// integration.
TEST_F(GlonassPredictionTest, NearTheRecordsEachInstantFollowsItsRecord)
{
    constexpr double kTolerance = 0.03; // m
    constexpr double kSpacing = 600;    // s
    std::size_t checked = 0;
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        const std::vector<GlonassEphemeris> records = Records(sv);
        if (records.empty())
            continue;
        for (double t = records.front().reference; t <= records.back().reference; t += kSpacing) {
            const auto nearest =
                std::min_element(records.begin(), records.end(), [t](const auto& a, const auto& b) {
                    return std::fabs(a.reference - t) < std::fabs(b.reference - t);
                });
            if (std::fabs(nearest->reference - t) > kReach)
                continue;
            const std::optional<SatelliteState> expected = GlonassEphemerisState(*nearest, t);
            ASSERT_TRUE(expected.has_value());
            EXPECT_LT(Gap(Position(sv, t), *expected), kTolerance)
                << RinexId(CatalogueSatellite(sv)) << " " << t;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000u);
}

// Days before and after the file, the nearest record's mean elements, to the interpolation's metre.
TEST_F(GlonassPredictionTest, BeyondTheRecordsTheNearestRecordIsCarriedOn)
{
    constexpr double kTolerance = 1.0; // m
    constexpr double kDay = 86400;
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        const std::vector<GlonassEphemeris> records = Records(sv);
        if (records.empty())
            continue;
        for (const auto& [record, t] : {std::pair{records.front(), records.front().reference - 1.3 * kDay},
                                        std::pair{records.back(), records.back().reference + 2.7 * kDay}}) {
            const std::optional<SatelliteState> expected = GlonassExtendedState(record, t);
            ASSERT_TRUE(expected.has_value());
            EXPECT_LT(Gap(Position(sv, t), *expected), kTolerance)
                << RinexId(CatalogueSatellite(sv)) << " " << t;
            EXPECT_GT(engine.OrbitExtension(sv, GpsToUtc(t, data_.leapSeconds)), kDay);
        }
    }
}

// Minute by minute across the end of the records, as one series and as single instants taken
// backwards on a second engine: the same bits.
TEST_F(GlonassPredictionTest, SeriesEqualSingleInstantsInAnyOrder)
{
    constexpr int kInstants = 300;
    constexpr double kStep = 60; // s
    FakeUi otherUi;
    PredictionEngine other(otherUi);
    ASSERT_TRUE(other.LoadPredictionInputs(engine));
    double last = 0;
    for (const GlonassEphemeris& e : data_.glonassEphemerides)
        last = std::max(last, e.reference);
    const GpsTime first = GpsToUtc(std::floor(last / kStep) * kStep - 2 * 3600, data_.leapSeconds);
    std::vector<SatelliteSample> series(kInstants);
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        ASSERT_EQ(engine.EvaluateSeries(sv, first, kStep, kInstants, series), kInstants);
        for (int i = kInstants - 1; i >= 0; --i) {
            other.ComputeSatellite(sv, first + i * kStep);
            SCOPED_TRACE(RinexId(CatalogueSatellite(sv)) + " instant " + std::to_string(i));
            EXPECT_EQ(series[i].rangeM, other.Observation().range);
            EXPECT_EQ(series[i].elevationRad, other.Observation().elevation);
            EXPECT_EQ(series[i].azimuthRad, other.Observation().azimuth);
            EXPECT_EQ(series[i].rangeRate, other.Observation().rangeRate);
        }
    }
}

// The GLONASS data's engine on each SIMD target.
class GlonassBlockTest : public GlonassPredictionTest, public ::testing::WithParamInterface<std::int64_t>
{
  protected:
    void SetUp() override
    {
        target_.emplace(GetParam());
        GlonassPredictionTest::SetUp();
    }
    void TearDown() override { target_.reset(); }

  private:
    std::optional<ScopedSimdTarget> target_;
};

INSTANTIATE_TEST_SUITE_P(Targets, GlonassBlockTest, ::testing::ValuesIn(SimdTargets()), SimdTestName);

// One satellite's orbit asked a block of instants out of order, to and fro across its records and
// beyond them: each row as the instant alone gives it.
TEST_P(GlonassBlockTest, ABlockInAnyOrderEqualsEachInstantAlone)
{
    const int sv = engine.Available().First();
    const std::vector<GlonassEphemeris> records = Records(sv);
    ASSERT_GE(records.size(), 10u);
    SatelliteOrbit orbit;
    orbit.Assign({}, records, {});
    const double first = records.front().reference;
    const double span = records.back().reference - first;
    std::array<GpsTime, kObservationBlockSize> times;
    for (int i = 0; i < kObservationBlockSize; ++i) {
        // A walk that jumps back and forth: from an hour before the records to a day after them.
        const double share = std::fmod(i * 0.618034, 1.0);
        times[i] = first - 3600 + share * (span + 86400 + 3600);
    }
    ObservationBlock block;
    orbit.Observe(engine.Site(), times.data(), kObservationBlockSize, block);
    for (int i = 0; i < kObservationBlockSize; ++i) {
        ObservationBlock alone;
        orbit.Observe(engine.Site(), &times[i], 1, alone);
        EXPECT_EQ(block.satX[i], alone.satX[0]) << i;
        EXPECT_EQ(block.satY[i], alone.satY[0]) << i;
        EXPECT_EQ(block.satZ[i], alone.satZ[0]) << i;
        EXPECT_EQ(block.rangeRate[i], alone.rangeRate[0]) << i;
    }
}

} // namespace
