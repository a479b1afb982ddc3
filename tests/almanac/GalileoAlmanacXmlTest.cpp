// The Galileo almanac XML: the real 2023-06-09 file, the units and the week from the issue date, the
// signal status, element order and line ends, skipped satellites, cut and foreign files, and the
// content test.
#include "almanac/GalileoAlmanacXml.h"
#include "OrbitFileTestSupport.h"
#include "base/AngleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace ImportTestSupport;
using namespace OrbitFileTestSupport;
using std::numbers::pi;

namespace
{

// The sample file, read through GnssFile and GnssText; all 23 of its satellites resolve to the
// same week and t0a.
const std::string kRealFile = "2023-06-09.xml";
// The file's SVIDs (README: 23 satellites).
const std::set<int> kRealSvids = {2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 15,
                                  19, 21, 24, 25, 26, 27, 30, 31, 33, 34, 36};
// Issued Friday 2023-06-09, in GPS week 2265 (2266 began on Sunday 2023-06-11); wna 1 = 2265 mod 4.
constexpr int kRealWeek = 2265;
constexpr double kRealToa = 463200;
constexpr double kSecondsPerWeek = 604800;
// aSqRoot in the file is an offset from this value: SVID 02's 0.01953125 gives 5440.6077 squared,
// about 2.96e7 m.
constexpr double kNominalSqrtA = 5440.588203494;
constexpr double kAngleTolerance = 1e-12; // rad: products of the file's numbers with pi

// SVID 02 of the real file, as written there.
const std::string kSv02Almanac = R"(<svAlmanac>
  <SVID>02</SVID>
  <almanac>
    <aSqRoot>0.01953125</aSqRoot>
    <ecc>0.0002288818359375</ecc>
    <deltai>-0.00238037109375015916087892087205</deltai>
    <omega0>-0.000213623046875</omega0>
    <omegaDot>-1.74622982740407060686270935212e-09</omegaDot>
    <w>0.0953063964843659100489858815308</w>
    <m0>-0.329711914062570277117458772409</m0>
    <af0>4.38690185546900004412602946946e-05</af0>
    <af1>3.63797880709199971837642219221e-12</af1>
    <iod>4</iod>
    <t0a>463200</t0a>
    <wna>1</wna>
  </almanac>
)";
// SVID 02's three signal statuses, all zero; kStatusCases edits them one at a time.
const std::string kSv02Status = R"(  <svFNavSignalStatus>
    <statusE5a>0</statusE5a>
  </svFNavSignalStatus>
  <svINavSignalStatus>
    <statusE5b>0</statusE5b>
    <statusE1B>0</statusE1B>
  </svINavSignalStatus>
)";
const std::string kSv02 = kSv02Almanac + kSv02Status + "</svAlmanac>\n";

const std::string kRealIssue = "2023-06-09T09:44:16.0Z";

// Wraps satellite elements in a signalData root with an issueDate header, so single satellites can
// be read alone.
std::string Xml(const std::string& satellites, const std::string& issue = kRealIssue)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<signalData>\n<header><GAL-header><issueDate>" +
           issue + "</issueDate></GAL-header></header>\n<body><Almanacs>\n" + satellites +
           "</Almanacs></body>\n</signalData>\n";
}

// `text` with its first `from` replaced by `to`; `from` must occur.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // A missing `from` fails the test but returns the text unchanged, so the remaining checks
    // still run.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reads text from memory through the byte entry point, so no file is needed.
OrbitFileResult Read(const std::string& text)
{
    return ReadText(text, ReadGalileoAlmanacXmlBytes);
}

