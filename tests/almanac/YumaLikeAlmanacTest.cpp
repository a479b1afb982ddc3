// The BeiDou and NavIC almanacs in the YUMA layout: the real files, the weeks, time scales and
// inclinations of each system, telling them from GPS YUMA by content, skipped blocks, cut and
// foreign files.
#include "almanac/YumaLikeAlmanac.h"
#include "OrbitFileTestSupport.h"
#include "base/AngleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <set>
#include <string>

using namespace ImportTestSupport;
using namespace OrbitFileTestSupport;
using std::numbers::pi;

namespace
{

const std::string kBeiDouFile = "BDS_20230613.alm";
const std::string kNavicFile = "NAV_2023-121.alm";
const std::string kGpsFile = "2023-164.alm";
constexpr double kSecondsPerWeek = 604800;
constexpr double kAngleTolerance = 1e-12; // rad
// BDT week 909 is GPS week 909 + 1356; BDT runs 14 s behind GPS time.
constexpr int kBeiDouGpsWeek = 2265;
constexpr double kBeiDouToa = 516096;
constexpr double kBdtToGps = 14;
// NavIC week 212 after the April 2019 rollover: the week of 2023-05-01.
constexpr int kNavicWeek = 2260;
constexpr double kNavicToa = 86400;

// C11, a MEO satellite, as the real file writes it.
const std::string kC11 = "******** Week 909 almanac for PRN-11 ********\n"
                         "ID:                         11\n"
                         "Health:                     000\n"
                         "Eccentricity:               1.8339157104E-003\n"
                         "Time of Applicability(s):  516096.0000\n"
                         "Orbital Inclination(rad):   0.0443236558\n"
                         "Rate of Right Ascen(r/s):  -6.6517056400E-009\n"
                         "SQRT(A)  (m 1/2):           5282.594238\n"
                         "Right Ascen at Week(rad):   1.5631994520E+000\n"
                         "Argument of Perigee(rad):  -1.810353493\n"
                         "Mean Anom(rad):            -1.8449182440E+000\n"
                         "Af0(s):                     6.6566470000E-004\n"
                         "Af1(s/s):                   2.1827900000E-011\n"
                         "week:                        909\n"
                         "\n";

// I02, an IGSO satellite, as the real file writes it.
const std::string kI02 = "******** Week 212 almanac for PRN-02 ********\n"
                         "ID:                         02\n"
                         "Health:                     000\n"
                         "Eccentricity:               0.2143859860E-002\n"
                         "Time of Applicability(s):  86400.0000\n"
                         "Orbital Inclination(rad):   0.5056103290\n"
                         "Rate of Right Ascen(r/s):   0.1028614270E-009\n"
                         "SQRT(A)  (m 1/2):           6493.372600\n"
                         "Right Ascen at Week(rad):   0.7350243470E+000\n"
                         "Argument of Perigee(rad):   3.1096862000\n"
                         "Mean Anom(rad):            -0.2867433300E+001\n"
                         "Af0(s):                    -0.1239776610E-004\n"
                         "Af1(s/s):                  -0.2910383050E-010\n"
                         "week:                        212\n"
                         "\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string WithId(const std::string& block, const std::string& from, const std::string& to)
{
    return Replaced(Replaced(block, "PRN-" + from, "PRN-" + to), "ID:                         " + from,
                    "ID:                         " + to);
}

OrbitFileResult Read(const std::string& text, GnssSystem system, const WeekRolloverSettings& rollover = {})
{
    return ReadText(text, [&](const std::uint8_t* data, std::size_t size) {
        return ReadYumaLikeAlmanacBytes(data, size, system, rollover);
    });
}

const KeplerRecord* Find(const OrbitFileResult& result, int number)
{
    const auto it = std::find_if(result.data.kepler.begin(), result.data.kepler.end(),
                                 [number](const KeplerRecord& r) { return r.sat.number == number; });
    return it == result.data.kepler.end() ? nullptr : &*it;
}

TEST(YumaLikeAlmanac, RealBeiDouFileReadsEverySatelliteOnItsOrbit)
{
    const OrbitFileResult result = ReadYumaLikeAlmanac(GnssFile(kBeiDouFile), GnssSystem::BeiDou);
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.recordsRead, 50);
    EXPECT_EQ(result.recordsSkipped, 0);
    ASSERT_EQ(result.data.kepler.size(), 50u);
    std::set<int> numbers;
    std::set<double> references;
    for (const KeplerRecord& r : result.data.kepler) {
        SCOPED_TRACE(r.sat.number);
        numbers.insert(r.sat.number);
        references.insert(r.reference);
        EXPECT_EQ(r.sat.system, GnssSystem::BeiDou);
        EXPECT_EQ(r.message, NavMessage::Almanac);
        EXPECT_EQ(r.validity, kSecondsPerWeek);
        EXPECT_TRUE(r.healthy);
        EXPECT_EQ(r.reference, kBeiDouGpsWeek * kSecondsPerWeek + r.referenceOfWeek + kBdtToGps);
        if (IsBeiDouGeo(r.sat)) {
            EXPECT_NEAR(r.semiMajorAxis, 42164e3, 50e3);
            EXPECT_LT(r.inclination, 3 * kRadiansPerDegree);
        } else if (r.sat.number == 15) {
            // On an orbit of its own: 32 540 km at 45.5 degrees.
            EXPECT_NEAR(r.semiMajorAxis, 32540e3, 10e3);
            EXPECT_NEAR(r.inclination, 45.5 * kRadiansPerDegree, 0.1 * kRadiansPerDegree);
        } else {
            // MEO at 27 906 km or IGSO at 42 164 km, both near 55 degrees.
            EXPECT_TRUE(std::abs(r.semiMajorAxis - 27906e3) < 50e3 ||
                        std::abs(r.semiMajorAxis - 42164e3) < 50e3);
            EXPECT_GT(r.inclination, 49 * kRadiansPerDegree);
            EXPECT_LT(r.inclination, 61 * kRadiansPerDegree);
        }
    }
    EXPECT_EQ(numbers.size(), 50u);
    EXPECT_EQ(*numbers.rbegin(), 61);
    EXPECT_EQ(references.size(), 7u); // README: seven reference times
}

