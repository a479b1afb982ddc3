// RINEX navigation files: the real files of the shared data (versions 2, 3.04, 3.05, 4.00 and 4.02,
// plain and gzip-compressed) with the satellites per system their README gives and the records their
// text holds; fields of one record of each message against the file's own text; and cut, damaged and
// foreign input.
#include "almanac/RinexNavFile.h"
#include "GzipTestSupport.h"
#include "ImportTestSupport.h"
#include "almanac/OrbitImport.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using GzipTestSupport::Gunzip;
using GzipTestSupport::Gzip;
using ImportTestSupport::ReadWholeFile;
using ImportTestSupport::ScratchFolder;
using ImportTestSupport::WithLineEnds;

namespace
{

const std::string kGnss = std::string(ZELT_TEST_DATA) + "/gnss/";

constexpr double kSecondsPerWeek = 604800;
constexpr double kSecondsPerDay = 86400;
constexpr double kBeiDouToGps = 14;
constexpr double kHour = 3600;

double GpsTime(int week, double secondsOfWeek)
{
    return week * kSecondsPerWeek + secondsOfWeek;
}

RinexNavResult ReadText(std::string_view text)
{
    return ReadRinexNavBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

using SystemCounts = std::array<int, kGnssSystemCount>; // G R E C J I

SystemCounts SatellitesPerSystem(const OrbitData& data)
{
    std::set<SatelliteId> seen;
    for (const KeplerRecord& k : data.kepler)
        seen.insert(k.sat);
    for (const GlonassEphemeris& g : data.glonassEphemerides)
        seen.insert({GnssSystem::Glonass, g.slot});
    SystemCounts counts{};
    for (const SatelliteId& id : seen)
        ++counts[static_cast<std::size_t>(id.system)];
    return counts;
}

const KeplerRecord* FindKepler(const RinexNavResult& result, const char* rinexId, NavMessage message,
                               double clockReference)
{
    for (const KeplerRecord& k : result.data.kepler) {
        if (RinexId(k.sat) == rinexId && k.message == message && k.clockReference == clockReference)
            return &k;
    }
    return nullptr;
}

const GlonassEphemeris* FindGlonass(const RinexNavResult& result, int slot, double reference)
{
    for (const GlonassEphemeris& g : result.data.glonassEphemerides) {
        if (g.slot == slot && g.reference == reference)
            return &g;
    }
    return nullptr;
}

void ExpectSameResult(const RinexNavResult& a, const RinexNavResult& b, const std::string& what)
{
    EXPECT_EQ(a.recordsRead, b.recordsRead) << what;
    EXPECT_EQ(a.recordsSkipped, b.recordsSkipped) << what;
    EXPECT_EQ(a.recordsUnused, b.recordsUnused) << what;
    EXPECT_EQ(a.firstSkippedLine, b.firstSkippedLine) << what;
    EXPECT_EQ(a.truncated, b.truncated) << what;
    EXPECT_EQ(a.data.leapSeconds, b.data.leapSeconds) << what;
    EXPECT_TRUE(std::ranges::equal(a.data.kepler, b.data.kepler)) << what;
    EXPECT_TRUE(std::ranges::equal(a.data.glonassEphemerides, b.data.glonassEphemerides)) << what;
}

// A header line: the content in columns 1-60, the label after it.
std::string HeaderLine(const std::string& content, const std::string& label)
{
    return content + std::string(60 - content.size(), ' ') + label + "\n";
}

std::string Version2GpsHeader()
{
    return HeaderLine("     2              NAVIGATION DATA", "RINEX VERSION / TYPE") +
           HeaderLine("    18", "LEAP SECONDS") + HeaderLine("", "END OF HEADER");
}

// PRN 1 of brdc0010.22n, its first record; the fit interval (4 h) is the second field of the last line.
const std::string kVersion2GpsRecord =
    " 1 22  1  1  0  0  0.0 0.469126738608D-03-0.100044417195D-10 0.000000000000D+00\n"
    "    0.390000000000D+02-0.141125000000D+03 0.398838041777D-08-0.624294238235D+00\n"
    "   -0.736303627491D-05 0.112181392033D-01 0.469572842121D-05 0.515367499542D+04\n"
    "    0.518400000000D+06-0.316649675369D-07-0.103661124009D+01 0.195577740669D-06\n"
    "    0.986418769490D+00 0.299750000000D+03 0.884087601569D+00-0.813355308085D-08\n"
    "   -0.377872882780D-09 0.100000000000D+01 0.219000000000D+04 0.000000000000D+00\n"
    "    0.200000000000D+01 0.000000000000D+00 0.512227416039D-08 0.390000000000D+02\n";
const std::string kVersion2GpsFitLine =
    "    0.511218000000D+06 0.400000000000D+01 0.000000000000D+00 0.000000000000D+00\n";

std::string Version3Header()
{
    return HeaderLine("     3.04           N: GNSS NAV DATA    M: MIXED", "RINEX VERSION / TYPE") +
           HeaderLine("GPSA   2.0489E-08  0.0000E+00 -5.9605E-08  1.1921E-07", "IONOSPHERIC CORR") +
           HeaderLine("    18    18  1929     7", "LEAP SECONDS") + HeaderLine("", "END OF HEADER");
}

// G01 of the 2023-01-01 merged file, its first record, with the epoch replaceable.
std::string Version3GpsRecord(const std::string& epoch = "2023 01 01 00 00 00")
{
    return "G01 " + epoch +
           " 2.302187494934e-04-5.002220859751e-12 0.000000000000e+00\n"
           "     7.900000000000e+01-6.525000000000e+01 3.858017844786e-09-1.740726997867e-01\n"
           "    -3.341585397720e-06 1.216053694952e-02 8.400529623032e-06 5.153658443451e+03\n"
           "     0.000000000000e+00-2.048909664154e-08-1.383791931506e+00 1.452863216400e-07\n"
           "     9.890568716058e-01 2.307812500000e+02 9.379170737708e-01-8.009262189347e-09\n"
           "    -1.464346710204e-10 1.000000000000e+00 2.243000000000e+03 0.000000000000e+00\n"
           "     2.000000000000e+00 0.000000000000e+00 4.656612873077e-09 7.900000000000e+01\n"
           "     0.999900000000e+09 4.000000000000e+00\n";
}

// The header and first record of the 2022-01-13 GLONASS file, as text to alter.
struct GlonassRecordText {
    std::string header;
    std::string record;

    // Where the value `index` of the record's line `line` starts: version 2 puts the clock values
    // from column 23 of the first line and the orbit values from column 4 of the others, 19
    // characters each.
    std::size_t FieldStart(int line, int index) const
    {
        std::size_t start = 0;
        for (int l = 0; l < line; ++l)
            start = record.find('\n', start) + 1;
        return start + (line == 0 ? 22 : 3) + static_cast<std::size_t>(index) * 19;
    }
};

GlonassRecordText FirstGlonassRecord()
{
    const std::string file = ReadWholeFile(kGnss + "brdc0130.22g");
    const std::size_t body = file.find('\n', file.find("END OF HEADER")) + 1;
    std::size_t end = body;
    for (int line = 0; line < 4; ++line)
        end = file.find('\n', end) + 1;
    return {file.substr(0, body), file.substr(body, end - body)};
}

} // namespace

// The satellites per system are the README's; the records read and left out are the file's text
// counted apart (awk over the records' first lines and version 4 frames): every ephemeris of GPS,
// GLONASS FDMA, Galileo, BeiDou, QZSS and NavIC LNAV kept; SBAS, GLONASS CDMA, NavIC L1 and the
// STO, EOP and ION frames unused; what makes no sense skipped.
TEST(RinexNavRealFiles, SatellitesPerSystemAndRecords)
{
    const struct {
        const char* file;
        SystemCounts satellites;
        long read;
        long unused;
        long skipped;
    } rows[] = {
        {"brdc0010.22n", {32, 0, 0, 0, 0, 0}, 422, 0, 0},
        {"brdc0130.22g", {0, 23, 0, 0, 0, 0}, 1104, 0, 0},
        {"BRDC00IGS_R_20201360000_01D_MN_excerpt.rnx", {0, 0, 1, 0, 0, 0}, 4, 0, 0},
        {"BRDC00IGS_R_20230010000_01D_MN.rnx.gz", {31, 25, 26, 43, 4, 4}, 8641, 11338, 0},
        {"BRD400DLR_S_20230710000_01D_MN.rnx.gz", {32, 26, 26, 44, 4, 4}, 11038, 9360, 0},
        {"KMS300DNK_R_20221591000_01H_MN.rnx.gz", {21, 10, 18, 23, 1, 0}, 199, 164, 0},
        // R07's record of 00:45 repeats the z of 00:15 and lies 2800 km inside any GLONASS orbit.
        {"cssrlib_178a_rnx.nav", {11, 13, 12, 31, 5, 2}, 230, 57, 1},
    };
    for (const auto& row : rows) {
        const RinexNavResult result = ReadRinexNavFile(kGnss + row.file);
        EXPECT_EQ(result.errorText, "") << row.file;
        EXPECT_FALSE(result.truncated) << row.file;
        EXPECT_EQ(SatellitesPerSystem(result.data), row.satellites) << row.file;
        EXPECT_EQ(result.recordsRead, row.read) << row.file;
        EXPECT_EQ(result.recordsUnused, row.unused) << row.file;
        EXPECT_EQ(result.recordsSkipped, row.skipped) << row.file;
        EXPECT_EQ(result.recordsRead,
                  static_cast<long>(result.data.kepler.size() + result.data.glonassEphemerides.size()))
            << row.file;
        EXPECT_EQ(result.data.leapSeconds, std::optional<int>(18)) << row.file;
    }
}

TEST(RinexNavRealFiles, GzipAndPlainGiveTheSame)
{
    const std::string gz = kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
    ExpectSameResult(ReadRinexNavFile(gz), ReadText(Gunzip(gz)), "2023 merged file");

    const std::string plain = ReadWholeFile(kGnss + "cssrlib_178a_rnx.nav");
    const RinexNavResult fromPlain = ReadText(plain);
    ExpectSameResult(fromPlain, ReadText(Gzip(plain)), "cssrlib, one member");
    const std::size_t half = plain.size() / 2;
    ExpectSameResult(fromPlain, ReadText(Gzip(plain.substr(0, half)) + Gzip(plain.substr(half))),
                     "cssrlib, two members split mid-line");
    ExpectSameResult(fromPlain, ReadText(WithLineEnds(plain, "\r\n")), "cssrlib, CR LF");
}

TEST(RinexNavMessages, GpsLnavVersion2)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "brdc0010.22n");
    const double toc = GpsTime(2190, 6 * kSecondsPerDay); // Saturday 2022-01-01 00:00
    const KeplerRecord* k = FindKepler(result, "G01", NavMessage::Lnav, toc);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->reference, toc);
    EXPECT_EQ(k->referenceOfWeek, 518400);
    EXPECT_DOUBLE_EQ(k->af0, 0.469126738608e-03);
    EXPECT_DOUBLE_EQ(k->af1, -0.100044417195e-10);
    EXPECT_DOUBLE_EQ(k->crs, -0.141125000000e+03);
    EXPECT_DOUBLE_EQ(k->meanMotionDelta, 0.398838041777e-08);
    EXPECT_DOUBLE_EQ(k->meanAnomaly, -0.624294238235e+00);
    EXPECT_DOUBLE_EQ(k->cuc, -0.736303627491e-05);
    EXPECT_DOUBLE_EQ(k->eccentricity, 0.112181392033e-01);
    EXPECT_DOUBLE_EQ(k->cus, 0.469572842121e-05);
    EXPECT_DOUBLE_EQ(k->semiMajorAxis, 0.515367499542e+04 * 0.515367499542e+04);
    EXPECT_DOUBLE_EQ(k->cic, -0.316649675369e-07);
    EXPECT_DOUBLE_EQ(k->rightAscension, -0.103661124009e+01);
    EXPECT_DOUBLE_EQ(k->cis, 0.195577740669e-06);
    EXPECT_DOUBLE_EQ(k->inclination, 0.986418769490e+00);
    EXPECT_DOUBLE_EQ(k->crc, 0.299750000000e+03);
    EXPECT_DOUBLE_EQ(k->argPerigee, 0.884087601569e+00);
    EXPECT_DOUBLE_EQ(k->rightAscensionRate, -0.813355308085e-08);
    EXPECT_DOUBLE_EQ(k->inclinationRate, -0.377872882780e-09);
    EXPECT_EQ(k->semiMajorAxisRate, 0);
    EXPECT_EQ(k->meanMotionDeltaRate, 0); // the L2 codes field, which LNAV puts there
    EXPECT_EQ(k->health, 0U);
    EXPECT_TRUE(k->healthy);
    EXPECT_EQ(k->validity, 2 * kHour);
}