TEST(GalileoAlmanacXml, RealFileReadsEverySatelliteOnAGalileoOrbit)
{
    const OrbitFileResult result = ReadGalileoAlmanacXml(GnssFile(kRealFile));
    EXPECT_EQ(result.errorText, "");
    EXPECT_EQ(result.recordsRead, 23);
    EXPECT_EQ(result.recordsSkipped, 0);
    EXPECT_FALSE(result.truncated);
    ASSERT_EQ(result.data.kepler.size(), 23u);
    std::set<int> svids;
    for (const KeplerRecord& r : result.data.kepler) {
        SCOPED_TRACE(r.sat.number);
        svids.insert(r.sat.number);
        EXPECT_EQ(r.sat.system, GnssSystem::Galileo);
        EXPECT_EQ(r.message, NavMessage::Almanac);
        // Galileo's orbits: 29 600 km, 56 degrees, nearly circular (the file holds neither eccentric
        // satellite).
        EXPECT_GT(r.semiMajorAxis, 29.55e6);
        EXPECT_LT(r.semiMajorAxis, 29.65e6);
        EXPECT_GT(r.inclination, 54 * kRadiansPerDegree);
        EXPECT_LT(r.inclination, 58 * kRadiansPerDegree);
        EXPECT_LT(r.eccentricity, 0.001);
        // The reference is the resolved week times 604800 plus t0a: 2265 * 604800 + 463200 =
        // 1370335200 s.
        EXPECT_EQ(r.reference, kRealWeek * kSecondsPerWeek + kRealToa);
        EXPECT_EQ(r.clockReference, r.reference);
        EXPECT_EQ(r.referenceOfWeek, kRealToa);
        EXPECT_EQ(r.validity, kSecondsPerWeek);
        EXPECT_TRUE(r.healthy);
        EXPECT_EQ(r.health, 0u);
        // An almanac carries no harmonic or inclination-rate terms, so these stay zero.
        EXPECT_EQ(r.cuc, 0.0);
        EXPECT_EQ(r.inclinationRate, 0.0);
    }
    EXPECT_EQ(svids, kRealSvids);
}

TEST(GalileoAlmanacXml, FieldsAreConvertedFromOffsetsAndSemicircles)
{
    const OrbitFileResult result = ReadGalileoAlmanacXml(GnssFile(kRealFile));
    const auto sv = std::find_if(result.data.kepler.begin(), result.data.kepler.end(),
                                 [](const KeplerRecord& r) { return r.sat.number == 2; });
    ASSERT_NE(sv, result.data.kepler.end());
    EXPECT_DOUBLE_EQ(sv->semiMajorAxis, (kNominalSqrtA + 0.01953125) * (kNominalSqrtA + 0.01953125));
    EXPECT_EQ(sv->eccentricity, 0.0002288818359375);
    // deltai is an offset from 56 degrees in semicircles: 0.9774 rad - 0.00238 * pi gives about
    // 0.9699 rad.
    EXPECT_NEAR(sv->inclination, 56 * kRadiansPerDegree - 0.00238037109375015916 * pi, kAngleTolerance);
    EXPECT_NEAR(sv->rightAscension, -0.000213623046875 * pi, kAngleTolerance);
    // The rate is only about -5.5e-9 rad/s, so its tolerance is ten orders tighter than the
    // angles'.
    EXPECT_NEAR(sv->rightAscensionRate, -1.74622982740407060686e-09 * pi, 1e-22);
    EXPECT_NEAR(sv->argPerigee, 0.0953063964843659100 * pi, kAngleTolerance);
    EXPECT_NEAR(sv->meanAnomaly, -0.329711914062570277 * pi, kAngleTolerance);
    EXPECT_EQ(sv->af0, 4.38690185546900004412602946946e-05);
    EXPECT_EQ(sv->af1, 3.63797880709199971837642219221e-12);
}

// One week case: the issue date, the satellite's wna and t0a, and the week the reader must pick.
struct WeekCase {
    const char* name;
    const char* issue;
    int wna;
    int t0a;
    int week;
};

// The week with remainder wna whose t0a lies nearest the issue.
const WeekCase kWeekCases[] = {
    {"the issue's own week", "2023-06-09T09:44:16.0Z", 1, 463200, 2265},
    {"published for the next week", "2023-06-09T09:44:16.0Z", 2, 0, 2266},
    {"the week before", "2023-06-09T09:44:16.0Z", 0, 463200, 2264},
    {"two weeks on is nearer than two back", "2023-06-09T09:44:16.0Z", 3, 463200, 2267},
    {"two weeks back is nearer than two on", "2023-06-05T00:00:00Z", 3, 345600, 2263},
    {"issued at a week's start, for the week before", "2023-06-11T00:00:00Z", 1, 0, 2265},
    {"a date without time", "2023-06-09", 1, 463200, 2265},
    {"GPS week 0", "1980-01-06T00:00:00Z", 0, 0, 0},
    // Tuesday of week 2347 (3 mod 4): the next week's Thursday, not the one three weeks back.
    {"across a year", "2024-12-31T23:00:00.5Z", 0, 345600, 2348},
};

