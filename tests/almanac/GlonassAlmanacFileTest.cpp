// The GLONASS almanac of the Russian information and analysis centre: the real 2023-06-13 file, the
// units and Moscow time, line ends, skipped records, cut and foreign files, and the content test.
#include "almanac/GlonassAlmanacFile.h"
#include "OrbitFileTestSupport.h"
#include "base/AngleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

using namespace ImportTestSupport;
using namespace OrbitFileTestSupport;
using std::numbers::pi;

namespace
{

const std::string kRealFile = "MCCT_230613.agl";
constexpr double kSecondsPerWeek = 604800;
constexpr double kAngleTolerance = 1e-12; // rad: products of the file's numbers with pi
// GPS week 2266 began on Sunday 2023-06-11; the almanac day N, 2023-06-12, began at 00:00 Moscow
// time, that is 2023-06-11 21:00 UTC, 21:00:18 GPS time.
constexpr double kDayNStart = 2266 * kSecondsPerWeek + 21 * 3600 + 18;

// The first two records of the real file.
const std::string kTwoRecords =
    "13 06 2023   28800\n"
    " 1   1  1  12 06 2023  0.805350000E+04  0.000000000E+00  0.000000000E+00 -0.572204590E-04\n"
    "-0.7771759E+00  0.8160591E-02 -0.1181641E+00  0.4215240E-03 -0.2655412E+04  0.9765625E-03\n"
    "13 06 2023   28801\n"
    " 2  -4  1  12 06 2023  0.133302500E+05  0.000000000E+00  0.000000000E+00  0.190734863E-04\n"
    "-0.8885565E+00  0.1061344E-01 -0.7033691E+00  0.2080917E-02 -0.2655869E+04  0.7934570E-03\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

OrbitFileResult Read(const std::string& text)
{
    return ReadText(text, ReadGlonassAlmanacBytes);
}

TEST(GlonassAlmanacFile, RealFileReadsEverySlotOnAGlonassOrbit)
{
    const OrbitFileResult result = ReadGlonassAlmanacFile(GnssFile(kRealFile));
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.recordsRead, 24);
    EXPECT_EQ(result.recordsSkipped, 0);
    ASSERT_EQ(result.data.glonassAlmanacs.size(), 24u);
    EXPECT_TRUE(result.data.kepler.empty());
    std::set<int> slots;
    for (const GlonassAlmanac& a : result.data.glonassAlmanacs) {
        SCOPED_TRACE(a.slot);
        slots.insert(a.slot);
        // GLONASS orbits: 64.8 degrees (63.6-66.1 in this file), a draconic period of 11 h 15 min 44 s (43200
        // - 2656 s), nearly circular; the node crossed on day N.
        EXPECT_GT(63 * kRadiansPerDegree + a.inclinationDelta, 62.8 * kRadiansPerDegree);
        EXPECT_LT(63 * kRadiansPerDegree + a.inclinationDelta, 66.8 * kRadiansPerDegree);
        EXPECT_NEAR(a.draconicPeriodDelta, -2656, 1);
        EXPECT_LT(std::abs(a.draconicPeriodRate), 0.0025);
        EXPECT_GT(a.eccentricity, 0);
        EXPECT_LT(a.eccentricity, 0.003);
        EXPECT_LE(std::abs(a.ascendingNodeLongitude), pi);
        EXPECT_LE(std::abs(a.argPerigee), pi);
        EXPECT_GE(a.ascendingNodeTime, kDayNStart);
        EXPECT_LT(a.ascendingNodeTime, kDayNStart + 86400);
        EXPECT_GE(a.frequencyChannel, -7);
        EXPECT_LE(a.frequencyChannel, 6);
        EXPECT_LT(std::abs(a.tau), 1e-3);
        EXPECT_TRUE(a.healthy);
    }
    EXPECT_EQ(slots.size(), 24u);
    EXPECT_EQ(*slots.begin(), 1);
    EXPECT_EQ(*slots.rbegin(), 24);
}

TEST(GlonassAlmanacFile, FieldsAreConvertedFromSemicirclesAndMoscowTime)
{
    const OrbitFileResult result = Read(kTwoRecords);
    ASSERT_EQ(result.data.glonassAlmanacs.size(), 2u);
    const GlonassAlmanac& a = result.data.glonassAlmanacs[0];
    EXPECT_EQ(a.slot, 1);
    EXPECT_EQ(a.frequencyChannel, 1);
    EXPECT_EQ(a.health, 1u);
    EXPECT_TRUE(a.healthy);
    EXPECT_EQ(a.ascendingNodeTime, kDayNStart + 8053.5);
    EXPECT_NEAR(a.ascendingNodeLongitude, -0.7771759 * pi, kAngleTolerance);
    EXPECT_NEAR(a.inclinationDelta, 0.8160591e-2 * pi, kAngleTolerance);
    EXPECT_NEAR(a.argPerigee, -0.1181641 * pi, kAngleTolerance);
    EXPECT_EQ(a.eccentricity, 0.4215240e-3);
    EXPECT_EQ(a.draconicPeriodDelta, -2655.412);
    EXPECT_EQ(a.draconicPeriodRate, 0.9765625e-3);
    EXPECT_EQ(a.tau, -0.572204590e-4);
    EXPECT_EQ(result.data.glonassAlmanacs[1].frequencyChannel, -4);
    EXPECT_EQ(result.data.glonassAlmanacs[1].ascendingNodeTime, kDayNStart + 13330.25);
}