TEST(RinexNavMessages, GalileoInavAndFnavByDataSource)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    const double toc = GpsTime(2243, 0);
    // Data sources 513 (I/NAV E1-B) and 258 (F/NAV E5a-I) for the same toe.
    const KeplerRecord* inav = FindKepler(result, "E01", NavMessage::Inav, toc);
    const KeplerRecord* fnav = FindKepler(result, "E01", NavMessage::Fnav, toc);
    ASSERT_NE(inav, nullptr);
    ASSERT_NE(fnav, nullptr);
    EXPECT_EQ(inav->reference, toc);
    EXPECT_DOUBLE_EQ(inav->af0, -5.878253141418e-04);
    EXPECT_DOUBLE_EQ(fnav->af0, -5.878245574422e-04);
    EXPECT_DOUBLE_EQ(inav->eccentricity, 2.534799277782e-04);
    EXPECT_DOUBLE_EQ(inav->semiMajorAxis, 5.440615291595e+03 * 5.440615291595e+03);
    EXPECT_DOUBLE_EQ(inav->meanAnomaly, -2.021071835217e+00);
    EXPECT_DOUBLE_EQ(inav->rightAscension, 2.725267026516e+00);
    EXPECT_TRUE(inav->healthy);
    EXPECT_EQ(inav->validity, 2 * kHour);
}

