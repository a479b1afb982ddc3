/*
 * Checks DOP against a reference least-squares computation that builds the normal matrix of lines
 * of sight plus one column per shared receiver clock and inverts it outright. DopAccumulator is
 * fed the same directions through Create, then Begin, Add and End, and must agree within 1e-9. The
 * engine's DopAt and its manual accumulation are checked against the sky it reports visible, and
 * broadcast multi-system orbits at three sites against per-system clocks.
 */
#include "base/AngleUnits.h"
#include "engine/DopAccumulator.h"
#include "engine/PredictionEngine.h"

#include "FakeUi.h"
#include "GaussJordan.h"
#include "TestConstellation.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr double kDopTolerance = 1e-9;

struct Direction {
    double azimuthRad;
    double elevationRad;
    GnssSystem system = GnssSystem::Gps;
};

// The receiver clock a system's ranges share: QZSS time is steered to GPS time.
int ClockOf(GnssSystem system)
{
    // System index 4 maps to clock 0, so QZSS ranges join the GPS clock; five distinct clocks give
    // ReferenceDop its five-entry vectors.
    constexpr int kClocks[] = {0, 1, 2, 3, 0, 4}; // G R E C J I
    return kClocks[static_cast<int>(system)];
}

// The DOP computed in full: design matrix H with one clock column per clock seen by two satellites
// or more (a lone satellite's range fixes only its own clock and is left out), normal matrix H^T H,
// its inverse by Gauss-Jordan; TDOP is the first clock's.
DopResult ReferenceDop(const std::vector<Direction>& sky, bool mode3D)
{
    std::vector<int> perClock(5, 0);
    for (const Direction& d : sky)
        ++perClock[static_cast<std::size_t>(ClockOf(d.system))];
    std::vector<int> column(5, -1);
    const std::size_t position = mode3D ? 3 : 2;
    std::size_t size = position;
    // Clock columns follow the position columns in clock order, so the lowest clock seen twice
    // gives TDOP. For three GPS and two Galileo in 3D+T, GPS takes column 3 and Galileo column 4,
    // size 5; for one GPS and three Galileo in 2D+T, GPS has none and Galileo takes column 2.
    for (std::size_t c = 0; c < perClock.size(); ++c) {
        if (perClock[c] > 1)
            column[c] = static_cast<int>(size++);
    }
    Dense normal(size, std::vector<double>(size, 0));
    for (const Direction& d : sky) {
        const int clock = column[static_cast<std::size_t>(ClockOf(d.system))];
        // A satellite whose clock has no column adds no row at all.
        if (clock < 0)
            continue;
        std::vector<double> row(size, 0);
        // Negating every position entry flips only the position-clock cross terms, which leaves
        // the inverse's diagonal, and so every DOP, unchanged.
        row[0] = -std::cos(d.elevationRad) * std::cos(d.azimuthRad);
        row[1] = -std::cos(d.elevationRad) * std::sin(d.azimuthRad);
        if (mode3D)
            row[2] = -std::sin(d.elevationRad);
        row[static_cast<std::size_t>(clock)] = 1;
        // Summing each row's outer product gives H^T H without storing H.
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j)
                normal[i][j] += row[i] * row[j];
        }
    }
    const Dense q = InverseByGaussJordan(normal);
    DopResult r;
    // In 2D+T the up term is zero, so VDOP is 0 and PDOP equals HDOP.
    const double up = mode3D ? q[2][2] : 0;
    const double clock = q[position][position];
    r.hdop = std::sqrt(q[0][0] + q[1][1]);
    r.pdop = std::sqrt(q[0][0] + q[1][1] + up);
    r.vdop = std::sqrt(up);
    r.tdop = std::sqrt(clock);
    r.gdop = std::sqrt(q[0][0] + q[1][1] + up + clock);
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
    {0 * kRadiansPerDegree, 90 * kRadiansPerDegree},   {0 * kRadiansPerDegree, 20 * kRadiansPerDegree},
    {120 * kRadiansPerDegree, 20 * kRadiansPerDegree}, {240 * kRadiansPerDegree, 20 * kRadiansPerDegree},
    {60 * kRadiansPerDegree, 45 * kRadiansPerDegree},  {300 * kRadiansPerDegree, 60 * kRadiansPerDegree},
};

