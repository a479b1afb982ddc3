#include "engine/PredictionEngine.h"

#include "ConstellationEngineTest.h"
#include "FakeUi.h"
#include "TestConstellation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class SampleCacheTest : public ConstellationEngineTest
{
};

TEST_F(SampleCacheTest, AvailableFollowsValidSlots)
{
    EXPECT_EQ(engine.Available().Count(), 24);
    EXPECT_EQ(engine.Available().First(), 0);
    EXPECT_EQ(engine.Available().Last(), 23);

    GpsAlmanacSet set = TestConstellation::Set();
    set.slots[5].valid = 0;
    ASSERT_TRUE(engine.LoadAlmanacSet(set));
    EXPECT_EQ(engine.Available().Count(), 23);
    EXPECT_FALSE(engine.Available().Contains(5));

    engine.FreeSampleBuffers();
    EXPECT_EQ(engine.Available().Count(), 0);
}

TEST_F(SampleCacheTest, SampleHoldsEvaluationAtItsTime)
{
    constexpr double kTenthsPerRadian = 1800 / 3.14159265358979323846;
    for (int k : {0, 1, 60, 120, kCurrentSlot}) {
        const SampleSlot slot = engine.Sample(3, k);
        engine.ComputeSatellite(3, k == kCurrentSlot ? engine.CurrentTime() : engine.StartTime() + k * 360.0);
        EXPECT_EQ(slot.rangeM, engine.Observation().range) << k;
        EXPECT_EQ(slot.rangeRate, engine.Observation().rangeRate) << k;
        EXPECT_EQ(slot.azimuthRad, engine.Observation().azimuth) << k;
        EXPECT_EQ(slot.elevationRad, engine.Observation().elevation) << k;
        EXPECT_EQ(slot.azTenths, static_cast<int>(std::trunc(slot.azimuthRad * kTenthsPerRadian))) << k;
        EXPECT_EQ(slot.elTenths, static_cast<int>(std::trunc(slot.elevationRad * kTenthsPerRadian))) << k;
        EXPECT_GE(slot.azTenths, 0);
        EXPECT_LT(slot.azTenths, 3600);
        EXPECT_EQ(engine.SampleAzTenths(3, k), slot.azTenths);
        EXPECT_EQ(engine.SampleElTenths(3, k), slot.elTenths);
        EXPECT_EQ(engine.SampleRangeM(3, k), slot.rangeM);
        EXPECT_EQ(engine.SampleRangeRate(3, k), slot.rangeRate);
        EXPECT_EQ(engine.SampleAzimuthRad(3, k), slot.azimuthRad);
        EXPECT_EQ(engine.SampleElevationRad(3, k), slot.elevationRad);
    }
}

// A cached slot is not recomputed: reading it again keeps it as it is and leaves the latest
// evaluation untouched, until a new epoch clears it.
TEST_F(SampleCacheTest, SlotIsComputedOnce)
{
    const SampleSlot& slot = engine.Sample(4, 10);
    const double first = slot.rangeM;
    engine.ComputeSatellite(9, engine.StartTime());
    const double otherRange = engine.Observation().range;

    EXPECT_EQ(engine.SampleRangeM(4, 10), first);
    EXPECT_NE(engine.SampleFlags(4, 10) & kSampleValuesValid, 0u);
    EXPECT_EQ(engine.Observation().range, otherRange);

    engine.SetEpoch(engine.StartTime() + 3600, engine.Duration(), engine.CurrentTime());
    EXPECT_EQ(engine.SampleFlags(4, 10), 0u);
    EXPECT_NE(engine.SampleRangeM(4, 10), first);
}

TEST_F(SampleCacheTest, CurrentTimeChangeRecomputesOnlySlot121)
{
    const SampleSlot& epochSlot = engine.Sample(7, 30);
    const SampleSlot& nowSlot = engine.Sample(7, kCurrentSlot);
    const double epochRange = epochSlot.rangeM;
    const double nowRange = nowSlot.rangeM;

    engine.SetCurrentTime(engine.CurrentTime() + 600);
    EXPECT_NE(engine.SampleFlags(7, 30), 0u);
    EXPECT_EQ(engine.SampleFlags(7, kCurrentSlot), 0u);
    EXPECT_EQ(engine.SampleRangeM(7, 30), epochRange);
    const double newNowRange = engine.SampleRangeM(7, kCurrentSlot);
    EXPECT_NE(newNowRange, nowRange);
    engine.ComputeSatellite(7, engine.CurrentTime());
    EXPECT_EQ(newNowRange, engine.Observation().range);
}

TEST_F(SampleCacheTest, ReloadClearsSamples)
{
    const double before = engine.SampleRangeM(2, 0);
    GpsAlmanacSet set = TestConstellation::Set();
    set.slots[2].meanAnomaly += 0.5;
    ASSERT_TRUE(engine.LoadAlmanacSet(set));
    EXPECT_NE(engine.SampleRangeM(2, 0), before);
}

TEST(PredictionEngineTest, InitialState)
{
    FakeUi ui;
    const PredictionEngine engine(ui);
    EXPECT_EQ(engine.Site().name, "Point");
    EXPECT_EQ(engine.StartTime(), 28800);
    EXPECT_EQ(engine.Duration(), 43200);
    EXPECT_EQ(engine.TimeStep(), 360);
    EXPECT_EQ(engine.TimeZone(), TimeZoneRule::Fixed(0));
    EXPECT_EQ(engine.CurrentTime(), 28800);
    EXPECT_EQ(engine.PreviousTime(), 28800);
    EXPECT_EQ(engine.UseCurtain(), 0);
    EXPECT_EQ(engine.ElevMinTenths(), 50);
    EXPECT_EQ(engine.DopMode3D(), 1);
    EXPECT_EQ(engine.DopType(), 0);
    EXPECT_EQ(engine.Available().Count(), 0);
    EXPECT_EQ(engine.Deselected().Count(), 0);
}

TEST(PredictionEngineTest, StepsStayInsideEpoch)
{
    FakeUi ui;
    PredictionEngine engine(ui);
    engine.SetEpoch(engine.StartTime(), 86400, engine.CurrentTime());
    EXPECT_EQ(engine.TimeStep(), 720);
    engine.SetEpoch(engine.StartTime(), 43200, engine.CurrentTime());
    EXPECT_EQ(engine.TimeStep(), 360);

    EXPECT_FALSE(engine.CanStepBack());
    engine.StepBack();
    EXPECT_EQ(engine.CurrentTime(), 28800);

    engine.SetCurrentTime(engine.StartTime() + 119 * engine.TimeStep());
    EXPECT_TRUE(engine.CanStepForward());
    engine.StepForward();
    EXPECT_EQ(engine.CurrentTime(), engine.StartTime() + engine.Duration());
    EXPECT_EQ(engine.PreviousTime(), engine.StartTime() + 119 * engine.TimeStep());
    EXPECT_FALSE(engine.CanStepForward());
    engine.StepForward();
    EXPECT_EQ(engine.CurrentTime(), engine.StartTime() + engine.Duration());

    EXPECT_TRUE(engine.CanStepBack());
    engine.StepBack();
    EXPECT_EQ(engine.CurrentTime(), engine.StartTime() + 119 * engine.TimeStep());
    EXPECT_EQ(engine.PreviousTime(), engine.StartTime() + engine.Duration());
}

} // namespace
