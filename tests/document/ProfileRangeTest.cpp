// Settings read at start-up are held to the ranges that the dialogs and the command line allow: a
// hostile settings file gave captions like "Ev Min: -214748364.8 deg".

#include "DocumentFixture.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"

#include <climits>
#include <cmath>
#include <limits>

namespace
{

using namespace ProfileKeys;

struct Observed {
    double startTimeOfDay;
    double duration;
    double localMinusUtc;
    int useCurtain;
    int elevMinTenths;
    int dopMode3D;
    int dopType;
};

class ProfileRangeTest : public DocumentTest
{
  protected:
    Observed Read()
    {
        const PredictionEngine& e = MakeDocument().Engine();
        return {e.TimeZone().ToLocal(e.StartTime()) - kToday * 86400.0,
                e.Duration(),
                e.TimeZone().OffsetAt(e.StartTime()),
                e.UseCurtain(),
                e.ElevMinTenths(),
                e.DopMode3D(),
                e.DopType()};
    }
};

TEST_F(ProfileRangeTest, ValuesOutsideTheirRangeFallBackToTheDefaults)
{
    WriteProfileDouble(profile, kOperands, Settings::kStartTime.key, 86400.5);
    WriteProfileDouble(profile, kOperands, Settings::kDuration.key, std::numeric_limits<double>::max());
    WriteProfileDouble(profile, kOperands, Settings::kLocalMinusUtc.key, 356400); // 99 h
    profile.WriteInt(kOptions, Settings::kUseCurtain.key, 2);
    profile.WriteInt(kOptions, Settings::kEvMin.key, INT_MIN);
    profile.WriteInt(kOptions, Settings::kDopMode.key, -1);
    profile.WriteInt(kOptions, Settings::kDopType.key, 5);

    const Observed o = Read();
    EXPECT_EQ(o.startTimeOfDay, Settings::kStartTime.defaultValue);
    EXPECT_EQ(o.duration, Settings::kDuration.defaultValue);
    EXPECT_EQ(o.localMinusUtc, Settings::kLocalMinusUtc.defaultValue);
    EXPECT_EQ(o.useCurtain, Settings::kUseCurtain.defaultValue);
    EXPECT_EQ(o.elevMinTenths, Settings::kEvMin.defaultValue);
    EXPECT_EQ(o.dopMode3D, Settings::kDopMode.defaultValue);
    EXPECT_EQ(o.dopType, Settings::kDopType.defaultValue);
}

// Each hostile value on its own, so that one check cannot hide behind another.
TEST_F(ProfileRangeTest, EachOutOfRangeValueAloneFallsBack)
{
    const struct {
        const char* key;
        double value;
    } doubles[] = {{Settings::kStartTime.key, -0.5},       {Settings::kStartTime.key, 86401},
                   {Settings::kDuration.key, -3600},       {Settings::kDuration.key, 0},
                   {Settings::kDuration.key, 5e-304},      {Settings::kDuration.key, 90000},
                   {Settings::kLocalMinusUtc.key, -86401}, {Settings::kLocalMinusUtc.key, 1e300}};
    for (const auto& c : doubles) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        MemoryProfile fresh;
        profile = fresh;
        WriteProfileDouble(profile, kOperands, c.key, c.value);
        const Observed o = Read();
        EXPECT_EQ(o.startTimeOfDay, Settings::kStartTime.defaultValue);
        EXPECT_EQ(o.duration, Settings::kDuration.defaultValue);
        EXPECT_EQ(o.localMinusUtc, Settings::kLocalMinusUtc.defaultValue);
    }
    const struct {
        const char* key;
        int value;
    } ints[] = {{Settings::kUseCurtain.key, -1}, {Settings::kEvMin.key, -1},
                {Settings::kEvMin.key, 900},     {Settings::kDopMode.key, 2},
                {Settings::kDopType.key, -1},    {Settings::kDopType.key, INT_MAX}};
    for (const auto& c : ints) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        MemoryProfile fresh;
        profile = fresh;
        profile.WriteInt(kOptions, c.key, c.value);
        const Observed o = Read();
        EXPECT_EQ(o.useCurtain, Settings::kUseCurtain.defaultValue);
        EXPECT_EQ(o.elevMinTenths, Settings::kEvMin.defaultValue);
        EXPECT_EQ(o.dopMode3D, Settings::kDopMode.defaultValue);
        EXPECT_EQ(o.dopType, Settings::kDopType.defaultValue);
    }
}

TEST_F(ProfileRangeTest, TheEndsOfEachRangeAreKept)
{
    WriteProfileDouble(profile, kOperands, Settings::kStartTime.key, 0);
    WriteProfileDouble(profile, kOperands, Settings::kDuration.key, 86400);
    WriteProfileDouble(profile, kOperands, Settings::kLocalMinusUtc.key, -86400);
    profile.WriteInt(kOptions, Settings::kUseCurtain.key, 1);
    profile.WriteInt(kOptions, Settings::kEvMin.key, 899);
    profile.WriteInt(kOptions, Settings::kDopMode.key, 0);
    profile.WriteInt(kOptions, Settings::kDopType.key, 4);

    const Observed o = Read();
    EXPECT_EQ(o.startTimeOfDay, 0);
    EXPECT_EQ(o.duration, 86400);
    EXPECT_EQ(o.localMinusUtc, -86400);
    EXPECT_EQ(o.useCurtain, 1);
    EXPECT_EQ(o.elevMinTenths, 899);
    EXPECT_EQ(o.dopMode3D, 0);
    EXPECT_EQ(o.dopType, 4);
}

TEST_F(ProfileRangeTest, TheCaptionsShowTheFallbacks)
{
    profile.WriteInt(kOptions, Settings::kEvMin.key, INT_MIN);
    WriteProfileDouble(profile, kOperands, Settings::kDuration.key, 356400);
    CZeltDoc& doc = MakeDocument();
    EXPECT_EQ(doc.ElevMinCaption().find('-'), std::string::npos) << doc.ElevMinCaption();
    EXPECT_NE(doc.ElevMinCaption().find("5.0"), std::string::npos) << doc.ElevMinCaption();
    EXPECT_EQ(doc.EpochCaption().find("99h"), std::string::npos) << doc.EpochCaption();
}

} // namespace