TEST(GalileoAlmanacXml, WeekIsTheNearestToTheIssueDateWithTheRemainderOfWna)
{
    // The week must satisfy week mod 4 = wna, with its t0a nearest the issue. For wna 3, with the
    // issue some 467000 s into week 2265, week 2267 at t0a 463200 lies about 3900 s less than two
    // weeks ahead. Week 2263 lies as much more than two weeks back, so 2267 wins.
    for (const WeekCase& c : kWeekCases) {
        SCOPED_TRACE(c.name);
        std::string sv = Replaced(kSv02, "<wna>1</wna>", "<wna>" + std::to_string(c.wna) + "</wna>");
        sv = Replaced(sv, "<t0a>463200</t0a>", "<t0a>" + std::to_string(c.t0a) + "</t0a>");
        const OrbitFileResult result = Read(Xml(sv, c.issue));
        ASSERT_EQ(result.data.kepler.size(), 1u) << result.errorText;
        EXPECT_EQ(result.data.kepler[0].reference, c.week * kSecondsPerWeek + c.t0a);
        EXPECT_EQ(result.data.kepler[0].referenceOfWeek, c.t0a);
    }
}

// One status case: the text to replace in SVID 02, its replacement, and the health bits and
// healthy flag the reader must report.
struct StatusCase {
    const char* name;
    std::string from;
    std::string to;
    std::uint32_t health;
    bool healthy;
};

// Each signal's two-bit status sits at its own bit position, so E1-B 2 gives 2 << 1 = 4, E5a 3
// gives 48 and E5b 1 gives 128. A status element the reader does not know makes the satellite
// unhealthy without health bits, while having no status elements at all counts as healthy.
const StatusCase kStatusCases[] = {
    {"all zero", "<statusE1B>0<", "<statusE1B>0<", 0, true},
    {"E1-B in bits 1-2", "<statusE1B>0<", "<statusE1B>2<", 2u << 1, false},
    {"E5a in bits 4-5", "<statusE5a>0<", "<statusE5a>3<", 3u << 4, false},
    {"E5b in bits 7-8", "<statusE5b>0<", "<statusE5b>1<", 1u << 7, false},
    {"another signal's status", "<statusE5b>0</statusE5b>", "<statusE5b>0</statusE5b><statusE6>1</statusE6>",
     0, false},
    {"no status at all", kSv02Status, "", 0, true},
};

TEST(GalileoAlmanacXml, SignalStatusGivesHealth)
{
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        const OrbitFileResult result = Read(Xml(Replaced(kSv02, c.from, c.to)));
        ASSERT_EQ(result.data.kepler.size(), 1u) << result.errorText;
        EXPECT_EQ(result.data.kepler[0].health, c.health);
        EXPECT_EQ(result.data.kepler[0].healthy, c.healthy);
    }
}