class DopAccumulatorTest : public ::testing::Test
{
  protected:
    // Begin, Add and End are used only after Create succeeds; a failed Create stops the test.
    void SetUp() override { ASSERT_TRUE(dop.Create()); }

    void Accumulate(const std::vector<Direction>& sky, bool mode3D)
    {
        dop.Begin(mode3D);
        // Each direction goes in as its unit line of sight, the same components ReferenceDop
        // negates.
        for (const Direction& d : sky)
            dop.Add(std::cos(d.elevationRad) * std::cos(d.azimuthRad),
                    std::cos(d.elevationRad) * std::sin(d.azimuthRad), std::sin(d.elevationRad), d.system);
        dop.End();
    }

    FakeUi ui;
    DopAccumulator dop{ui};
};

TEST_F(DopAccumulatorTest, MatchesDirectInverse)
{
    // The same accumulator is reused on every pass, so each Begin has to start from nothing for
    // Count and the results to match.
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
    Accumulate(
        {{0, 90 * kRadiansPerDegree}, {0, 0}, {120 * kRadiansPerDegree, 0}, {240 * kRadiansPerDegree, 0}},
        true);
    // The squares add up: 4/3 + 4/3 + 1/3 = 3, the square of the expected GDOP.
    EXPECT_NEAR(dop.Result().hdop, std::sqrt(4.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().vdop, std::sqrt(4.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().tdop, std::sqrt(1.0 / 3), kDopTolerance);
    EXPECT_NEAR(dop.Result().gdop, std::sqrt(3.0), kDopTolerance);
}

TEST_F(DopAccumulatorTest, TooFewSatellitesLeaveNothingComputed)
{
    const std::vector<Direction> three(kSky.begin(), kSky.begin() + 3);
    // Three satellites cannot fix four 3D+T unknowns and the results stay zero; the same three fix
    // the three 2D+T unknowns, while two do not.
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
    // Four copies of one direction make the normal matrix singular: Count still reports four, but
    // every DOP is zero.
    Accumulate({kSky[4], kSky[4], kSky[4], kSky[4]}, true);
    EXPECT_EQ(dop.Count(), 4);
    const DopResult& r = dop.Result();
    EXPECT_EQ(r.gdop, 0);
    EXPECT_EQ(r.pdop, 0);
    EXPECT_EQ(r.hdop, 0);
    EXPECT_EQ(r.vdop, 0);
    EXPECT_EQ(r.tdop, 0);
}

// Each system time adds a clock: the satellites must outnumber the unknowns, a clock seen by a lone
// satellite is left out with it, and QZSS shares the GPS clock.
TEST_F(DopAccumulatorTest, OneClockPerSystemTime)
{
    const auto of = [](GnssSystem system, std::initializer_list<std::size_t> picks) {
        std::vector<Direction> sky;
        sky.reserve(picks.size());
        for (const std::size_t i : picks)
            sky.push_back({kSky[i].azimuthRad, kSky[i].elevationRad, system});
        return sky;
    };
    const auto join = [](std::vector<Direction> a, const std::vector<Direction>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    constexpr GnssSystem G = GnssSystem::Gps;
    constexpr GnssSystem E = GnssSystem::Galileo;
    constexpr GnssSystem R = GnssSystem::Glonass;
    constexpr GnssSystem J = GnssSystem::Qzss;
    struct Case {
        const char* what;
        std::vector<Direction> sky;
        bool mode3D;
        bool solvable;
    };
    // Rows count only for clocks with a column: 2 G + 2 E gives four rows for five unknowns, 4 G +
    // lone E four for four, and 3 G + lone E three for four. Count still includes the lone
    // satellite.
    const Case cases[] = {
        {"3 G + 2 E: five unknowns", join(of(G, {0, 1, 2}), of(E, {3, 4})), true, true},
        {"2 G + 2 E: too few", join(of(G, {0, 1}), of(E, {3, 4})), true, false},
        {"4 G + lone E", join(of(G, {0, 1, 2, 3}), of(E, {4})), true, true},
        {"3 G + lone E", join(of(G, {0, 1, 2}), of(E, {4})), true, false},
        {"2 G + 2 J share a clock", join(of(G, {0, 1}), of(J, {2, 3})), true, true},
        {"2 G + 2 E + 2 R", join(join(of(G, {0, 1}), of(E, {2, 3})), of(R, {4, 5})), true, true},
        {"2 G + 2 E in 2D+T", join(of(G, {0, 1}), of(E, {3, 4})), false, true},
        {"lone G + 3 E in 2D+T: E clock first", join(of(G, {5}), of(E, {0, 1, 2})), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Accumulate(c.sky, c.mode3D);
        EXPECT_EQ(dop.Count(), static_cast<int>(c.sky.size()));
        ASSERT_EQ(dop.CanSolve(), c.solvable);
        if (c.solvable)
            ExpectDop(dop.Result(), ReferenceDop(c.sky, c.mode3D));
        else
            EXPECT_EQ(dop.Result().gdop, 0);
    }

    // A lone satellite of another system changes nothing.
    Accumulate(of(G, {0, 1, 2, 3, 4}), true);
    // The same five GPS with a lone Galileo added must give identical DOPs, since the lone range
    // fixes only its own clock.
    const DopResult gpsAlone = dop.Result();
    Accumulate(join(of(G, {0, 1, 2, 3, 4}), of(E, {5})), true);
    ExpectDop(dop.Result(), gpsAlone);
}

TEST(DopResultTest, NamesAndCaptions)
{
    const char* names[] = {"GDOP", "PDOP", "HDOP", "VDOP", "TDOP"};
    for (int type = 0; type < 5; ++type)
        EXPECT_STREQ(DopTypeName(type), names[type]);
    // Indices outside 0 to 4 give an empty name.
    EXPECT_STREQ(DopTypeName(-1), "");
    EXPECT_STREQ(DopTypeName(5), "");
    EXPECT_STREQ(DopModeText(1), " (3D+T)");
    EXPECT_STREQ(DopModeText(0), " (2D+T)");
    // The caption rounds to one decimal: 2.345 shows 2.3 and 1.06 shows 1.1.
    EXPECT_EQ(DopValueCaption(kDopPdop, 1, 2.345), "PDOP (3D+T) : 2.3");
    EXPECT_EQ(DopValueCaption(kDopTdop, 0, 1.06), "TDOP (2D+T) : 1.1");

    // Designated initializers must follow declaration order, so DopResult declares its fields in
    // this order; SelectDop gives 0 for an unknown type such as 7.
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
        engine.SetEpoch(TestConstellation::kReferenceTime, engine.Duration(),
                        TestConstellation::kReferenceTime + 1000);
    }

    // The sky of sample k as the engine classifies it, leaving out `skip`.
    std::vector<Direction> VisibleSky(int k, int skip = -1)
    {
        std::vector<Direction> sky;
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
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
        // Four visible satellites are the least the 3D+T reference can solve.
        ASSERT_GE(sky.size(), 4u) << k;
        const std::optional<double> gdop = engine.DopAt(k);
        ASSERT_TRUE(gdop.has_value()) << k;
        EXPECT_EQ(engine.DopCount(), static_cast<int>(sky.size()));
        ExpectDop(engine.Dop(), ReferenceDop(sky, true));
        // With the type left as it is, the returned value equals the GDOP of the full result.
        EXPECT_EQ(*gdop, engine.Dop().gdop);
    }
}

TEST_F(EngineDopTest, DeselectedSatellitesAreLeftOut)
{
    const std::vector<Direction> all = VisibleSky(50);
    int deselect = -1;
    // Picks the first satellite visible at sample 50, so leaving it out must cut the count by
    // exactly one.
    for (int sv = engine.Available().First(); sv >= 0 && deselect < 0; engine.Available().Next(sv)) {
        if (engine.IsVisibleAtSample(sv, 50))
            deselect = sv;
    }
    SvSet deselected;
    deselected.Add(deselect);
    engine.SetDeselected(deselected);
    engine.SetDopType(kDopHdop);
    const std::optional<double> hdop = engine.DopAt(50);
    ASSERT_TRUE(hdop.has_value());
    EXPECT_EQ(engine.DopCount(), static_cast<int>(all.size()) - 1);
    EXPECT_NEAR(*hdop, ReferenceDop(VisibleSky(50, deselect), true).hdop, kDopTolerance);
}

TEST_F(EngineDopTest, TwoDimensionalModeAndTooFew)
{
    engine.SetDopMode3D(0);
    engine.SetDopType(kDopTdop);
    const std::optional<double> tdop = engine.DopAt(70);
    ASSERT_TRUE(tdop.has_value());
    EXPECT_NEAR(*tdop, ReferenceDop(VisibleSky(70), false).tdop, kDopTolerance);
    EXPECT_EQ(engine.SelectedDop(), *tdop);

    // A mask of 900 tenths leaves no satellite above it, so DopAt gives no value and the count
    // drops to 0.
    engine.SetElevMinTenths(900);
    EXPECT_FALSE(engine.DopAt(70).has_value());
    EXPECT_EQ(engine.DopCount(), 0);
}

TEST_F(EngineDopTest, AccumulatesLatestObservations)
{
    std::vector<Direction> sky;
    // AddDopSatellite reads what the latest ComputeSatellite left, so each satellite is computed
    // just before it is added.
    engine.BeginDop();
    for (int sv : {0, 5, 10, 15, 20}) {
        engine.ComputeSatellite(sv, engine.StartTime());
        sky.push_back({engine.Observation().azimuth, engine.Observation().elevation});
        engine.AddDopSatellite(sv);
    }
    engine.EndDop();
    EXPECT_EQ(engine.DopCount(), 5);
    ExpectDop(engine.Dop(), ReferenceDop(sky, true));
}

TEST_F(EngineDopTest, NoDopWithoutSatellites)
{
    // Without sample buffers, or with no almanac loaded, DopAt has no value.
    engine.FreeSampleBuffers();
    EXPECT_FALSE(engine.DopAt(0).has_value());
    PredictionEngine empty(ui);
    EXPECT_FALSE(empty.DopAt(0).has_value());
}

} // namespace

// The 2023-01-01 merged navigation file at three sites: the DOP of one, two and five systems equals
// the least-squares computation above over the same visible satellites.
class MultiSystemDopTest : public ::testing::Test
{
  protected:
    // The file is read once for the whole suite into the static data_, which each test's SetUp
    // loads into its own engine.
    static void SetUpTestSuite()
    {
        const RinexNavResult read =
            ReadRinexNavFile(std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
        ASSERT_TRUE(read.errorText.empty()) << read.errorText;
        data_ = read.data;
    }

    void SetUp() override
    {
        ASSERT_TRUE(engine.LoadOrbits(GpsAlmanacSet{}, data_));
        const GpsTime newYear = DateTimeToGpsTime(2023, 1, 1, 0, 0, 0);
        engine.SetEpoch(newYear, kSecondsPerDay, newYear);
    }

    std::vector<Direction> VisibleSky(int k)
    {
        std::vector<Direction> sky;
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            if (engine.IsVisibleAtSample(sv, k))
                sky.push_back(
                    {engine.SampleAzimuthRad(sv, k), engine.SampleElevationRad(sv, k), CatalogueSystem(sv)});
        }
        return sky;
    }

    static OrbitData data_;
    FakeUi ui;
    PredictionEngine engine{ui};
};

OrbitData MultiSystemDopTest::data_;

TEST_F(MultiSystemDopTest, EqualsLeastSquaresForOneTwoAndFiveSystems)
{
    struct Site {
        const char* name;
        double latitude;
        double longitude;
    };
    const Site sites[] = {{"Singapore", 1.3, 103.8}, {"Munich", 48.1, 11.6}, {"Hobart", -42.9, 147.3}};
    // One, two and five systems are enabled in turn.
    const SystemSelection selections[] = {
        {true, false, false, false, false, false},
        {true, false, true, false, false, false},
        {true, true, true, true, true, false},
    };
    for (const Site& site : sites) {
        engine.SetPosition(site.latitude * kRadiansPerDegree, site.longitude * kRadiansPerDegree, 50);
        for (const SystemSelection& systems : selections) {
            ASSERT_TRUE(engine.SetSystems(systems));
            for (const int mode3D : {1, 0}) {
                engine.SetDopMode3D(mode3D);
                for (const int k : {0, 17, 49, 88, 120}) {
                    SCOPED_TRACE(testing::Message() << site.name << " systems " << engine.Available().Count()
                                                    << " mode3D " << mode3D << " k " << k);
                    // Every chosen sample must have a solvable DOP before it is compared.
                    ASSERT_TRUE(engine.DopAt(k).has_value());
                    ExpectDop(engine.Dop(), ReferenceDop(VisibleSky(k), mode3D != 0));
                }
            }
        }
    }
}
