#include "engine/DopAccumulator.h"
#include "engine/PredictionEngine.h"

#include "FakeUi.h"
#include "GaussJordan.h"
#include "TestConstellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kDopTolerance = 1e-9;

struct Direction {
    double azimuthRad;
    double elevationRad;
};

// The DOP computed in full: design matrix H, normal matrix H^T H, its inverse by Gauss-Jordan.
DopResult ReferenceDop(const std::vector<Direction>& sky, bool mode3D)
{
    Dense normal(mode3D ? 4 : 3, std::vector<double>(mode3D ? 4 : 3, 0));
    for (const Direction& d : sky) {
        const double n = std::cos(d.elevationRad) * std::cos(d.azimuthRad);
        const double e = std::cos(d.elevationRad) * std::sin(d.azimuthRad);
        const double u = std::sin(d.elevationRad);
        const std::vector<double> row =
            mode3D ? std::vector<double>{-n, -e, -u, 1} : std::vector<double>{-n, -e, 1};
        for (std::size_t i = 0; i < row.size(); ++i) {
            for (std::size_t j = 0; j < row.size(); ++j)
                normal[i][j] += row[i] * row[j];
        }
    }
    const Dense q = InverseByGaussJordan(normal);
    DopResult r;
    if (mode3D) {
        r.gdop = std::sqrt(q[0][0] + q[1][1] + q[2][2] + q[3][3]);
        r.pdop = std::sqrt(q[0][0] + q[1][1] + q[2][2]);
        r.vdop = std::sqrt(q[2][2]);
        r.tdop = std::sqrt(q[3][3]);
    } else {
        r.gdop = std::sqrt(q[0][0] + q[1][1] + q[2][2]);
        r.pdop = std::sqrt(q[0][0] + q[1][1]);
        r.tdop = std::sqrt(q[2][2]);
    }
    r.hdop = std::sqrt(q[0][0] + q[1][1]);
    return r;
}

void ExpectDop(const DopResult& actual, const DopResult& expected)
{
    EXPECT_NEAR(actual.gdop, expected.gdop, kDopTolerance);
    EXPECT_NEAR(actual.pdop, expected.pdop, kDopTolerance);
    EXPECT_NEAR(actual.hdop, expected.hdop, kDopTolerance);
    EXPECT_NEAR(actual.vdop, expected.vdop, kDopTolerance);
    EXPECT_NEAR(actual.tdop, expected.tdop, kDopTolerance);
}

const std::vector<Direction> kSky = {
    {0 * kDegree, 90 * kDegree},   {0 * kDegree, 20 * kDegree},  {120 * kDegree, 20 * kDegree},
    {240 * kDegree, 20 * kDegree}, {60 * kDegree, 45 * kDegree}, {300 * kDegree, 60 * kDegree},
};

class DopAccumulatorTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(dop.Create()); }

    void Accumulate(const std::vector<Direction>& sky, bool mode3D)
    {
        dop.Begin(mode3D);
        for (const Direction& d : sky)
            dop.Add(std::cos(d.elevationRad) * std::cos(d.azimuthRad),
                    std::cos(d.elevationRad) * std::sin(d.azimuthRad), std::sin(d.elevationRad));
        dop.End();
    }

    FakeUi ui;
    DopAccumulator dop{ui};
};

TEST_F(DopAccumulatorTest, MatchesDirectInverse)
{
    for (std::size_t count = 4; count <= kSky.size(); ++count) {
        const std::vector<Direction> sky(kSky.begin(), kSky.begin() + count);
        Accumulate(sky, true);
        EXPECT_EQ(dop.Count(), static_cast<int>(count));
        ExpectDop(dop.Result(), ReferenceDop(sky, true));
        Accumulate(sky, false);
        ExpectDop(dop.Result(), ReferenceDop(sky, false));
    }
}

