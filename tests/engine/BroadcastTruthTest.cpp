// The broadcast orbits of 2023-01-01 against the precise orbits of the same day: how far the model
// on the navigation file's records puts each satellite from where it was.
#include "engine/KeplerOrbit.h"

#include "Sp3Orbits.h"
#include "almanac/RinexNavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

const std::string kNavigationFile =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
const std::string kPreciseFile =
    std::string(ZELT_TEST_DATA) + "/gnss/GFZ0MGXRAP_20230010000_01D_05M_ORB.SP3.gz";

constexpr double kHour = 3600;
// Each group must be compared at this many instants at least, so that a reader that drops most
// records cannot pass.
constexpr std::size_t kMinSamplesPerGroup = 200;

// The satellites compared, grouped as their broadcast orbits differ in quality.
enum Group { kGps, kGalileo, kQzss, kBeiDouMeoIgso, kBeiDouGeo, kGroupCount };

struct GroupGoal {
    const char* name;
    double medianM;
    double maxM;
};

// The broadcast orbits refer to the antenna's phase centre, the precise ones to the centre of mass:
// part of what remains is that offset. For BeiDou the maximum holds for BeiDou-3 (PRN 19 and above).
constexpr std::array<GroupGoal, kGroupCount> kGoals = {
    GroupGoal{"GPS", 2, 6}, GroupGoal{"Galileo", 2, 6}, GroupGoal{"QZSS", 2, 6},
    GroupGoal{"BeiDou MEO/IGSO", 2, 6}, GroupGoal{"BeiDou GEO", 10, 10}};
// BeiDou-2's broadcast orbits carry along-track errors of their own, steady over the day and already
// there at the reference time (C04 24 m, C01 17 m, C07 10 m on this day).
constexpr double kBeiDou2MaxM = 30;
constexpr int kFirstBeiDou3 = 19;
// A tenth of a degree seen from 20,000 km, about the nearest a navigation satellite comes.
constexpr double kTenthOfDegreeAtMeoRangeM = 2e7 * 0.1 * 3.14159265358979 / 180;

std::optional<Group> GroupOf(SatelliteId sat)
{
    switch (sat.system) {
    case GnssSystem::Gps:
        return kGps;
    case GnssSystem::Galileo:
        return kGalileo;
    case GnssSystem::Qzss:
        return kQzss;
    case GnssSystem::BeiDou:
        return IsBeiDouGeo(sat) ? kBeiDouGeo : kBeiDouMeoIgso;
    default:
        return std::nullopt;
    }
}

bool IsBeiDou2(SatelliteId sat)
{
    return sat.system == GnssSystem::BeiDou && sat.number < kFirstBeiDou3;
}

struct Figures {
    double median = 0;
    double max = 0;
    std::size_t count = 0;
};

Figures FiguresOf(std::vector<double> errors)
{
    Figures f;
    f.count = errors.size();
    if (errors.empty())
        return f;
    std::sort(errors.begin(), errors.end());
    const std::size_t middle = errors.size() / 2;
    f.median = errors.size() % 2 == 1 ? errors[middle] : (errors[middle - 1] + errors[middle]) / 2;
    f.max = errors.back();
    return f;
}

double Distance(const std::array<double, 3>& p, double x, double y, double z)
{
    return std::hypot(p[0] - x, p[1] - y, p[2] - z);
}

// The position the prediction's block path gives.
std::array<double, 3> BlockPosition(const KeplerTerms& terms, GpsTime t)
{
    ObservationBlock block;
    ObserveKeplerBlock(terms, PredictionSite(), &t, 1, block);
    return {block.satX[0], block.satY[0], block.satZ[0]};
}

// The healthy records of each satellite.
using RecordsBySatellite = std::map<SatelliteId, std::vector<KeplerRecord>>;

RecordsBySatellite HealthyRecords(const OrbitData& data)
{
    RecordsBySatellite records;
    for (const KeplerRecord& r : data.kepler) {
        if (r.healthy)
            records[r.sat].push_back(r);
    }
    return records;
}

// The record nearest in time to `t` among those valid at `t`.
const KeplerRecord* NearestValid(const std::vector<KeplerRecord>& records, GpsTime t)
{
    const KeplerRecord* nearest = nullptr;
    for (const KeplerRecord& r : records) {
        const double distance = std::fabs(t - r.reference);
        if (distance <= r.validity && (nearest == nullptr || distance < std::fabs(t - nearest->reference)))
            nearest = &r;
    }
    return nearest;
}

// Both files are read once for the suite.
class BroadcastTruthTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        navigation_ = std::make_unique<RinexNavResult>(ReadRinexNavFile(kNavigationFile));
        precise_ = std::make_unique<Sp3Orbits>(ReadSp3Orbits(kPreciseFile));
    }

    static void TearDownTestSuite()
    {
        navigation_.reset();
        precise_.reset();
    }

    void SetUp() override
    {
        ASSERT_EQ(navigation_->errorText, "");
        ASSERT_EQ(precise_->errorText, "");
        ASSERT_FALSE(precise_->epochs.empty());
    }

    inline static std::unique_ptr<RinexNavResult> navigation_;
    inline static std::unique_ptr<Sp3Orbits> precise_;
};

struct Sample {
    SatelliteId sat;
    Group group;
    double errorM;
};

template <class Keep> Figures FiguresOf(const std::vector<Sample>& samples, Keep keep)
{
    std::vector<double> errors;
    for (const Sample& s : samples) {
        if (keep(s))
            errors.push_back(s.errorM);
    }
    return FiguresOf(std::move(errors));
}

void Print(const char* name, const Figures& f)
{
    std::printf("  %-18s median %5.2f m  max %6.2f m  (%zu instants)\n", name, f.median, f.max, f.count);
}

