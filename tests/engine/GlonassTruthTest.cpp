// The GLONASS broadcast orbits of 2023-01-01 against the precise orbits of the same day: how far the
// integrated state vectors, and a record carried for hours, put each satellite from where it was.
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassOrbit.h"

#include "Sp3Orbits.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

const std::string kNavigationFile =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
const std::string kPreciseFile =
    std::string(ZELT_TEST_DATA) + "/gnss/GFZ0MGXRAP_20230010000_01D_05M_ORB.SP3.gz";

// A record serves the quarter hour either side of its tb.
constexpr double kHalfValidity = 900; // s

struct Figures {
    double median = 0;
    double max = 0;
    std::size_t count = 0;
};

Figures FiguresOf(std::vector<double> gaps)
{
    if (gaps.empty())
        return {};
    std::sort(gaps.begin(), gaps.end());
    return {gaps[gaps.size() / 2], gaps.back(), gaps.size()};
}

double Gap(const SatelliteState& s, const Sp3Position& truth)
{
    return std::hypot(s.x - truth.position[0], s.y - truth.position[1], s.z - truth.position[2]);
}

class GlonassTruthTest : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        const RinexNavResult navigation = ReadRinexNavFile(kNavigationFile);
        ASSERT_TRUE(navigation.errorText.empty()) << navigation.errorText;
        for (const GlonassEphemeris& e : navigation.data.glonassEphemerides) {
            if (e.healthy)
                records_[e.slot].push_back(e);
        }
        for (auto& [slot, list] : records_) {
            std::sort(list.begin(), list.end(), [](const GlonassEphemeris& a, const GlonassEphemeris& b) {
                return a.reference < b.reference;
            });
        }
        truth_ = ReadSp3Orbits(kPreciseFile);
        ASSERT_TRUE(truth_.errorText.empty()) << truth_.errorText;
    }

    static const GlonassEphemeris* Nearest(int slot, double t)
    {
        const auto found = records_.find(slot);
        if (found == records_.end())
            return nullptr;
        const GlonassEphemeris* best = nullptr;
        for (const GlonassEphemeris& e : found->second) {
            if (std::fabs(e.reference - t) <= kHalfValidity &&
                (best == nullptr || std::fabs(e.reference - t) < std::fabs(best->reference - t)))
                best = &e;
        }
        return best;
    }

    static std::map<int, std::vector<GlonassEphemeris>> records_;
    static Sp3Orbits truth_;
};

std::map<int, std::vector<GlonassEphemeris>> GlonassTruthTest::records_;
Sp3Orbits GlonassTruthTest::truth_;

// Every 5 minutes of the day, every GLONASS satellite of the precise file from its nearest healthy
// record within a quarter hour. The broadcast orbits are good to a few metres (measured: median 2.8 m,
// max 8.8 m over 6048 instants of 21 satellites, R22 the worst with a steady 6-9 m); the goal is 10 m.
TEST_F(GlonassTruthTest, NearestRecordsAgreeWithThePreciseOrbits)
{
    constexpr double kMedianGoal = 5; // m
    constexpr double kMaxGoal = 10;   // m
    // All 21 GLONASS satellites of the precise file over most of the 288 epochs.
    constexpr std::size_t kMinInstants = 5000;
    std::vector<double> gaps;
    std::map<int, std::vector<double>> bySlot;
    for (const Sp3Epoch& epoch : truth_.epochs) {
        for (const Sp3Position& p : epoch.positions) {
            if (p.sat.system != GnssSystem::Glonass)
                continue;
            const GlonassEphemeris* record = Nearest(p.sat.number, epoch.time);
            if (record == nullptr)
                continue;
            const std::optional<SatelliteState> s = GlonassEphemerisState(*record, epoch.time);
            ASSERT_TRUE(s.has_value()) << RinexId(p.sat);
            gaps.push_back(Gap(*s, p));
            bySlot[p.sat.number].push_back(gaps.back());
        }
    }
    for (const auto& [slot, slotGaps] : bySlot) {
        const Figures f = FiguresOf(slotGaps);
        std::printf("R%02d: %zu instants, median %.2f m, max %.2f m\n", slot, f.count, f.median, f.max);
    }
    const Figures all = FiguresOf(gaps);
    std::printf("GLONASS broadcast against GFZ precise orbits: %zu instants, median %.2f m, max %.2f m\n",
                all.count, all.median, all.max);
    EXPECT_GE(all.count, kMinInstants);
    EXPECT_LT(all.median, kMedianGoal);
    EXPECT_LT(all.max, kMaxGoal);
}

// Each satellite's first record of the day carried hours on, against the precise orbits: within the
// 1-2 km a planner allows (measured over the 21 satellites: median 0.43, 0.72 and 1.4 km, max 1.5,
// 1.6 and 3.3 km after 6, 12 and 23 hours).
TEST_F(GlonassTruthTest, RecordsCarriedForHoursStayWithinAPlannersBudget)
{
    struct Case {
        double hours;
        double medianGoal; // m
        double maxGoal;    // m
    };
    constexpr Case kCases[] = {{6, 1000, 2500}, {12, 1500, 3000}, {23, 2000, 4000}};
    // The precise file's epoch nearest the hours asked: within half its 5-minute spacing.
    constexpr double kHalfSpacing = 150; // s
    for (const Case& c : kCases) {
        std::vector<double> gaps;
        for (const auto& [slot, list] : records_) {
            const GlonassEphemeris& first = list.front();
            for (const Sp3Epoch& epoch : truth_.epochs) {
                if (std::fabs(epoch.time - first.reference - c.hours * 3600) > kHalfSpacing)
                    continue;
                for (const Sp3Position& p : epoch.positions) {
                    if (p.sat.system != GnssSystem::Glonass || p.sat.number != slot)
                        continue;
                    const std::optional<SatelliteState> s = GlonassExtendedState(first, epoch.time);
                    ASSERT_TRUE(s.has_value()) << slot;
                    gaps.push_back(Gap(*s, p));
                }
            }
        }
        const Figures f = FiguresOf(gaps);
        std::printf(
            "GLONASS first record carried %.0f h against GFZ: %zu satellites, median %.0f m, max %.0f m\n",
            c.hours, f.count, f.median, f.max);
        EXPECT_GE(f.count, 15u) << c.hours;
        EXPECT_LT(f.median, c.medianGoal) << c.hours;
        EXPECT_LT(f.max, c.maxGoal) << c.hours;
    }
}

} // namespace