// BeiDou's epoch and toe are BeiDou time, 14 s behind GPS time; BDT week 887 is GPS week 2243.
TEST(RinexNavMessages, BeiDouD2OnTheGpsScale)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    const double toc = GpsTime(2243, kBeiDouToGps);
    const KeplerRecord* k = FindKepler(result, "C01", NavMessage::D2, toc);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->reference, GpsTime(2243, kBeiDouToGps));
    EXPECT_EQ(k->referenceOfWeek, 0);
    EXPECT_DOUBLE_EQ(k->af0, 9.237574413420e-04);
    EXPECT_DOUBLE_EQ(k->crs, 3.817968750000e+02);
    EXPECT_DOUBLE_EQ(k->semiMajorAxis, 6.493338190080e+03 * 6.493338190080e+03);
    EXPECT_DOUBLE_EQ(k->eccentricity, 6.316911894830e-04);
    EXPECT_DOUBLE_EQ(k->rightAscensionRate, 4.905561479180e-09);
    EXPECT_TRUE(k->healthy);
    EXPECT_EQ(k->validity, 1 * kHour);
    // The next record, an hour on, has toe 3600 in the same week.
    const KeplerRecord* next = FindKepler(result, "C01", NavMessage::D2, toc + kHour);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->reference, GpsTime(2243, kHour + kBeiDouToGps));
}

// GLONASS epochs are UTC: 2022-01-13 00:15 UTC is Thursday of GPS week 2192, 18 s later in GPS time.
TEST(RinexNavMessages, GlonassVersion2InMetres)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "brdc0130.22g");
    const GlonassEphemeris* g = FindGlonass(result, 1, GpsTime(2192, 4 * kSecondsPerDay + 900 + 18));
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->tauN, -0.718235969543e-05);
    EXPECT_EQ(g->gammaN, 0);
    EXPECT_DOUBLE_EQ(g->x, -0.157661396484e+05 * 1000);
    EXPECT_DOUBLE_EQ(g->vx, 0.223997974396e+01 * 1000);
    EXPECT_DOUBLE_EQ(g->ax, -0.931322574616e-09 * 1000);
    EXPECT_DOUBLE_EQ(g->y, -0.110145615234e+05 * 1000);
    EXPECT_DOUBLE_EQ(g->vy, 0.505579948425e+00 * 1000);
    EXPECT_DOUBLE_EQ(g->ay, 0.186264514923e-08 * 1000);
    EXPECT_DOUBLE_EQ(g->z, -0.167630014648e+05 * 1000);
    EXPECT_DOUBLE_EQ(g->vz, -0.243822956085e+01 * 1000);
    EXPECT_EQ(g->az, 0);
    EXPECT_EQ(g->frequencyChannel, 1);
    EXPECT_TRUE(g->healthy);
}

