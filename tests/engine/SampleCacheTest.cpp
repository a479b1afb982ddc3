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
    EXPECT_EQ(engine.available.Count(), 24);
    EXPECT_EQ(engine.available.First(), 0);
    EXPECT_EQ(engine.available.Last(), 23);

    GpsAlmanacSet set = TestConstellation::Set();
    set.slots[5].valid = 0;
    ASSERT_TRUE(engine.LoadAlmanacSet(set));
    EXPECT_EQ(engine.available.Count(), 23);
    EXPECT_FALSE(engine.available.Contains(5));

    engine.FreeSampleBuffers();
    EXPECT_EQ(engine.available.Count(), 0);
}

TEST_F(SampleCacheTest, SampleHoldsEvaluationAtItsTime)
{
    constexpr double kTenthsPerRadian = 1800 / 3.14159265358979323846;
    for (int k : {0, 1, 60, 120, kCurrentSlot}) {
        const SampleSlot slot = engine.Sample(3, k);
        engine.ComputeSatellite(3, k == kCurrentSlot ? engine.currentTime : engine.startTime + k * 360.0);
        EXPECT_EQ(slot.rangeM, engine.observation.range) << k;
        EXPECT_EQ(slot.rangeRate, engine.observation.rangeRate) << k;
        EXPECT_EQ(slot.azimuthRad, engine.observation.azimuth) << k;
        EXPECT_EQ(slot.elevationRad, engine.observation.elevation) << k;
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

// A cached slot is not recomputed: moving the epoch without invalidating keeps the old values, and
// reading them leaves the latest evaluation untouched.
TEST_F(SampleCacheTest, SlotIsComputedOnce)
{
    const double first = engine.SampleRangeM(4, 10);
    engine.ComputeSatellite(9, engine.startTime);
    const double otherRange = engine.observation.range;

    engine.startTime += 3600;
    EXPECT_EQ(engine.SampleRangeM(4, 10), first);
    EXPECT_EQ(engine.observation.range, otherRange);

    engine.InvalidateAllSamples();
    EXPECT_NE(engine.SampleRangeM(4, 10), first);
}

TEST_F(SampleCacheTest, CurrentTimeChangeRecomputesOnlySlot121)
{
    const double epochRange = engine.SampleRangeM(7, 30);
    const double nowRange = engine.SampleRangeM(7, kCurrentSlot);

    engine.startTime += 3600; // not invalidated: slot 30 must keep its value
    engine.SetCurrentTime(engine.currentTime + 600);
    EXPECT_EQ(engine.SampleRangeM(7, 30), epochRange);
    const double newNowRange = engine.SampleRangeM(7, kCurrentSlot);
    EXPECT_NE(newNowRange, nowRange);
    engine.ComputeSatellite(7, engine.currentTime);
    EXPECT_EQ(newNowRange, engine.observation.range);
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
    EXPECT_EQ(engine.site.name, "Point");
    EXPECT_EQ(engine.startTime, 28800);
    EXPECT_EQ(engine.duration, 43200);
    EXPECT_EQ(engine.timeStep, 360);
    EXPECT_EQ(engine.timeZone, TimeZoneRule::Fixed(0));
    EXPECT_EQ(engine.currentTime, 28800);
    EXPECT_EQ(engine.previousTime, 28800);
    EXPECT_EQ(engine.useCurtain, 0);
    EXPECT_EQ(engine.elevMinTenths, 50);
    EXPECT_EQ(engine.dopMode3D, 1);
    EXPECT_EQ(engine.dopType, 0);
    EXPECT_EQ(engine.available.Count(), 0);
    EXPECT_EQ(engine.deselected.Count(), 0);
}

TEST(PredictionEngineTest, StepsStayInsideEpoch)
{
    FakeUi ui;
    PredictionEngine engine(ui);
    engine.SetDuration(86400);
    EXPECT_EQ(engine.timeStep, 720);
    engine.SetDuration(43200);
    EXPECT_EQ(engine.timeStep, 360);

    EXPECT_FALSE(engine.CanStepBack());
    engine.StepBack();
    EXPECT_EQ(engine.currentTime, 28800);

    engine.SetCurrentTime(engine.startTime + 119 * engine.timeStep);
    EXPECT_TRUE(engine.CanStepForward());
    engine.StepForward();
    EXPECT_EQ(engine.currentTime, engine.startTime + engine.duration);
    EXPECT_EQ(engine.previousTime, engine.startTime + 119 * engine.timeStep);
    EXPECT_FALSE(engine.CanStepForward());
    engine.StepForward();
    EXPECT_EQ(engine.currentTime, engine.startTime + engine.duration);

    EXPECT_TRUE(engine.CanStepBack());
    engine.StepBack();
    EXPECT_EQ(engine.currentTime, engine.startTime + 119 * engine.timeStep);
    EXPECT_EQ(engine.previousTime, engine.startTime + engine.duration);
}

} // namespace