TEST(YumaLikeAlmanac, BeiDouFieldsTakeTheReferenceInclinationAndBdt)
{
    const OrbitFileResult result = ReadYumaLikeAlmanac(GnssFile(kBeiDouFile), GnssSystem::BeiDou);
    const KeplerRecord* c11 = Find(result, 11);
    ASSERT_NE(c11, nullptr);
    EXPECT_EQ(c11->reference, kBeiDouGpsWeek * kSecondsPerWeek + kBeiDouToa + kBdtToGps);
    EXPECT_EQ(c11->referenceOfWeek, kBeiDouToa);
    EXPECT_EQ(c11->clockReference, c11->reference);
    EXPECT_DOUBLE_EQ(c11->semiMajorAxis, 5282.594238 * 5282.594238);
    EXPECT_EQ(c11->eccentricity, 1.8339157104E-003);
    EXPECT_NEAR(c11->inclination, 0.30 * pi + 0.0443236558, kAngleTolerance);
    EXPECT_EQ(c11->rightAscension, 1.5631994520);
    EXPECT_EQ(c11->rightAscensionRate, -6.6517056400E-009);
    EXPECT_EQ(c11->argPerigee, -1.810353493);
    EXPECT_EQ(c11->meanAnomaly, -1.8449182440);
    EXPECT_EQ(c11->af0, 6.6566470000E-004);
    EXPECT_EQ(c11->af1, 2.1827900000E-011);

    // A GEO satellite's line is its inclination.
    const KeplerRecord* c01 = Find(result, 1);
    ASSERT_NE(c01, nullptr);
    EXPECT_EQ(c01->inclination, 0.0304519155);
    const KeplerRecord* c15 = Find(result, 15);
    ASSERT_NE(c15, nullptr);
    EXPECT_EQ(c15->referenceOfWeek, 421888);
    EXPECT_EQ(c15->reference, kBeiDouGpsWeek * kSecondsPerWeek + 421888 + kBdtToGps);
}