TEST(RinexNavMessages, GlonassVersion3HealthAndChannel)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    // R01, 2023-01-01 00:15 UTC; its fourth line starts ".999999999999e+09" and is not read.
    const GlonassEphemeris* g = FindGlonass(result, 1, GpsTime(2243, 900 + 18));
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->x, 1.855895410156e+04 * 1000);
    EXPECT_DOUBLE_EQ(g->z, -1.680843750000e+04 * 1000);
    EXPECT_EQ(g->frequencyChannel, 1);
    EXPECT_TRUE(g->healthy);
    const int unhealthy = static_cast<int>(
        std::count_if(result.data.glonassEphemerides.begin(), result.data.glonassEphemerides.end(),
                      [](const GlonassEphemeris& e) { return !e.healthy; }));
    EXPECT_EQ(unhealthy, 22); // the records whose health field is 1
}

// RINEX allows the channels -7..+13, as receivers and centres still write them; others are no
// channel, and the record is skipped.
TEST(RinexNavMessages, GlonassChannelsOfRinex)
{
    const GlonassRecordText first = FirstGlonassRecord();
    const std::string& header = first.header;
    const std::string& record = first.record;
    // The channel is the last field of the record's third line (columns 61-79 of version 2).
    const std::size_t channelField = first.FieldStart(2, 3);
    const struct {
        const char* field;
        std::optional<int> channel;
    } cases[] = {
        {"-0.700000000000D+01", -7}, {" 0.600000000000D+01", 6},  {" 0.700000000000D+01", 7},
        {" 0.130000000000D+02", 13}, {" 0.140000000000D+02", {}}, {"-0.800000000000D+01", {}},
        {" 0.250000000000D+01", {}}, {" 0.100000000000D+31", {}},
    };
    for (const auto& c : cases) {
        std::string text = record;
        text.replace(channelField, 19, c.field);
        const RinexNavResult result = ReadText(header + text);
        ASSERT_EQ(result.data.glonassEphemerides.size(), c.channel ? 1U : 0U) << c.field;
        EXPECT_EQ(result.recordsSkipped, c.channel ? 0 : 1) << c.field;
        if (c.channel) {
            EXPECT_EQ(result.data.glonassEphemerides.front().frequencyChannel, *c.channel) << c.field;
        }
    }
}

// CNAV gives toe = toc and t_op where LNAV has toe; ADOT and delta n dot come with it.
TEST(RinexNavMessages, GpsCnavVersion4)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRD400DLR_S_20230710000_01D_MN.rnx.gz");
    const double toc = GpsTime(2253, 5400); // 2023-03-12 01:30
    const KeplerRecord* k = FindKepler(result, "G01", NavMessage::Cnav, toc);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->reference, toc);
    EXPECT_EQ(k->referenceOfWeek, 5400);
    EXPECT_DOUBLE_EQ(k->semiMajorAxisRate, 1.004886627197e-02);
    EXPECT_DOUBLE_EQ(k->meanMotionDeltaRate, -1.056170179553e-13);
    EXPECT_DOUBLE_EQ(k->crs, -7.072656250000e+01);
    EXPECT_DOUBLE_EQ(k->semiMajorAxis, 5.153655571344e+03 * 5.153655571344e+03);
    EXPECT_DOUBLE_EQ(k->inclinationRate, -1.892935991239e-11);
    EXPECT_EQ(k->health, 1U); // the L5 flag
    EXPECT_FALSE(k->healthy);
    EXPECT_EQ(k->validity, 1.5 * kHour);
}

TEST(RinexNavMessages, QzssCnav2AndLnavFitFlag)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRD400DLR_S_20230710000_01D_MN.rnx.gz");
    const double toc = GpsTime(2253, 0);
    const KeplerRecord* cnv2 = FindKepler(result, "J02", NavMessage::Cnv2, toc);
    ASSERT_NE(cnv2, nullptr);
    EXPECT_DOUBLE_EQ(cnv2->semiMajorAxisRate, -3.147602081299e-03);
    EXPECT_DOUBLE_EQ(cnv2->meanMotionDeltaRate, 7.520716448831e-15);
    EXPECT_TRUE(cnv2->healthy);
    EXPECT_EQ(cnv2->validity, 1 * kHour);
    const KeplerRecord* lnav = FindKepler(result, "J02", NavMessage::Lnav, toc);
    ASSERT_NE(lnav, nullptr);
    EXPECT_EQ(lnav->validity, 1 * kHour); // fit interval flag 0: 2 h
    EXPECT_EQ(lnav->semiMajorAxisRate, 0);
}