// The header after the body, the almanac elements in reverse order, CR LF, white space and comments.
TEST(GalileoAlmanacXml, ElementOrderWhiteSpaceAndLineEndsDoNotMatter)
{
    const OrbitFileResult plain = Read(Xml(kSv02));
    ASSERT_EQ(plain.data.kepler.size(), 1u);

    std::vector<std::string> lines;
    std::string rest = kSv02;
    // Splits kSv02 into lines without their LFs, so they can be reordered and rejoined with CR LF.
    for (std::size_t lf = rest.find('\n'); lf != std::string::npos; lf = rest.find('\n')) {
        lines.push_back(rest.substr(0, lf));
        rest.erase(0, lf + 1);
    }
    // Lines 3-14 are the almanac's elements.
    std::reverse(lines.begin() + 3, lines.begin() + 15);
    std::string shuffled;
    for (const std::string& line : lines)
        shuffled += line + "\r\n";
    // A line break and a comment inside the element, white space before its close and spaces
    // inside the tags' angle brackets must all be passed over.
    shuffled = Replaced(shuffled, "<ecc>", "<ecc>\r\n  <!-- eccentricity -->  ");
    shuffled = Replaced(shuffled, "</ecc>", " \t</ecc >");
    shuffled = Replaced(shuffled, "<SVID>", "<SVID  >");
    // Adds a byte order mark and leaves out the XML declaration; the header follows the body
    // without its GAL-header wrapper, and line ends surround the issue date.
    const std::string text = "\xEF\xBB\xBF<signalData>\r\n<body><Almanacs>" + shuffled +
                             "</Almanacs></body>\r\n<header><issueDate>\r\n" + kRealIssue +
                             "\r\n</issueDate></header></signalData>";
    const OrbitFileResult read = Read(text);
    ASSERT_EQ(read.data.kepler.size(), 1u) << read.errorText;
    // The plain read is the reference that each field of the reordered read must equal exactly.
    const KeplerRecord& a = plain.data.kepler[0];
    const KeplerRecord& b = read.data.kepler[0];
    EXPECT_EQ(b.sat, a.sat);
    EXPECT_EQ(b.reference, a.reference);
    EXPECT_EQ(b.semiMajorAxis, a.semiMajorAxis);
    EXPECT_EQ(b.eccentricity, a.eccentricity);
    EXPECT_EQ(b.inclination, a.inclination);
    EXPECT_EQ(b.meanAnomaly, a.meanAnomaly);
    EXPECT_EQ(b.af1, a.af1);
}

struct BadSatelliteCase {
    const char* name;
    const char* from;
    const char* to;
};

// Each case spoils SVID 02 one way: a missing, doubled or non-numeric element, eccentricity 1.5,
// SVID 0 or 37, wna 4, t0a of a full week or below zero, a status above 3, or a nested satellite.
// The last case sets aSqRoot to -5000, giving sqrtA 440.6 and a semi-major axis near 194 km.
const BadSatelliteCase kBadSatellites[] = {
    {"no eccentricity", "<ecc>0.0002288818359375</ecc>", ""},
    {"two eccentricities", "<ecc>", "<ecc>0.1</ecc><ecc>"},
    {"eccentricity not a number", "0.0002288818359375", "0.00022x"},
    {"eccentricity of a hyperbola", "0.0002288818359375", "1.5"},
    {"SVID 0", "<SVID>02<", "<SVID>0<"},
    {"SVID 37", "<SVID>02<", "<SVID>37<"},
    {"wna 4", "<wna>1<", "<wna>4<"},
    {"t0a a week", "<t0a>463200<", "<t0a>604800<"},
    {"negative t0a", "<t0a>463200<", "<t0a>-600<"},
    {"status 4", "<statusE1B>0<", "<statusE1B>4<"},
    {"a satellite within the satellite", "<almanac>", "<svAlmanac></svAlmanac><almanac>"},
    {"an almanac far beneath the Earth", "<aSqRoot>0.01953125<", "<aSqRoot>-5000<"},
};

TEST(GalileoAlmanacXml, BadSatelliteIsSkippedAndCounted)
{
    const std::string sv03 = Replaced(kSv02, "<SVID>02<", "<SVID>03<");
    for (const BadSatelliteCase& c : kBadSatellites) {
        SCOPED_TRACE(c.name);
        // The bad satellite comes first, so reading the good SVID 03 after it shows that reading
        // goes on.
        const OrbitFileResult result = Read(Xml(Replaced(kSv02, c.from, c.to) + sv03));
        // A skipped satellite is only counted, not reported as an error.
        EXPECT_EQ(result.errorText, "");
        EXPECT_EQ(result.recordsRead, 1);
        EXPECT_EQ(result.recordsSkipped, 1);
        ASSERT_EQ(result.data.kepler.size(), 1u);
        EXPECT_EQ(result.data.kepler[0].sat.number, 3);
    }
}

