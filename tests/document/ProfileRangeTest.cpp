// Settings read at start-up are held to the ranges that the dialogs and the command line allow: a
// hostile settings file gave captions like "Ev Min: -214748364.8 deg".

#include "DocumentFixture.h"
#include "document/ProfileKeys.h"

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
        return {e.timeZone.ToLocal(e.startTime) - kToday * 86400.0,
                e.duration,
                e.timeZone.OffsetAt(e.startTime),
                e.useCurtain,
                e.elevMinTenths,
                e.dopMode3D,
                e.dopType};
    }
};

TEST_F(ProfileRangeTest, ValuesOutsideTheirRangeFallBackToTheDefaults)
{
    WriteProfileDouble(profile, kOperands, kStartTime, 86400.5);
    WriteProfileDouble(profile, kOperands, kDuration, std::numeric_limits<double>::max());
    WriteProfileDouble(profile, kOperands, kLocalMinusUtc, 356400); // 99 h
    profile.WriteInt(kOptions, kUseCurtain, 2);
    profile.WriteInt(kOptions, kEvMin, INT_MIN);
    profile.WriteInt(kOptions, kDopMode, -1);
    profile.WriteInt(kOptions, kDopType, 5);

    const Observed o = Read();
    EXPECT_EQ(o.startTimeOfDay, kStartTimeDefault);
    EXPECT_EQ(o.duration, kDurationDefault);
    EXPECT_EQ(o.localMinusUtc, kLocalMinusUtcDefault);
    EXPECT_EQ(o.useCurtain, kUseCurtainDefault);
    EXPECT_EQ(o.elevMinTenths, kEvMinDefault);
    EXPECT_EQ(o.dopMode3D, kDopModeDefault);
    EXPECT_EQ(o.dopType, kDopTypeDefault);
}

// Each hostile value on its own, so that one check cannot hide behind another.
TEST_F(ProfileRangeTest, EachOutOfRangeValueAloneFallsBack)
{
    const struct {
        const char* key;
        double value;
    } doubles[] = {{kStartTime, -0.5},       {kStartTime, 86401},    {kDuration, -3600},
                   {kDuration, 0},           {kDuration, 5e-304},    {kDuration, 90000},
                   {kLocalMinusUtc, -86401}, {kLocalMinusUtc, 1e300}};
    for (const auto& c : doubles) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        MemoryProfile fresh;
        profile = fresh;
        WriteProfileDouble(profile, kOperands, c.key, c.value);
        const Observed o = Read();
        EXPECT_EQ(o.startTimeOfDay, kStartTimeDefault);
        EXPECT_EQ(o.duration, kDurationDefault);
        EXPECT_EQ(o.localMinusUtc, kLocalMinusUtcDefault);
    }
    const struct {
        const char* key;
        int value;
    } ints[] = {{kUseCurtain, -1}, {kEvMin, -1},   {kEvMin, 900},
                {kDopMode, 2},     {kDopType, -1}, {kDopType, INT_MAX}};
    for (const auto& c : ints) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        MemoryProfile fresh;
        profile = fresh;
        profile.WriteInt(kOptions, c.key, c.value);
        const Observed o = Read();
        EXPECT_EQ(o.useCurtain, kUseCurtainDefault);
        EXPECT_EQ(o.elevMinTenths, kEvMinDefault);
        EXPECT_EQ(o.dopMode3D, kDopModeDefault);
        EXPECT_EQ(o.dopType, kDopTypeDefault);
    }
}

TEST_F(ProfileRangeTest, TheEndsOfEachRangeAreKept)
{
    WriteProfileDouble(profile, kOperands, kStartTime, 0);
    WriteProfileDouble(profile, kOperands, kDuration, 86400);
    WriteProfileDouble(profile, kOperands, kLocalMinusUtc, -86400);
    profile.WriteInt(kOptions, kUseCurtain, 1);
    profile.WriteInt(kOptions, kEvMin, 899);
    profile.WriteInt(kOptions, kDopMode, 0);
    profile.WriteInt(kOptions, kDopType, 4);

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
    profile.WriteInt(kOptions, kEvMin, INT_MIN);
    WriteProfileDouble(profile, kOperands, kDuration, 356400);
    CZeltDoc& doc = MakeDocument();
    EXPECT_EQ(doc.ElevMinCaption().find('-'), std::string::npos) << doc.ElevMinCaption();
    EXPECT_NE(doc.ElevMinCaption().find("5.0"), std::string::npos) << doc.ElevMinCaption();
    EXPECT_EQ(doc.EpochCaption().find("99h"), std::string::npos) << doc.EpochCaption();
}

} // namespace