// B-CNAV gives toe in BeiDou seconds of week and no week: the epoch places it.
TEST(RinexNavMessages, BeiDouCivilMessages)
{
    const RinexNavResult v4 = ReadRinexNavFile(kGnss + "BRD400DLR_S_20230710000_01D_MN.rnx.gz");
    const double toc = GpsTime(2253, kBeiDouToGps);
    for (const NavMessage message : {NavMessage::Cnv1, NavMessage::Cnv2BeiDou}) {
        const KeplerRecord* k = FindKepler(v4, "C19", message, toc);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->reference, toc);
        EXPECT_DOUBLE_EQ(k->semiMajorAxisRate, -2.287387847900e-03);
        EXPECT_DOUBLE_EQ(k->meanMotionDeltaRate, 3.232818114092e-14);
        EXPECT_DOUBLE_EQ(k->semiMajorAxis, 5.282620728736e+03 * 5.282620728736e+03);
        EXPECT_TRUE(k->healthy);
        EXPECT_EQ(k->validity, 1.5 * kHour);
    }

    // C49 of 2025-06-26 23:00 BDT (Thursday of GPS week 2372), toe 428400, health 1.
    const RinexNavResult v402 = ReadRinexNavFile(kGnss + "cssrlib_178a_rnx.nav");
    const double cnv3Toc = GpsTime(2372, 428400 + kBeiDouToGps);
    const KeplerRecord* cnv3 = FindKepler(v402, "C49", NavMessage::Cnv3, cnv3Toc);
    ASSERT_NE(cnv3, nullptr);
    EXPECT_EQ(cnv3->reference, cnv3Toc);
    EXPECT_DOUBLE_EQ(cnv3->semiMajorAxisRate, -8.769989013672e-03);
    EXPECT_EQ(cnv3->health, 1U);
    EXPECT_FALSE(cnv3->healthy);
}

// NavIC I02's epoch is Saturday 23:50:24 and toe 604224 of week 2242.
TEST(RinexNavMessages, NavicLnav)
{
    const RinexNavResult result = ReadRinexNavFile(kGnss + "BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    const KeplerRecord* k = FindKepler(result, "I02", NavMessage::Lnav, GpsTime(2242, 604224));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->reference, GpsTime(2242, 604224));
    EXPECT_DOUBLE_EQ(k->semiMajorAxis, 6.493377599720e+03 * 6.493377599720e+03);
    EXPECT_TRUE(k->healthy);
    EXPECT_EQ(k->validity, 2 * kHour);
}

TEST(RinexNavText, FitIntervalOfGps)
{
    const struct {
        const char* field;
        double validity;
    } rows[] = {
        {" 0.400000000000D+01", 2 * kHour},
        {" 0.600000000000D+01", 3 * kHour},
        {"                   ", 2 * kHour}, // blank: the broadcast flag 0
        {" 0.100000000000D+01", 2 * kHour}, // the broadcast flag 1, at least 4 h
    };
    for (const auto& row : rows) {
        std::string fitLine = kVersion2GpsFitLine;
        fitLine.replace(22, 19, row.field);
        const RinexNavResult result = ReadText(Version2GpsHeader() + kVersion2GpsRecord + fitLine);
        ASSERT_EQ(result.data.kepler.size(), 1U) << row.field;
        EXPECT_EQ(result.data.kepler[0].validity, row.validity) << row.field;
    }
}

TEST(RinexNavText, LineEndsBlankFieldsAndExponents)
{
    const std::string text = Version2GpsHeader() + kVersion2GpsRecord + kVersion2GpsFitLine;
    const RinexNavResult original = ReadText(text);
    ASSERT_EQ(original.recordsRead, 1);
    ExpectSameResult(original, ReadText(WithLineEnds(text, "\r\n")), "CR LF");
    std::string lowerCase = text;
    std::replace(lowerCase.begin() + static_cast<long>(Version2GpsHeader().size()), lowerCase.end(), 'D',
                 'd');
    ExpectSameResult(original, ReadText(lowerCase), "lower-case d");

    // A shortened line and blank fields read as zero.
    std::string blanks = text;
    const std::string af1 = "-0.100044417195D-10";
    blanks.replace(blanks.find(af1), af1.size(), std::string(af1.size(), ' '));
    const RinexNavResult withBlanks = ReadText(blanks);
    ASSERT_EQ(withBlanks.recordsRead, 1);
    EXPECT_EQ(withBlanks.data.kepler[0].af1, 0);
    EXPECT_EQ(withBlanks.data.kepler[0].af0, original.data.kepler[0].af0);
}

TEST(RinexNavText, ImpossibleDatesAreSkippedAndTheRestKept)
{
    const struct {
        const char* epoch;
        bool kept;
    } rows[] = {
        {"2023 01 01 00 00 00", true},  {"1980 01 06 00 00 00", true},  {"2079 12 31 23 59 59", true},
        {"2024 02 29 00 00 00", true},  {"1980 01 05 23 59 59", false}, {"1980 01 03 23 58 56", false},
        {"1979 12 31 00 00 00", false}, {"2080 01 01 00 00 00", false}, {"2023 02 29 00 00 00", false},
        {"2023 13 01 00 00 00", false}, {"2023 01 01 24 00 00", false}, {"2023 01 01 00 60 00", false},
        {"20x3 01 01 00 00 00", false},
    };
    std::string text = Version3Header();
    long kept = 0;
    for (const auto& row : rows) {
        text += Version3GpsRecord(row.epoch);
        kept += row.kept ? 1 : 0;
    }
    const RinexNavResult result = ReadText(text);
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.recordsRead, kept);
    EXPECT_EQ(result.recordsSkipped, static_cast<long>(std::size(rows)) - kept);
}