// Any cut keeps exactly the satellites completed before it, in order, counts a satellite it cuts
// and says the file ended early.
TEST(GalileoAlmanacXml, CutFileKeepsTheSatellitesBeforeTheCut)
{
    const std::string text = GnssText(kRealFile);
    const OrbitFileResult whole = Read(text);
    ASSERT_EQ(whole.data.kepler.size(), 23u);
    // Cuts at byte 1000 and every 997 bytes after it, up to the end of the text.
    for (std::size_t cut = 1000; cut < text.size(); cut += 997) {
        SCOPED_TRACE(cut);
        const std::string head = text.substr(0, cut);
        const OrbitFileResult part = Read(head);
        std::size_t closed = 0;
        for (std::size_t at = head.find("</svAlmanac>"); at != std::string::npos;
             at = head.find("</svAlmanac>", at + 1))
            ++closed;
        // Inside a satellite when the last opening tag follows the last closing one; only then is
        // one satellite counted as skipped.
        const bool insideSatellite = head.rfind("<svAlmanac>") != std::string::npos &&
                                     (head.rfind("</svAlmanac>") == std::string::npos ||
                                      head.rfind("<svAlmanac>") > head.rfind("</svAlmanac>"));
        ASSERT_EQ(part.data.kepler.size(), closed);
        EXPECT_EQ(part.recordsSkipped, insideSatellite ? 1 : 0);
        // The root never closes in any cut, so each one reports the file as ended early.
        EXPECT_TRUE(part.truncated);
        for (std::size_t i = 0; i < closed; ++i) {
            EXPECT_EQ(part.data.kepler[i].sat, whole.data.kepler[i].sat);
            EXPECT_EQ(part.data.kepler[i].meanAnomaly, whole.data.kepler[i].meanAnomaly);
        }
    }
}

TEST(GalileoAlmanacXml, OtherFilesAreRefused)
{
    const struct {
        const char* name;
        std::string text;
    } kCases[] = {
        {"empty", ""},
        {"random bytes", RandomBytes(4096, 7)},
        {"a GPS YUMA almanac", GnssText("2023-164.alm")},
        {"a GLONASS almanac", GnssText("MCCT_230613.agl")},
        {"another root", "<almanacData>" + kSv02 + "</almanacData>"},
        {"no issue date", Replaced(Xml(kSv02), "<issueDate>" + kRealIssue + "</issueDate>", "")},
        {"an issue date that does not exist", Xml(kSv02, "2023-02-30T00:00:00Z")},
        // A date the calendar of the outputs does not reach: it once came out as "10000-75-09".
        {"an issue date in 9999", Xml(kSv02, "9999-06-09T09:44:16.0Z")},
        {"no satellite", Xml("")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every refused text must give an error text and no records, even when a satellite in it
        // could have been read.
        const OrbitFileResult result = Read(c.text);
        EXPECT_NE(result.errorText, "");
        EXPECT_TRUE(result.data.kepler.empty());
    }
}

TEST(GalileoAlmanacXml, MissingFileGivesTheOpenError)
{
    const ScratchFolder folder;
    const OrbitFileResult result = ReadGalileoAlmanacXml(folder.Path("none.xml").string());
    // The open failure comes back in errorText, which says the file was not found.
    EXPECT_NE(result.errorText.find("was not found"), std::string::npos);
}

TEST(GalileoAlmanacXml, ContentTestNeedsTheRootAndASatelliteInTheHead)
{
    const std::string real = GnssText(kRealFile);
    const struct {
        const char* name;
        std::string head;
        bool looks;
    } kCases[] = {
        {"the real file's first 4 KB", real.substr(0, 4096), true},
        {"after a byte order mark", "\xEF\xBB\xBF" + real.substr(0, 2048), true},
        {"a head that ends before the first satellite", real.substr(0, 900), false},
        {"another root", "<?xml version=\"1.0\"?><svAlmanacs><svAlmanac>", false},
        {"text before the root", "x<signalData><svAlmanac>", false},
        {"a GPS YUMA almanac", GnssText("2023-164.alm").substr(0, 4096), false},
        {"a GLONASS almanac", GnssText("MCCT_230613.agl"), false},
        {"empty", "", false},
    };
    // Only the head is judged. The signalData root must open it, with a byte order mark allowed
    // before it but not a stray x, and an svAlmanac must appear within the head; 900 bytes of the
    // sample end before the first satellite and are refused.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LooksLikeGalileoAlmanacXml(c.head), c.looks);
    }
}

} // namespace