// Every five minutes of the day, every satellite with a healthy record valid at that instant, the
// nearest such record in time.
TEST_F(BroadcastTruthTest, OrbitsWithinTheirValidityMeetThePreciseOrbits)
{
    const RecordsBySatellite records = HealthyRecords(navigation_->data);
    std::vector<Sample> samples;
    for (const Sp3Epoch& epoch : precise_->epochs) {
        for (const Sp3Position& truth : epoch.positions) {
            const std::optional<Group> group = GroupOf(truth.sat);
            const auto found = records.find(truth.sat);
            if (!group || found == records.end())
                continue;
            if (const KeplerRecord* record = NearestValid(found->second, epoch.time)) {
                const std::array<double, 3> p = BlockPosition(MakeKeplerTerms(*record), epoch.time);
                samples.push_back({truth.sat, *group, Distance(truth.position, p[0], p[1], p[2])});
            }
        }
    }
    std::printf("broadcast against precise orbits, 2023-01-01 every 5 min, 3D error:\n");
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupGoal& goal = kGoals[g];
        const Figures all = FiguresOf(samples, [g](const Sample& s) { return s.group == g; });
        Print(goal.name, all);
        EXPECT_GE(all.count, kMinSamplesPerGroup) << goal.name;
        EXPECT_LE(all.median, goal.medianM) << goal.name;
        if (g != kBeiDouMeoIgso && g != kBeiDouGeo) {
            EXPECT_LE(all.max, goal.maxM) << goal.name;
            continue;
        }
        const Figures beiDou3 =
            FiguresOf(samples, [g](const Sample& s) { return s.group == g && !IsBeiDou2(s.sat); });
        const Figures beiDou2 =
            FiguresOf(samples, [g](const Sample& s) { return s.group == g && IsBeiDou2(s.sat); });
        Print("  of which BDS-3", beiDou3);
        Print("  of which BDS-2", beiDou2);
        EXPECT_GT(beiDou3.count, 0U) << goal.name;
        EXPECT_LE(beiDou3.max, goal.maxM) << goal.name;
        EXPECT_LE(beiDou2.max, kBeiDou2MaxM) << goal.name;
    }
}

// A record used far beyond its span: each satellite's record nearest the day's start against the
// precise orbits up to 24 h later, as the engine carries it on (every term) and with its harmonic
// terms dropped. In the hours just past its span the full model is the better; a day on, it still
// points within the tenth of a degree the views show, seen from the ground.
TEST_F(BroadcastTruthTest, RecordsExtendedBeyondTheirSpan)
{
    struct Horizon {
        const char* name;
        double fromS;
        double toS;
    };
    constexpr std::array<Horizon, 4> kHorizons = {
        Horizon{"within 1 h", 0, 1 * kHour}, Horizon{"2-3 h", 2 * kHour, 3 * kHour},
        Horizon{"11.5-12.5 h", 11.5 * kHour, 12.5 * kHour}, Horizon{"22-24 h", 22 * kHour, 24 * kHour}};
    constexpr std::size_t kJustPastTheSpan = 1;
    constexpr double kNearStartS = 1 * kHour;
    const GpsTime dayStart = precise_->epochs.front().time;
    std::map<SatelliteId, KeplerRecord> first;
    for (const auto& [sat, list] : HealthyRecords(navigation_->data)) {
        for (const KeplerRecord& r : list) {
            const double distance = std::fabs(r.reference - dayStart);
            if (distance <= kNearStartS &&
                (!first.contains(sat) || distance < std::fabs(first[sat].reference - dayStart)))
                first[sat] = r;
        }
    }
    std::array<std::array<std::vector<Sample>, 2>, kHorizons.size()> samples;
    for (const Sp3Epoch& epoch : precise_->epochs) {
        for (const Sp3Position& truth : epoch.positions) {
            const std::optional<Group> group = GroupOf(truth.sat);
            const auto found = first.find(truth.sat);
            if (!group || found == first.end())
                continue;
            const double tk = epoch.time - found->second.reference;
            for (std::size_t h = 0; h < kHorizons.size(); ++h) {
                if (tk < kHorizons[h].fromS || tk >= kHorizons[h].toS)
                    continue;
                KeplerRecord secular = found->second;
                secular.cuc = secular.cus = secular.crc = secular.crs = secular.cic = secular.cis = 0;
                for (std::size_t model = 0; model < 2; ++model) {
                    const std::array<double, 3> p =
                        BlockPosition(MakeKeplerTerms(model == 0 ? found->second : secular), epoch.time);
                    samples[h][model].push_back(
                        {truth.sat, *group, Distance(truth.position, p[0], p[1], p[2])});
                }
            }
        }
    }
    std::printf(
        "records of the day's start extended, 3D error median / max in m, all terms | secular only:\n");
    for (int g = 0; g < kGroupCount; ++g) {
        std::printf("  %-16s", kGoals[g].name);
        for (std::size_t h = 0; h < kHorizons.size(); ++h) {
            std::printf("  %s:", kHorizons[h].name);
            std::array<double, 2> medians{};
            for (std::size_t model = 0; model < 2; ++model) {
                const Figures f = FiguresOf(samples[h][model], [g](const Sample& s) { return s.group == g; });
                std::printf(" %.0f/%.0f", f.median, f.max);
                medians[model] = f.median;
                EXPECT_GT(f.count, 0U) << kGoals[g].name << " " << kHorizons[h].name;
                EXPECT_LE(f.max, kTenthOfDegreeAtMeoRangeM) << kGoals[g].name << " " << kHorizons[h].name;
            }
            if (h == kJustPastTheSpan) {
                EXPECT_LT(medians[0], medians[1]) << kGoals[g].name;
            }
        }
        std::printf("\n");
    }
}

} // namespace