// Every field is bounded by what its message can carry: one flipped exponent must not place a
// phantom satellite. The skipped record is named by its first line.
TEST(RinexNavText, ValuesThatMakeNoOrbitAreSkipped)
{
    const std::string good = Version3GpsRecord();
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } rows[] = {
        {"eccentricity 1", " 1.216053694952e-02", " 1.000000000000e+00"},
        {"sqrt(A) 0", " 5.153658443451e+03", " 0.000000000000e+00"},
        {"text for a value", "-6.525000000000e+01", "-6.525000000000x+01"},
        {"infinite value", "-6.525000000000e+01", "                inf"},
        {"health not whole", " 0.000000000000e+00 4.656612873077e-09",
         " 0.500000000000e+00 4.656612873077e-09"},
        {"unknown satellite", "G01", "G99"},
        {"Cuc exponent flipped", "-3.341585397720e-06", "-3.341585397720e+06"},
        {"Cis exponent flipped", " 1.452863216400e-07", " 1.452863216400e+07"},
        {"Crs of 6.5e11 m", "-6.525000000000e+01", "-6.525000000000e+11"},
        {"Crc of 2.3e8 m", " 2.307812500000e+02", " 2.307812500000e+08"},
        {"delta n exponent flipped", " 3.858017844786e-09", " 3.858017844786e+09"},
        {"node rate exponent flipped", "-8.009262189347e-09", "-8.009262189347e+09"},
        {"IDOT exponent flipped", "-1.464346710204e-10", "-1.464346710204e+10"},
        {"mean anomaly beyond a turn", "-1.740726997867e-01", "-1.740726997867e+01"},
        {"perigee beyond a turn", " 9.379170737708e-01", " 9.379170737708e+01"},
        {"clock bias of 23 s", " 2.302187494934e-04", " 2.302187494934e+01"},
        {"clock drift of 5e8", "-5.002220859751e-12", "-5.002220859751e+08"},
        {"clock drift rate of 1e-6", "-5.002220859751e-12 0.000000000000e+00",
         "-5.002220859751e-12 1.000000000000e-06"},
    };
    const std::string header = Version3Header();
    const auto headerLines = static_cast<long>(std::count(header.begin(), header.end(), '\n'));
    for (const auto& row : rows) {
        std::string bad = good;
        bad.replace(bad.find(row.from), std::string_view(row.from).size(), row.to);
        const RinexNavResult result = ReadText(header + good + bad);
        EXPECT_EQ(result.recordsRead, 1) << row.name;
        EXPECT_EQ(result.recordsSkipped, 1) << row.name;
        EXPECT_EQ(result.firstSkippedLine, headerLines + 9) << row.name;
    }
}

// A GLONASS record's speed, lunar-solar acceleration and clock terms are bounded as its message's.
TEST(RinexNavMessages, GlonassValuesBeyondTheirFieldsAreSkipped)
{
    const GlonassRecordText first = FirstGlonassRecord();
    const struct {
        const char* name;
        int line;
        int index;
        const char* value;
        bool kept;
    } cases[] = {
        {"as broadcast", 0, 0, nullptr, true},
        {"x speed of 9 km/s", 1, 1, " 0.900000000000D+01", false},
        {"z speed of 4 km/s", 3, 1, " 0.400000000000D+01", true},
        {"an acceleration of 1 m/s2", 1, 2, " 0.100000000000D-02", false},
        {"a clock bias of 0.1 s", 0, 0, " 0.100000000000D+00", false},
        {"a frequency bias of 1e-4", 0, 1, " 0.100000000000D-03", false},
    };
    for (const auto& c : cases) {
        std::string text = first.record;
        if (c.value != nullptr)
            text.replace(first.FieldStart(c.line, c.index), 19, c.value);
        const RinexNavResult result = ReadText(first.header + text);
        EXPECT_EQ(result.recordsRead, c.kept ? 1 : 0) << c.name;
        EXPECT_EQ(result.recordsSkipped, c.kept ? 0 : 1) << c.name;
    }
}

// The 2020 excerpt cut at every byte: every record whose lines all ended before the cut is kept
// as the whole file has it, the cut one is dropped, and a cut inside a record says the file ended
// early.
TEST(RinexNavText, CutFileKeepsTheCompleteRecords)
{
    const std::string text = ReadWholeFile(kGnss + "BRDC00IGS_R_20201360000_01D_MN_excerpt.rnx");
    const RinexNavResult whole = ReadText(text);
    ASSERT_EQ(whole.recordsRead, 4);
    // Each record is eight lines; the ends of the records' last lines.
    std::vector<std::size_t> recordEnds;
    const std::size_t body = text.find("END OF HEADER");
    std::size_t pos = text.find('\n', body) + 1;
    ASSERT_EQ(text.back(), '\n');
    for (int line = 0; pos < text.size(); ++line) {
        pos = text.find('\n', pos) + 1;
        if (line % 8 == 7)
            recordEnds.push_back(pos);
    }
    ASSERT_EQ(recordEnds.size(), 4U);
    for (std::size_t cut = text.find('\n', body) + 1; cut <= text.size(); ++cut) {
        const RinexNavResult part = ReadText(std::string_view(text).substr(0, cut));
        const long complete =
            std::count_if(recordEnds.begin(), recordEnds.end(), [&](std::size_t end) { return end <= cut; });
        const bool insideLine = text[cut - 1] != '\n';
        // The end of the line the cut falls in, or ends.
        const std::size_t lineEnd = insideLine ? text.find('\n', cut) + 1 : cut;
        const bool recordsLastLine = std::ranges::count(recordEnds, lineEnd) == 1;
        if (!insideLine) {
            // A cut between two records leaves whole records; one inside a record cuts it off.
            const bool betweenRecords = recordsLastLine || cut == text.find('\n', body) + 1;
            ASSERT_EQ(part.truncated, !betweenRecords) << "cut at " << cut;
            ASSERT_EQ(part.recordsRead, complete) << "cut at " << cut;
            ASSERT_EQ(part.recordsSkipped, 0) << "cut at " << cut;
        } else if (text[cut] == '\n') {
            // Only the line end is missing: the line is whole, and with it the record it ends.
            ASSERT_EQ(part.truncated, !recordsLastLine) << "cut at " << cut;
            ASSERT_EQ(part.recordsRead, complete + (recordsLastLine ? 1 : 0)) << "cut at " << cut;
            ASSERT_EQ(part.recordsSkipped, 0) << "cut at " << cut;
        } else {
            // Cut inside a line: a cut inside a field is a cut; one between two fields of a
            // record's last line leaves a line with fewer fields, read as far as the record can be.
            const std::size_t lineStart = text.rfind('\n', cut - 1) + 1;
            const std::string_view partial = std::string_view(text).substr(lineStart, cut - lineStart);
            const std::size_t kept = partial.find_last_not_of(' ') + 1;
            const std::size_t fieldsStart = partial.starts_with("E24") ? 23 : 4;
            const bool betweenFields =
                recordsLastLine && kept > fieldsStart && (kept - fieldsStart) % 19 == 0;
            ASSERT_EQ(part.truncated, !betweenFields) << "cut at " << cut;
            ASSERT_GE(part.recordsRead, complete) << "cut at " << cut;
            ASSERT_LE(part.recordsRead, complete + (betweenFields ? 1 : 0)) << "cut at " << cut;
        }
        const auto firstComplete = whole.data.kepler.begin() + complete;
        ASSERT_TRUE(std::ranges::equal(part.data.kepler.begin(), part.data.kepler.begin() + complete,
                                       whole.data.kepler.begin(), firstComplete))
            << "cut at " << cut;
    }
}