// One satellite overhead and three at 120 degrees on the horizon: the textbook closed form.
TEST_F(DopAccumulatorTest, ZenithAndThreeOnTheHorizon)
{
    Accumulate({{0, 90 * kDegree}, {0, 0}, {120 * kDegree, 0}, {240 * kDegree, 0}}, true);
    EXPECT_NEAR(dop.Result().hdop, std::sqrt(4.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().vdop, std::sqrt(4.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().tdop, std::sqrt(1.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().gdop, std::sqrt(3.0), kDopTolerance);
}

TEST_F(DopAccumulatorTest, TooFewSatellitesLeaveNothingComputed)
{
    const std::vector<Direction> three(kSky.begin(), kSky.begin() + 3);
    Accumulate(three, true);
    EXPECT_FALSE(dop.CanSolve());
    EXPECT_EQ(dop.Result().gdop, 0);
    EXPECT_EQ(dop.Result().pdop, 0);

    Accumulate(three, false);
    EXPECT_TRUE(dop.CanSolve());
    EXPECT_GT(dop.Result().gdop, 0);

    Accumulate({kSky[0], kSky[1]}, false);
    EXPECT_FALSE(dop.CanSolve());
    EXPECT_EQ(dop.Result().gdop, 0);
}

TEST_F(DopAccumulatorTest, TwoDimensionalModeHasNoVerticalDop)
{
    Accumulate(kSky, false);
    EXPECT_EQ(dop.Result().pdop, dop.Result().hdop);
    EXPECT_EQ(dop.Result().vdop, 0);
    // Back in 3D+T the full dimension is restored within the same storage.
    Accumulate(kSky, true);
    EXPECT_GT(dop.Result().vdop, 0);
    ExpectDop(dop.Result(), ReferenceDop(kSky, true));
}

TEST_F(DopAccumulatorTest, SingularGeometryGivesZeros)
{
    Accumulate({kSky[4], kSky[4], kSky[4], kSky[4]}, true);
    EXPECT_EQ(dop.Count(), 4);
    const DopResult& r = dop.Result();
    EXPECT_EQ(r.gdop, 0);
    EXPECT_EQ(r.pdop, 0);
    EXPECT_EQ(r.hdop, 0);
    EXPECT_EQ(r.vdop, 0);
    EXPECT_EQ(r.tdop, 0);
}

TEST(DopResultTest, NamesAndCaptions)
{
    const char* names[] = {"GDOP", "PDOP", "HDOP", "VDOP", "TDOP"};
    for (int type = 0; type < 5; ++type)
        EXPECT_STREQ(DopTypeName(type), names[type]);
    EXPECT_STREQ(DopTypeName(-1), "");
    EXPECT_STREQ(DopTypeName(5), "");
    EXPECT_STREQ(DopModeText(1), " (3D+T)");
    EXPECT_STREQ(DopModeText(0), " (2D+T)");
    EXPECT_EQ(DopValueCaption(kDopPdop, 1, 2.345), "PDOP (3D+T) : 2.3");
    EXPECT_EQ(DopValueCaption(kDopTdop, 0, 1.06), "TDOP (2D+T) : 1.1");

    const DopResult r{.tdop = 1, .hdop = 2, .pdop = 3, .gdop = 4, .vdop = 5};
    EXPECT_EQ(SelectDop(r, kDopGdop), 4);
    EXPECT_EQ(SelectDop(r, kDopPdop), 3);
    EXPECT_EQ(SelectDop(r, kDopHdop), 2);
    EXPECT_EQ(SelectDop(r, kDopVdop), 5);
    EXPECT_EQ(SelectDop(r, kDopTdop), 1);
    EXPECT_EQ(SelectDop(r, 7), 0);
}

class EngineDopTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.LoadAlmanacSet(TestConstellation::Set()));
        engine.startTime = TestConstellation::kReferenceTime;
        engine.currentTime = engine.startTime + 1000;
    }

    // The sky of sample k as the engine classifies it, leaving out `skip`.
    std::vector<Direction> VisibleSky(int k, int skip = -1)
    {
        std::vector<Direction> sky;
        for (int sv = engine.available.First(); sv >= 0; engine.available.Next(sv)) {
            if (sv != skip && engine.IsVisibleAtSample(sv, k))
                sky.push_back({engine.SampleAzimuthRad(sv, k), engine.SampleElevationRad(sv, k)});
        }
        return sky;
    }

    FakeUi ui;
    PredictionEngine engine{ui};
};

TEST_F(EngineDopTest, DopAtUsesVisibleSatellites)
{
    for (int k : {0, 33, 120, kCurrentSlot}) {
        const std::vector<Direction> sky = VisibleSky(k);
        ASSERT_GE(sky.size(), 4u) << k;
        const std::optional<double> gdop = engine.DopAt(k);
        ASSERT_TRUE(gdop.has_value()) << k;
        EXPECT_EQ(engine.DopCount(), static_cast<int>(sky.size()));
        ExpectDop(engine.Dop(), ReferenceDop(sky, true));
        EXPECT_EQ(*gdop, engine.Dop().gdop);
    }
}

TEST_F(EngineDopTest, DeselectedSatellitesAreLeftOut)
{
    const std::vector<Direction> all = VisibleSky(50);
    int deselect = -1;
    for (int sv = engine.available.First(); sv >= 0 && deselect < 0; engine.available.Next(sv)) {
        if (engine.IsVisibleAtSample(sv, 50))
            deselect = sv;
    }
    engine.deselected.Add(deselect);
    engine.dopType = kDopHdop;
    const std::optional<double> hdop = engine.DopAt(50);
    ASSERT_TRUE(hdop.has_value());
    EXPECT_EQ(engine.DopCount(), static_cast<int>(all.size()) - 1);
    EXPECT_NEAR(*hdop, ReferenceDop(VisibleSky(50, deselect), true).hdop, kDopTolerance);
}

TEST_F(EngineDopTest, TwoDimensionalModeAndTooFew)
{
    engine.dopMode3D = 0;
    engine.dopType = kDopTdop;
    const std::optional<double> tdop = engine.DopAt(70);
    ASSERT_TRUE(tdop.has_value());
    EXPECT_NEAR(*tdop, ReferenceDop(VisibleSky(70), false).tdop, kDopTolerance);
    EXPECT_EQ(engine.SelectedDop(), *tdop);

    engine.elevMinTenths = 900;
    EXPECT_FALSE(engine.DopAt(70).has_value());
    EXPECT_EQ(engine.DopCount(), 0);
}

TEST_F(EngineDopTest, AccumulatesLatestObservations)
{
    std::vector<Direction> sky;
    engine.BeginDop();
    for (int sv : {0, 5, 10, 15, 20}) {
        engine.ComputeSatellite(sv, engine.startTime);
        sky.push_back({engine.observation.azimuth, engine.observation.elevation});
        engine.AddDopSatellite();
    }
    engine.EndDop();
    EXPECT_EQ(engine.DopCount(), 5);
    ExpectDop(engine.Dop(), ReferenceDop(sky, true));
}

TEST_F(EngineDopTest, NoDopWithoutSatellites)
{
    engine.FreeSampleBuffers();
    EXPECT_FALSE(engine.DopAt(0).has_value());
    PredictionEngine empty(ui);
    EXPECT_FALSE(empty.DopAt(0).has_value());
}

} // namespace
