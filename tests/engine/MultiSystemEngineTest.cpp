#include "engine/PredictionEngine.h"

#include "ConstellationEngineTest.h"
#include "FakeUi.h"
#include "TestConstellation.h"
#include "engine/KeplerOrbit.h"
#include "engine/SatelliteOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A Galileo-like record in the test constellation's frame of time.
KeplerRecord GalileoRecord(int number, double reference, double meanAnomaly, bool healthy = true)
{
    KeplerRecord r;
    r.sat = {GnssSystem::Galileo, number};
    r.message = NavMessage::Inav;
    r.reference = reference;
    r.referenceOfWeek = std::fmod(reference, 604800.0);
    r.semiMajorAxis = 29600000;
    r.eccentricity = 0.0003;
    r.inclination = 56 * kRadiansPerDegree;
    r.rightAscension = 1.0;
    r.argPerigee = 0.5;
    r.meanAnomaly = meanAnomaly;
    r.rightAscensionRate = -5.5e-9;
    r.crs = 40;
    r.cuc = 2e-6;
    r.healthy = healthy;
    r.health = healthy ? 0 : 1;
    r.validity = 7200;
    return r;
}

GlonassEphemeris GlonassRecord(int slot, double reference)
{
    // A state on a GLONASS-like orbit: 25,510 km radius, 64.8 degrees inclined.
    GlonassEphemeris e;
    e.slot = slot;
    e.reference = reference;
    const double radius = 25510000;
    const double speed = std::sqrt(398600.4418e9 / radius);
    const double inclination = 64.8 * kRadiansPerDegree;
    e.x = radius;
    e.vy = speed * std::cos(inclination) - 7.292115e-5 * radius; // in the rotating frame
    e.vz = speed * std::sin(inclination);
    return e;
}

class MultiSystemEngineTest : public ConstellationEngineTest
{
  protected:
    static constexpr double kReference = TestConstellation::kReferenceTime;
    static constexpr int kE11 = CatalogueIndex({GnssSystem::Galileo, 11});
    static constexpr int kR05 = CatalogueIndex({GnssSystem::Glonass, 5});

    OrbitData Data() const
    {
        OrbitData data;
        data.kepler = {GalileoRecord(11, kReference + 7200, 0.3), GalileoRecord(11, kReference, 0.1),
                       GalileoRecord(11, kReference + 3600, 0.2, false)};
        data.glonassEphemerides = {GlonassRecord(5, kReference), GlonassRecord(5, kReference + 1800)};
        return data;
    }

    double OrbitX(int sv, GpsTime utc)
    {
        engine.ComputeSatellite(sv, utc);
        return engine.Observation().satX;
    }
};

// The prediction's times are UTC; the orbits take them on GPS time, 18 s ahead since 2017.
TEST_F(MultiSystemEngineTest, OrbitsRunOnGpsTime)
{
    constexpr int kSv = 3;
    const KeplerTerms terms = MakeKeplerTerms(TestConstellation::Set().slots[kSv]);
    for (const double utc : {kReference, kReference + 5000.5}) {
        EXPECT_DOUBLE_EQ(OrbitX(kSv, utc), KeplerPosition(terms, utc + 18).x);
        EXPECT_NE(OrbitX(kSv, utc), KeplerPosition(terms, utc).x);
    }
}

TEST_F(MultiSystemEngineTest, EverySystemWithDataIsAvailableAndCanBeLeftOut)
{
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), Data()));
    EXPECT_EQ(engine.Available().OfSystem(GnssSystem::Gps).Count(), 24);
    EXPECT_TRUE(engine.Available().Contains(kE11));
    EXPECT_TRUE(engine.Available().Contains(kR05));
    EXPECT_EQ(engine.Available().Count(), 26);
    const SystemSelection withData = engine.SystemsWithData();
    EXPECT_EQ(withData, (SystemSelection{true, true, true, false, false, false}));

    ASSERT_TRUE(engine.SetSystems({false, true, true, true, true, true}));
    EXPECT_EQ(engine.Available().OfSystem(GnssSystem::Gps).Count(), 0);
    EXPECT_EQ(engine.Available().Count(), 2);
    // The samples follow the selection: a Galileo sample is there, and finite.
    EXPECT_TRUE(std::isfinite(engine.SampleRangeM(kE11, 10)));

    // The GPS almanac alone keeps the other systems' data.
    ASSERT_TRUE(engine.SetSystems(kAllSystems));
    ASSERT_TRUE(engine.LoadAlmanacSet(TestConstellation::Set()));
    EXPECT_TRUE(engine.Available().Contains(kE11));
}

// Each system's data are counted whether the system is shown or not; their newest time is UTC.
TEST_F(MultiSystemEngineTest, DataOfSystemCountsSatellitesAndTheNewestRecord)
{
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), Data()));
    ASSERT_TRUE(engine.SetSystems({true, false, false, false, false, false}));
    const SystemData galileo = engine.DataOfSystem(GnssSystem::Galileo);
    EXPECT_EQ(galileo.satellites, 1);
    ASSERT_TRUE(galileo.newest);
    EXPECT_DOUBLE_EQ(*galileo.newest, kReference + 7200 - 18);
    const SystemData glonass = engine.DataOfSystem(GnssSystem::Glonass);
    EXPECT_EQ(glonass.satellites, 1);
    ASSERT_TRUE(glonass.newest);
    EXPECT_DOUBLE_EQ(*glonass.newest, kReference + 1800 - 18);
    EXPECT_EQ(engine.DataOfSystem(GnssSystem::Gps).satellites, 24);
    const SystemData beidou = engine.DataOfSystem(GnssSystem::BeiDou);
    EXPECT_EQ(beidou.satellites, 0);
    EXPECT_FALSE(beidou.newest);
}