// The last line of a text needs no line end: a file of one record, and the real files with their
// final line end taken off, read as a whole.
TEST(RinexNavText, ALastLineWithoutItsLineEndIsWhole)
{
    for (const char* file : {"BRDC00IGS_R_20201360000_01D_MN_excerpt.rnx", "brdc0010.22n", "brdc0130.22g",
                             "cssrlib_178a_rnx.nav"}) {
        SCOPED_TRACE(file);
        const std::string text = ReadWholeFile(kGnss + file);
        ASSERT_EQ(text.back(), '\n');
        const RinexNavResult whole = ReadText(text);
        ASSERT_GT(whole.recordsRead, 0);
        for (const std::string& unended :
             {text.substr(0, text.size() - 1), Gzip(text.substr(0, text.size() - 1))})
            ExpectSameResult(ReadText(unended), whole, "without the last line end");
    }
    // The header, then the first record, its last line without a line end.
    const std::string excerpt = ReadWholeFile(kGnss + "BRDC00IGS_R_20201360000_01D_MN_excerpt.rnx");
    const std::size_t secondRecord = excerpt.find("\nE24", excerpt.find("END OF HEADER") + 80);
    ASSERT_NE(secondRecord, std::string::npos);
    const RinexNavResult one = ReadText(excerpt.substr(0, secondRecord));
    EXPECT_EQ(one.recordsRead, 1);
    EXPECT_FALSE(one.truncated);
}

TEST(RinexNavText, CutGzipKeepsTheRecordsBeforeTheCut)
{
    const std::string text = ReadWholeFile(kGnss + "cssrlib_178a_rnx.nav");
    const RinexNavResult whole = ReadText(text);
    ASSERT_GT(whole.recordsRead, 0);
    const std::string compressed = Gzip(text);
    long previous = 0;
    const std::size_t step = std::max<std::size_t>(compressed.size() / 23, 1);
    for (std::size_t cut = step; cut < compressed.size(); cut += step) {
        const RinexNavResult part = ReadText(std::string_view(compressed).substr(0, cut));
        EXPECT_EQ(part.errorText, "") << "cut at " << cut;
        EXPECT_TRUE(part.truncated) << "cut at " << cut;
        EXPECT_GE(part.recordsRead, previous) << "cut at " << cut;
        EXPECT_TRUE(std::ranges::equal(
            part.data.kepler, std::vector<KeplerRecord>(whole.data.kepler.begin(),
                                                        whole.data.kepler.begin() +
                                                            static_cast<long>(part.data.kepler.size()))))
            << "cut at " << cut;
        previous = part.recordsRead;
    }
}

