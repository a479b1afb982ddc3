#include "engine/PredictionEngine.h"

#include "FakeUi.h"
#include "TestConstellation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr GpsTime kStart = TestConstellation::kReferenceTime;
constexpr double kTwelveHours = 43200;

// One wall from north to south through east, up to 40 degrees.
CObstructionArray EasternWall()
{
    CObstruction wall;
    wall.points = {{0, 0}, {1800, 0}, {1800, 400}, {0, 400}};
    CObstructionArray curtain;
    curtain.obstructions.push_back(wall);
    return curtain;
}

// The constellation over twelve hours, the current time two hours in, behind the eastern wall.
void Prepare(PredictionEngine& engine)
{
    ASSERT_TRUE(engine.LoadAlmanacSet(TestConstellation::Set()));
    engine.SetEpoch(kStart, kTwelveHours, kStart + 7200);
    engine.SetCurtain(EasternWall());
    engine.SetUseCurtain(1);
}

// The first sample, visibility or DOP that the two engines read differently; empty when none.
std::string FirstDifference(const PredictionEngine& a, const PredictionEngine& b)
{
    for (int sv = a.Available().First(); sv >= 0; a.Available().Next(sv)) {
        for (int k = 0; k < kSampleSlotCount; ++k) {
            const std::string where = "sv " + std::to_string(sv) + " k " + std::to_string(k);
            const SampleSlot& x = a.Sample(sv, k);
            const SampleSlot& y = b.Sample(sv, k);
            if (x.rangeM != y.rangeM || x.rangeRate != y.rangeRate || x.azTenths != y.azTenths ||
                x.elTenths != y.elTenths)
                return "sample of " + where;
            if (a.IsVisibleAtSample(sv, k) != b.IsVisibleAtSample(sv, k))
                return "visibility of " + where;
        }
    }
    for (int k = 0; k < kSampleSlotCount; ++k) {
        if (a.DopAt(k) != b.DopAt(k))
            return "DOP at k " + std::to_string(k);
    }
    return {};
}

struct SetterCase {
    const char* name;
    void (*set)(PredictionEngine& engine);
};

const SetterCase kSetters[] = {
    {"position", [](PredictionEngine& e) { e.SetPosition(-0.75, 2.57, 50); }},
    {"curtain",
     [](PredictionEngine& e) {
         CObstructionArray west = EasternWall();
         west.obstructions[0].points = {{1800, 0}, {3600, 0}, {3600, 400}, {1800, 400}};
         e.SetCurtain(west);
     }},
    {"curtain use", [](PredictionEngine& e) { e.SetUseCurtain(0); }},
    {"mask", [](PredictionEngine& e) { e.SetElevMinTenths(250); }},
    {"deselection",
     [](PredictionEngine& e) {
         SvSet deselected;
         deselected.Add(3);
         deselected.Add(7);
         e.SetDeselected(deselected);
     }},
    {"start", [](PredictionEngine& e) { e.SetEpoch(kStart + 5000, kTwelveHours, kStart + 7200); }},
    {"step", [](PredictionEngine& e) { e.SetEpoch(kStart, 2 * kTwelveHours, kStart + 7200); }},
    {"current time", [](PredictionEngine& e) { e.SetCurrentTime(kStart + 20000); }},
};

// A setter applied after every sample was read leaves the engine reading as one given the same
// setting before any read, with nothing cleared by hand; and the setting does change the readings.
TEST(PredictionSettersTest, ReadingsFollowEverySetterWithoutClearing)
{
    for (const SetterCase& c : kSetters) {
        FakeUi ui;
        PredictionEngine before(ui);
        PredictionEngine changed(ui);
        PredictionEngine fresh(ui);
        for (PredictionEngine* engine : {&before, &changed, &fresh})
            Prepare(*engine);
        ASSERT_EQ(FirstDifference(changed, before), "") << c.name;

        c.set(changed);
        c.set(fresh);
        EXPECT_EQ(FirstDifference(changed, fresh), "") << c.name;
        EXPECT_NE(FirstDifference(changed, before), "") << c.name;
    }
}

} // namespace