TEST(YumaLikeAlmanac, RealNavicFileReadsEverySatelliteOnItsOrbit)
{
    const OrbitFileResult result = ReadYumaLikeAlmanac(GnssFile(kNavicFile), GnssSystem::Navic);
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.recordsRead, 4);
    EXPECT_EQ(result.recordsSkipped, 0);
    ASSERT_EQ(result.data.kepler.size(), 4u);
    const std::set<int> kIgso = {2, 9};
    const std::set<int> kGeo = {3, 6};
    for (const KeplerRecord& r : result.data.kepler) {
        SCOPED_TRACE(r.sat.number);
        EXPECT_EQ(r.sat.system, GnssSystem::Navic);
        EXPECT_TRUE(kIgso.contains(r.sat.number) || kGeo.contains(r.sat.number));
        EXPECT_EQ(r.reference, kNavicWeek * kSecondsPerWeek + kNavicToa);
        EXPECT_NEAR(r.semiMajorAxis, 42164e3, 50e3);
        if (kIgso.contains(r.sat.number)) {
            EXPECT_NEAR(r.inclination, 29 * kRadiansPerDegree, 1 * kRadiansPerDegree);
        } else {
            EXPECT_GT(r.inclination, 2 * kRadiansPerDegree);
            EXPECT_LT(r.inclination, 5 * kRadiansPerDegree);
        }
        EXPECT_TRUE(r.healthy);
    }
    const KeplerRecord* i02 = Find(result, 2);
    ASSERT_NE(i02, nullptr);
    EXPECT_EQ(i02->inclination, 0.5056103290);
    EXPECT_DOUBLE_EQ(i02->semiMajorAxis, 6493.372600 * 6493.372600);
    EXPECT_EQ(i02->meanAnomaly, -2.867433300);
}

TEST(YumaLikeAlmanac, NavicWeekIsResolvedAsAYumaWeek)
{
    const struct {
        const char* name;
        WeekRolloverSettings rollover;
        int week;
    } kCases[] = {
        {"the profile's defaults", {}, 2260},
        {"a rule that adds one rollover", {.limit = 1024, .add = 1024}, 1236},
        {"a clock in 2023", {.currentWeek = 2266}, 2260},
        {"a clock in 2004 takes it one rollover back", {.currentWeek = 1300}, 1236},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(kI02, GnssSystem::Navic, c.rollover);
        ASSERT_EQ(result.data.kepler.size(), 1u) << result.errorText;
        EXPECT_EQ(result.data.kepler[0].reference, c.week * kSecondsPerWeek + kNavicToa);
    }
}