TEST(RinexNavText, ForeignInputGivesAnErrorAndNothingElse)
{
    std::mt19937 random(20230101);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string sem =
        ReadWholeFile(std::string(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt");
    const std::string observation =
        HeaderLine("     3.04           OBSERVATION DATA    M", "RINEX VERSION / TYPE") +
        HeaderLine("", "END OF HEADER");
    const std::string version5 =
        HeaderLine("     5.00           N: GNSS NAV DATA    M", "RINEX VERSION / TYPE") +
        HeaderLine("", "END OF HEADER");
    const std::string versionHuge =
        HeaderLine("  3.0E+55           N: GNSS NAV DATA    M", "RINEX VERSION / TYPE") +
        HeaderLine("", "END OF HEADER");
    const std::string noEnd = Version3Header().substr(0, Version3Header().find("END OF HEADER") - 60);
    const std::string compressedRecords = Gzip(Version3Header() + Version3GpsRecord());
    const struct {
        const char* name;
        std::string input;
        const char* error;
    } rows[] = {
        {"random bytes", noise, "The file is not a RINEX navigation file."},
        {"SEM almanac", sem, "The file is not a RINEX navigation file."},
        {"gzip-compressed SEM almanac", Gzip(sem), "The file is not a RINEX navigation file."},
        {"observation file", observation, "The file is not a RINEX navigation file."},
        {"version 5", version5, "RINEX version 5.00 is not supported."},
        {"version beyond any integer", versionHuge, "RINEX version 3.0E+55 is not supported."},
        {"header without its end", noEnd, "The RINEX header has no END OF HEADER line."},
        {"empty", "", "The file is empty."},
        {"cut inside the gzip header", compressedRecords.substr(0, 6), "The compressed file is damaged."},
    };
    for (const auto& row : rows) {
        const RinexNavResult result = ReadText(row.input);
        EXPECT_EQ(result.errorText, row.error) << row.name;
        EXPECT_TRUE(result.data.kepler.empty() && result.data.glonassEphemerides.empty()) << row.name;
        EXPECT_EQ(result.recordsRead + result.recordsSkipped, 0) << row.name;
        EXPECT_FALSE(result.data.leapSeconds.has_value()) << row.name;
    }

    ScratchFolder folder;
    const std::string missing = folder.Path("missing.rnx").string();
    EXPECT_EQ(ReadRinexNavFile(missing).errorText, missing + " was not found.");
}

TEST(RinexNavText, OverlongLinesAreCutNotHeld)
{
    std::string record = Version3GpsRecord();
    // A megabyte of junk after the first line's fields, and an orbit line as long.
    record.insert(record.find('\n'), std::string(std::size_t{1} << 20, '7'));
    const std::size_t secondLine = record.find('\n') + 1;
    record.insert(record.find('\n', secondLine), std::string(std::size_t{1} << 20, ' '));
    const RinexNavResult result = ReadText(Version3Header() + record + Version3GpsRecord());
    EXPECT_EQ(result.errorText, "");
    ASSERT_EQ(result.recordsRead, 2);
    const RinexNavResult plain = ReadText(Version3Header() + Version3GpsRecord());
    ASSERT_EQ(plain.recordsRead, 1);
    EXPECT_TRUE(result.data.kepler[0] == plain.data.kepler[0]);
    EXPECT_TRUE(result.data.kepler[1] == plain.data.kepler[0]);
}

// A file that gives nothing to plan from says what it held, and a file whose records all make no
// sense says where the first one is.
TEST(RinexNavImport, AFileWithNothingToPlanSaysWhatItHeld)
{
    const std::string dlr = Gunzip(kGnss + "BRD400DLR_S_20230710000_01D_MN.rnx.gz");
    const std::string v4Header = dlr.substr(0, dlr.find('\n', dlr.find("END OF HEADER")) + 1);
    // A version 4 frame: its line and the lines up to the next frame.
    const auto frame = [&dlr](std::string_view start) {
        const std::size_t at = dlr.find(start);
        return dlr.substr(at, dlr.find("\n>", at) + 1 - at);
    };
    std::string sbas = Version3GpsRecord();
    sbas.replace(0, 3, "S28");
    std::string unknown = Version3GpsRecord();
    unknown.replace(0, 3, "G99");
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"a header alone", Version3Header(), "The file holds no ephemerides."},
        {"SBAS records", Version3Header() + sbas + sbas,
         "The file holds only SBAS ephemerides, no orbit of a system that is planned."},
        {"time offsets and ionosphere corrections", v4Header + frame("> STO ") + frame("> ION "),
         "The file holds only system time offsets and ionosphere corrections, no orbit of a system that "
         "is planned."},
        {"records of no satellite", Version3Header() + unknown + unknown,
         "No record of the file makes sense: 2 skipped, the first at line 5."},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Write("nav.rnx", c.text);
        EXPECT_EQ(ImportOrbitFile(path, ImportType::Rinex, {}).errorText, c.error) << c.name;
    }
}

// RINEX 2.12 QZSS files: file type N with system J, satellites as bare numbers or with their letter.
TEST(RinexNavText, QzssFilesOfVersionTwoPointTwelve)
{
    const std::string header =
        HeaderLine("     2.12           N: GNSS NAV DATA    J: QZSS", "RINEX VERSION / TYPE") +
        HeaderLine("", "END OF HEADER");
    const std::string body =
        "  1  0  0.0-0.449828803539D-06-0.113686837722D-12 0.000000000000D+00\n"
        "    0.100000000000D+01 0.393906250000D+03 0.232688263829D-08 0.148900423612D+01\n"
        "    0.137332826853D-04 0.752353012795D-01 0.143628567457D-04 0.649316511154D+04\n"
        "    0.360000000000D+04 0.609084963799D-06 0.281125013464D+01-0.445172190666D-06\n"
        "    0.723741999011D+00-0.334656250000D+03-0.157863003221D+01-0.212651714940D-08\n"
        "   -0.342871424828D-10 0.200000000000D+01 0.224300000000D+04 0.100000000000D+01\n"
        "    0.280000000000D+01 0.000000000000D+00 0.465661287308D-09 0.769000000000D+03\n"
        "    0.600000000000D+01 0.100000000000D+01\n";
    for (const char* first : {" 2 23  1  1", "J 2 23  1  1"}) {
        const RinexNavResult result = ReadText(header + first + body);
        EXPECT_EQ(result.errorText, "") << first;
        ASSERT_EQ(result.data.kepler.size(), 1u) << first;
        EXPECT_EQ(result.data.kepler[0].sat, (SatelliteId{GnssSystem::Qzss, 2})) << first;
        EXPECT_EQ(result.recordsSkipped, 0) << first;
    }
}