TEST(GlonassAlmanacFile, LineEndsAndEmptyLinesDoNotMatter)
{
    const OrbitFileResult plain = Read(kTwoRecords);
    const std::string spaced =
        Replaced(WithLineEnds(kTwoRecords, "\r\n"), "13 06 2023   28801", "\r\n \t\r\n13 06 2023 28801");
    const OrbitFileResult read = Read(spaced);
    ASSERT_EQ(read.data.glonassAlmanacs.size(), 2u) << read.errorText;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.data.glonassAlmanacs[i].slot, plain.data.glonassAlmanacs[i].slot);
        EXPECT_EQ(read.data.glonassAlmanacs[i].ascendingNodeTime,
                  plain.data.glonassAlmanacs[i].ascendingNodeTime);
        EXPECT_EQ(read.data.glonassAlmanacs[i].draconicPeriodRate,
                  plain.data.glonassAlmanacs[i].draconicPeriodRate);
    }
}

struct BadRecordCase {
    const char* name;
    const char* from;
    const char* to;
};

// Changes to the first record; the second must still read.
const BadRecordCase kBadRecords[] = {
    {"slot 0", " 1   1  1  12", " 0   1  1  12"},
    {"slot 33", " 1   1  1  12", "33   1  1  12"},
    {"channel 7", " 1   1  1  12", " 1   7  1  12"},
    {"health 2", " 1   1  1  12", " 1   1  2  12"},
    {"a day N that does not exist", "12 06 2023  0.8", "31 06 2023  0.8"},
    {"an issue date that does not exist", "13 06 2023   28800", "13 13 2023   28800"},
    {"t_lambda beyond a revolution", "0.805350000E+04", "0.805350000E+05"},
    {"lambda beyond a semicircle", "-0.7771759E+00", "-0.1771759E+01"},
    {"an eccentricity of 0.4", "0.4215240E-03", "0.4215240E+00"},
    {"delta T of two hours", "-0.2655412E+04", "-0.7200000E+04"},
    {"a day N in 2100", " 1   1  1  12 06 2023", " 1   1  1  12 06 2100"},
    {"a number missing", " 0.9765625E-03\n", "\n"},
    {"a number too many", " 0.9765625E-03\n", " 0.9765625E-03 1\n"},
    {"a word for a number", "-0.572204590E-04", "tau"},
    {"a fraction for the slot", " 1   1  1  12", " 1.5 1  1  12"},
};

TEST(GlonassAlmanacFile, BadRecordIsSkippedAndCounted)
{
    for (const BadRecordCase& c : kBadRecords) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(Replaced(kTwoRecords, c.from, c.to));
        EXPECT_EQ(result.errorText, "");
        EXPECT_EQ(result.recordsRead, 1);
        EXPECT_EQ(result.recordsSkipped, 1);
        ASSERT_EQ(result.data.glonassAlmanacs.size(), 1u);
        EXPECT_EQ(result.data.glonassAlmanacs[0].slot, 2);
    }
}

// Any cut keeps the records whose three lines it leaves whole, and cuts at most one record.
TEST(GlonassAlmanacFile, CutFileKeepsTheRecordsBeforeTheCut)
{
    const std::string text = GnssText(kRealFile);
    const OrbitFileResult whole = Read(text);
    ASSERT_EQ(whole.data.glonassAlmanacs.size(), 24u);
    for (std::size_t cut = 1; cut < text.size(); cut += 97) {
        SCOPED_TRACE(cut);
        const OrbitFileResult part = Read(text.substr(0, cut));
        const auto complete = static_cast<long>(std::count(text.begin(), text.begin() + cut, '\n') / 3);
        // A cut within a record's last line may leave its last number whole.
        EXPECT_GE(part.recordsRead, complete);
        EXPECT_LE(part.recordsRead + part.recordsSkipped, complete + 1);
        ASSERT_EQ(part.data.glonassAlmanacs.size(), static_cast<std::size_t>(part.recordsRead));
        for (std::size_t i = 0; i < static_cast<std::size_t>(complete); ++i) {
            EXPECT_EQ(part.data.glonassAlmanacs[i].slot, whole.data.glonassAlmanacs[i].slot);
            EXPECT_EQ(part.data.glonassAlmanacs[i].draconicPeriodRate,
                      whole.data.glonassAlmanacs[i].draconicPeriodRate);
        }
    }
}

TEST(GlonassAlmanacFile, OtherFilesAreRefused)
{
    const struct {
        const char* name;
        std::string text;
    } kCases[] = {
        {"empty", ""},
        {"random bytes", RandomBytes(4096, 11)},
        {"a GPS YUMA almanac", GnssText("2023-164.alm")},
        {"a Galileo almanac XML", GnssText("2023-06-09.xml")},
        {"an issue line alone", "13 06 2023   28800\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(c.text);
        EXPECT_NE(result.errorText, "");
        EXPECT_TRUE(result.data.glonassAlmanacs.empty());
    }
}

TEST(GlonassAlmanacFile, ContentTestNeedsAWholeFirstRecord)
{
    const struct {
        const char* name;
        std::string head;
        bool looks;
    } kCases[] = {
        {"the real file", GnssText(kRealFile), true},
        {"its first record", kTwoRecords.substr(0, kTwoRecords.find("13 06 2023   28801")), true},
        {"with CR LF", WithLineEnds(kTwoRecords, "\r\n"), true},
        {"a first record cut short", kTwoRecords.substr(0, 150), false},
        {"a first record with a bad number", Replaced(kTwoRecords, "0.4215240E-03", "0.4215240E+01"), false},
        {"a GPS YUMA almanac", GnssText("2023-164.alm").substr(0, 4096), false},
        {"a Galileo almanac XML", GnssText("2023-06-09.xml").substr(0, 4096), false},
        {"empty", "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeGlonassAlmanac(c.head), c.looks);
    }
}

} // namespace