// The healthy record nearest in time within its validity serves an instant; an unhealthy one is
// passed over while a healthy one is valid.
TEST_F(MultiSystemEngineTest, TheNearestHealthyRecordServes)
{
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), Data()));
    const OrbitData data = Data();
    const auto x = [&](const KeplerRecord& r, double gps) {
        return KeplerPosition(MakeKeplerTerms(r), gps).x;
    };
    struct Case {
        double gps;
        const KeplerRecord& record;
    };
    const Case cases[] = {
        {kReference + 100, data.kepler[1]},
        {kReference + 3500, data.kepler[1]}, // the unhealthy record at +3600 is nearer
        {kReference + 5500, data.kepler[0]},
        {kReference + 9000, data.kepler[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gps - kReference);
        EXPECT_DOUBLE_EQ(OrbitX(kE11, c.gps - 18), x(c.record, c.gps));
        EXPECT_EQ(engine.OrbitExtension(kE11, c.gps - 18), 0);
    }
}

// The choice changes where the rule says and nowhere else, to the hundredth of a second: at the
// midpoint between healthy records (a tie goes to the earlier), past an unhealthy record's own
// midpoints, and at the end of a record's validity.
TEST_F(MultiSystemEngineTest, ChoicesChangeWhereTheRuleSays)
{
    OrbitData data = Data();
    data.kepler = {GalileoRecord(11, kReference, 0.1), GalileoRecord(11, kReference + 2000, 0.2, false),
                   GalileoRecord(11, kReference + 7200, 0.3)};
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), data));
    const auto x = [&](const KeplerRecord& r, double gps) {
        return KeplerPosition(MakeKeplerTerms(r), gps).x;
    };
    // Before the first record's span and after the last one's, the nearest record carries on.
    struct Case {
        double offset; // from the reference
        int record;
    };
    const Case cases[] = {
        {-7200.01, 0}, {-7200, 0},   {999.99, 0}, {1000.01, 0},  {3599.99, 0},
        {3600, 0},     {3600.01, 2}, {14400, 2},  {14400.01, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const double gps = kReference + c.offset;
        EXPECT_DOUBLE_EQ(OrbitX(kE11, gps - 18), x(data.kepler[c.record], gps));
    }

    // The same instants in one block, walked in order from change to change.
    SatelliteOrbit orbit;
    orbit.Assign(data.kepler, {}, {});
    std::vector<GpsTime> times;
    for (const Case& c : cases)
        times.push_back(kReference + c.offset);
    ObservationBlock block;
    orbit.Observe(engine.Site(), times.data(), static_cast<int>(times.size()), block);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(block.satX[i], x(data.kepler[cases[i].record], times[i])) << cases[i].offset;
}

// Health is the record's own verdict: a GLONASS almanac's word 1 means usable, and an unhealthy record
// with a zero word still shows as unhealthy.
TEST_F(MultiSystemEngineTest, HealthFollowsEachRecordsVerdict)
{
    OrbitData data = Data();
    data.kepler = {GalileoRecord(11, kReference, 0.1, false)};
    data.kepler[0].health = 0;
    GlonassAlmanac almanac;
    almanac.slot = 7;
    almanac.health = 1;
    almanac.healthy = true;
    almanac.ascendingNodeTime = kReference;
    almanac.draconicPeriodDelta = -2655;
    data.glonassAlmanacs = {almanac};
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), data));
    EXPECT_NE(engine.OrbitHealth(kE11, kReference), 0u);
    EXPECT_EQ(engine.OrbitHealth(CatalogueIndex({GnssSystem::Glonass, 7}), kReference), 0u);
    EXPECT_EQ(engine.OrbitHealth(0, kReference), 0u);
}

// Beyond the data's span the nearest record is carried on with every correction, and the prediction
// says by how much it runs past the data.
TEST_F(MultiSystemEngineTest, BeyondTheDataTheNearestRecordIsExtended)
{
    ASSERT_TRUE(engine.LoadOrbits(TestConstellation::Set(), Data()));
    const KeplerRecord last = Data().kepler[0];
    const double gps = last.reference + last.validity + 3 * 3600.0;
    EXPECT_DOUBLE_EQ(OrbitX(kE11, gps - 18), KeplerPosition(MakeKeplerTerms(last), gps).x);
    EXPECT_NEAR(engine.OrbitExtension(kE11, gps - 18), 3 * 3600.0, 1e-6);
    EXPECT_NEAR(engine.OrbitExtension(kE11, kReference - 7200 - 60 - 18), 60, 1e-6);

    // GLONASS: integrated near a record, the almanac form of the nearest record far from all.
    EXPECT_EQ(engine.OrbitExtension(kR05, kReference + 900 - 18), 0);
    const double farGlonass = kReference + 1800 + 1800 + 7200;
    EXPECT_NEAR(engine.OrbitExtension(kR05, farGlonass - 18), 7200, 1e-6);
    engine.ComputeSatellite(kR05, farGlonass - 18);
    const double radius =
        std::hypot(engine.Observation().satX, engine.Observation().satY, engine.Observation().satZ);
    EXPECT_NEAR(radius, 25510000, 100000);
}

} // namespace
