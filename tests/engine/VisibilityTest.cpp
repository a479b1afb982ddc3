#include "engine/PredictionEngine.h"

#include "FakeUi.h"
#include "TestConstellation.h"

#include <gtest/gtest.h>

namespace
{

class VisibilityTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.LoadAlmanacSet(TestConstellation::Set()));
        engine.SetEpoch(TestConstellation::kReferenceTime, engine.Duration(),
                        TestConstellation::kReferenceTime);
        // A satellite well above the horizon at sample 40, to hide behind the curtain.
        for (int sv = 0; sv < kSatelliteCount && high_ < 0; ++sv) {
            if (engine.Available().Contains(sv) && engine.SampleElTenths(sv, 40) > 300)
                high_ = sv;
        }
        ASSERT_GE(high_, 0);
        az_ = engine.SampleAzTenths(high_, 40);
        el_ = engine.SampleElTenths(high_, 40);
    }

    template <typename Edit> void EditCurtain(Edit edit)
    {
        CObstructionArray curtain = engine.Site().curtain;
        edit(curtain);
        engine.SetCurtain(curtain);
    }

    void HideBehindCurtain()
    {
        CObstruction wall;
        wall.points = {{az_ - 50, 0}, {az_ + 50, 0}, {az_ + 50, el_ + 50}, {az_ - 50, el_ + 50}};
        EditCurtain([&](CObstructionArray& curtain) { curtain.obstructions.push_back(wall); });
    }

    std::uint32_t Flags(int k)
    {
        engine.Sample(high_, k);
        return engine.SampleFlags(high_, k);
    }

    FakeUi ui;
    PredictionEngine engine{ui};
    int high_ = -1;
    std::int32_t az_ = 0;
    std::int32_t el_ = 0;
};

TEST_F(VisibilityTest, ElevationMaskComparesTruncatedTenths)
{
    engine.SetElevMinTenths(el_);
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
    engine.SetElevMinTenths(el_ + 1);
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));
}

TEST_F(VisibilityTest, CurtainIgnoredWhenNotInUse)
{
    HideBehindCurtain();
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
    EXPECT_EQ(Flags(40) & kSampleObstructionValid, 0u);
}

TEST_F(VisibilityTest, CurtainHidesAndIsCachedWithTheSlot)
{
    HideBehindCurtain();
    engine.SetUseCurtain(1);
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));
    EXPECT_NE(Flags(40) & kSampleObstructionValid, 0u);
    EXPECT_NE(Flags(40) & kSampleObstructed, 0u);

    // The mask and the curtain use apply when read; the cached curtain result stays.
    engine.SetUseCurtain(0);
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
    engine.SetUseCurtain(1);
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));

    EditCurtain([](CObstructionArray& curtain) { curtain.obstructions.clear(); });
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
}

TEST_F(VisibilityTest, CurtainLowerLimitAppliesOnlyWithCurtain)
{
    EditCurtain([&](CObstructionArray& curtain) { curtain.elevLowTenths = el_ + 1; });
    engine.SetElevMinTenths(0);
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
    engine.SetUseCurtain(1);
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));
}

TEST_F(VisibilityTest, TerrainHidesWhatIsUnderItsSkylineWithOrWithoutTheCurtain)
{
    // A ridge over the satellite's azimuth, as high as the satellite and a tenth higher.
    const auto ridge = [&](int top) {
        std::array<std::int16_t, TerrainSkyline::kAzimuthSteps> tenths{};
        for (int az = az_ - 20; az <= az_ + 20; ++az)
            tenths[(az + TerrainSkyline::kAzimuthSteps) % TerrainSkyline::kAzimuthSteps] =
                static_cast<std::int16_t>(top);
        return TerrainSkyline(tenths, {});
    };
    engine.SetSkyline(ridge(el_));
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
    engine.SetSkyline(ridge(el_ + 1));
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));
    engine.SetUseCurtain(1);
    EXPECT_FALSE(engine.IsVisibleAtSample(high_, 40));
    // The terrain goes with the site's skyline, not with the curtain's use.
    engine.SetSkyline(TerrainSkyline());
    EXPECT_TRUE(engine.IsVisibleAtSample(high_, 40));
}

TEST_F(VisibilityTest, CurrentSlotIsClassifiedAtCurrentTime)
{
    engine.SetCurrentTime(engine.SampleTime(40));
    HideBehindCurtain();
    engine.SetUseCurtain(1);
    EXPECT_FALSE(engine.IsVisibleNow(high_));
    engine.SetCurrentTime(engine.SampleTime(40) + 6 * 3600);
    EXPECT_EQ(Flags(kCurrentSlot) & kSampleObstructionValid, 0u);
    EXPECT_NE(engine.SampleAzTenths(high_, kCurrentSlot), az_);
}

} // namespace