TEST(YumaLikeAlmanac, SystemIsToldByTheOrbitsTheBlocksDescribe)
{
    const std::string beidou = GnssText(kBeiDouFile);
    const std::string blockEnd = "\n\n";
    const std::size_t c01End = beidou.find(blockEnd) + blockEnd.size();
    const std::size_t c10End = beidou.find(blockEnd, c01End) + blockEnd.size();
    const std::string c01 = beidou.substr(0, c01End);
    const struct {
        const char* name;
        std::string head;
        std::optional<GnssSystem> system;
    } kCases[] = {
        {"BeiDou, 4 KB", beidou.substr(0, 4096), GnssSystem::BeiDou},
        {"NavIC", GnssText(kNavicFile), GnssSystem::Navic},
        {"GPS 2023", GnssText(kGpsFile).substr(0, 4096), GnssSystem::Gps},
        {"GPS 2022", ReadWholeFile(std::string(ZELT_TEST_DATA) + "/almanacs/yuma-week0149-2022-02-17.txt"),
         GnssSystem::Gps},
        {"a BeiDou MEO", kC11, GnssSystem::BeiDou},
        {"a BeiDou IGSO numbered above 14", WithId(beidou.substr(c01End, c10End - c01End), "10", "38"),
         GnssSystem::BeiDou},
        {"a NavIC IGSO", kI02, GnssSystem::Navic},
        // A GEO and an IGSO numbered up to 14, written as offsets: NavIC could write the same.
        {"BeiDou C01 and C10 alone", beidou.substr(0, c10End), std::nullopt},
        {"an IGSO's inclination numbered 15", WithId(kI02, "02", "15"), std::nullopt},
        {"GPS and BeiDou together", GnssText(kGpsFile).substr(0, 2000) + "\n\n" + kC11, std::nullopt},
        {"a SEM almanac",
         ReadWholeFile(std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt"), std::nullopt},
        {"a GLONASS almanac", GnssText("MCCT_230613.agl"), std::nullopt},
        {"empty", "", std::nullopt},
        {"C01 alone", c01, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YumaLikeAlmanacSystem(c.head), c.system);
    }
}

TEST(YumaLikeAlmanac, OtherFilesAreRefused)
{
    const struct {
        const char* name;
        std::string text;
        GnssSystem system;
    } kCases[] = {
        {"empty", "", GnssSystem::BeiDou},
        {"random bytes", RandomBytes(4096, 5), GnssSystem::Navic},
        {"GPS YUMA as BeiDou", GnssText(kGpsFile), GnssSystem::BeiDou},
        {"GPS YUMA as NavIC", GnssText(kGpsFile), GnssSystem::Navic},
        {"NavIC as BeiDou", GnssText(kNavicFile), GnssSystem::BeiDou},
        {"BeiDou as NavIC", GnssText(kBeiDouFile), GnssSystem::Navic},
        {"a Galileo almanac XML", GnssText("2023-06-09.xml"), GnssSystem::BeiDou},
        {"a system without such a file", kC11, GnssSystem::Galileo},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(c.text, c.system);
        EXPECT_NE(result.errorText, "");
        EXPECT_TRUE(result.data.kepler.empty());
    }
}

TEST(YumaLikeAlmanac, BadBlockIsSkippedAndCounted)
{
    const std::string c12 = WithId(kC11, "11", "12");
    const struct {
        const char* name;
        std::string bad;
        std::string good;
        GnssSystem system;
    } kCases[] = {
        {"BeiDou number 64", WithId(kC11, "11", "64"), c12, GnssSystem::BeiDou},
        {"NavIC number 15", WithId(kI02, "02", "15"), WithId(kI02, "02", "09"), GnssSystem::Navic},
        {"no eccentricity", Replaced(kC11, "Eccentricity:               1.8339157104E-003\n", ""), c12,
         GnssSystem::BeiDou},
        {"BDT week beyond 13 bits", Replaced(Replaced(kC11, "909\n", "9000\n"), "Week 909", "Week 9000"), c12,
         GnssSystem::BeiDou},
        {"heading and week line disagree", Replaced(kC11, "909\n", "90\n"), c12, GnssSystem::BeiDou},
        {"an orbit within the Earth", Replaced(kC11, "5282.594238", "1000.0"), c12, GnssSystem::BeiDou},
        {"a node rate of 1e308", Replaced(kC11, "-6.6517056400E-009", "1E308"), c12, GnssSystem::BeiDou},
        {"a perigee beyond a turn", Replaced(kC11, "-1.810353493", "-1.810353493E+07"), c12,
         GnssSystem::BeiDou},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(c.bad + c.good, c.system);
        EXPECT_EQ(result.errorText, "");
        EXPECT_EQ(result.recordsRead, 1);
        EXPECT_EQ(result.recordsSkipped, 1);
        ASSERT_EQ(result.data.kepler.size(), 1u);
        EXPECT_EQ(result.data.kepler[0].sat.number, c.system == GnssSystem::Navic ? 9 : 12);
    }
}

// Any cut keeps the blocks before it, in order, and never a block with a cut week.
TEST(YumaLikeAlmanac, CutFileKeepsTheBlocksBeforeTheCut)
{
    const std::string text = GnssText(kBeiDouFile);
    const OrbitFileResult whole = Read(text, GnssSystem::BeiDou);
    ASSERT_EQ(whole.data.kepler.size(), 50u);
    for (std::size_t cut = 1; cut < text.size(); cut += 211) {
        SCOPED_TRACE(cut);
        const std::string head = text.substr(0, cut);
        const OrbitFileResult part = Read(head, GnssSystem::BeiDou);
        std::size_t complete = 0;
        for (std::size_t at = head.find("\n\n"); at != std::string::npos; at = head.find("\n\n", at + 2))
            ++complete;
        ASSERT_GE(part.data.kepler.size(), complete);
        ASSERT_LE(part.data.kepler.size(), complete + 1);
        for (std::size_t i = 0; i < part.data.kepler.size(); ++i) {
            EXPECT_EQ(part.data.kepler[i].sat, whole.data.kepler[i].sat);
            EXPECT_EQ(part.data.kepler[i].reference, whole.data.kepler[i].reference);
        }
    }
}

} // namespace
