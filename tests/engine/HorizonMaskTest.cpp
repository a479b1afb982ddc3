/*
 * Checks the horizon text parser, the obstruction curtain built from its points, and the horizon
 * file writer and reader. Text goes through ParseHorizonText into azimuth and elevation points in
 * degrees. CurtainOf wraps those points as one obstruction of a CObstructionArray, whose
 * IsObstructed takes azimuth and elevation in tenths of a degree. CurtainHorizon and SiteHorizon
 * turn curtains and terrain back into points, which WriteHorizonFile saves and ReadHorizonFile
 * loads. ScratchFile gives a test its own temporary file and removes it on destruction.
 */
#include "engine/HorizonMask.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

using Error = HorizonParse::Error;

// A horizon measured round a site, crossing north between its last point and its first.
constexpr const char* kSurvey = "# surveyed 2024-05-02\n"
                                "10 5\n"
                                "95.5, 12.5   # the barn\n"
                                "180\t10\n"
                                "270 , 0\n"
                                "350 8\n";

// The low elevation limit starts at zero tenths. The round-trip test sets it to 75 to see it
// written as 7.5 degrees.
CObstructionArray CurtainOf(const std::vector<HorizonPoint>& points)
{
    CObstructionArray curtain;
    curtain.elevLowTenths = 0;
    curtain.obstructions.push_back(HorizonObstruction(points));
    return curtain;
}

class ScratchFile
{
  public:
    // A random number in the name keeps two scratch files in the same temporary folder apart.
    ScratchFile()
        : path_(std::filesystem::temp_directory_path() /
                ("zelt-horizon-" + std::to_string(std::random_device{}()) + ".txt"))
    {
    }
    ~ScratchFile()
    {
        // The error_code overload lets the destructor pass over a file that was never written
        // instead of throwing.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

} // namespace

TEST(ParseHorizonText, ReadsPairsSeparatedBySpaceOrComma)
{
    const HorizonParse parse = ParseHorizonText(kSurvey);
    ASSERT_TRUE(parse.Ok());
    EXPECT_EQ(parse.points,
              (std::vector<HorizonPoint>{{10, 5}, {95.5, 12.5}, {180, 10}, {270, 0}, {350, 8}}));

    // CR LF, a byte-order mark, signs, exponents, a step at one azimuth, no line end at the end.
    const HorizonParse other = ParseHorizonText("\xEF\xBB\xBF+0 -2\r\n\r\n  90 1e1\r\n90,+20\r\n360 0");
    ASSERT_TRUE(other.Ok());
    EXPECT_EQ(other.points, (std::vector<HorizonPoint>{{0, 0}, {90, 10}, {90, 20}, {360, 0}}))
        << "a horizon below 0 degrees is taken as 0";
}

TEST(ParseHorizonText, NamesTheFirstLineThatCannotBeUsed)
{
    const struct {
        std::string text;
        Error error;
        int line;
    } rows[] = {
        {"10 5\n20\n", Error::kNotAPair, 2},
        {"10 5 7\n", Error::kNotAPair, 1},
        {"10;5\n", Error::kNotAPair, 1},
        {"10,,5\n", Error::kNotAPair, 1},
        {"az el\n10 5\n", Error::kNotAPair, 1},
        {"10 5\n\n# fine\n20 1e999\n", Error::kNotAPair, 4},
        {"10 nan\n", Error::kNotAPair, 1},
        {"10 +-5\n", Error::kNotAPair, 1},
        {"10 5\n361 0\n", Error::kAzimuthRange, 2},
        {"-0.1 0\n", Error::kAzimuthRange, 1},
        {"10 90.1\n", Error::kElevationRange, 1},
        {"10 -91\n", Error::kElevationRange, 1},
        {"10 5\n20 5\n15 5\n", Error::kAzimuthDecreases, 3},
        {"", Error::kEmpty, 0},
        {"# only a comment\n\n", Error::kEmpty, 0},
    };
    for (const auto& row : rows) {
        const HorizonParse parse = ParseHorizonText(row.text);
        EXPECT_EQ(parse.error, row.error) << row.text;
        EXPECT_EQ(parse.line, row.line) << row.text;
        EXPECT_TRUE(parse.points.empty()) << row.text;
    }

    std::string many;
    for (int i = 0; i <= 10000; ++i)
        many += std::to_string(i * 0.01) + " 1\n";
    EXPECT_EQ(ParseHorizonText(many).error, Error::kTooManyPoints);
    EXPECT_EQ(ParseHorizonText(many).line, 10001);

    EXPECT_EQ(HorizonErrorText(ParseHorizonText("10 5\n20 5\n15 5\n"), "hut.txt"),
              "Line 3 of hut.txt: the azimuths must not decrease from line to line.");
}

// Between its last point (350, 8) and its first (10, 5) the horizon runs across north: 7.25 degrees
// high at azimuth 355, 5.75 at azimuth 5.
TEST(HorizonObstruction, AHorizonAcrossNorthObstructsBothSides)
{
    const CObstructionArray curtain = CurtainOf(ParseHorizonText(kSurvey).points);
    // Rows are in tenths of a degree. The 6.5 degree horizon at north blocks 60 and clears 66.
    // Between (10, 5) and (95.5, 12.5) the horizon rises about 0.088 degrees per degree, so
    // azimuth 10.1 is still just above 5.0. At 180 degrees an elevation of exactly 10 is clear,
    // because only points below the horizon count. At 269 the horizon is about 0.11 degrees, and
    // at 270 it is 0.
    const struct {
        std::int32_t az;
        std::int32_t el;
        bool obstructed;
    } rows[] = {
        {3550, 72, true},  {3550, 73, false}, {50, 57, true},     {50, 58, false},  {0, 60, true},
        {0, 66, false},    {3599, 1, true},   {101, 50, true},    {101, 51, false}, {955, 124, true},
        {955, 125, false}, {1800, 99, true},  {1800, 100, false}, {2690, 1, true},  {2700, 1, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(curtain.IsObstructed(row.az, row.el), row.obstructed) << row.az << " " << row.el;
}

// With one point the horizon is 15 degrees, or 150 tenths, all the way round: 149 is blocked and
// 150 is clear at every azimuth.
TEST(HorizonObstruction, ASinglePointIsAHorizonAtOneElevation)
{
    const CObstructionArray curtain = CurtainOf({{200, 15}});
    for (const std::int32_t az : {0, 1999, 2000, 3599}) {
        EXPECT_TRUE(curtain.IsObstructed(az, 149)) << az;
        EXPECT_FALSE(curtain.IsObstructed(az, 150)) << az;
    }
}

// The curtain's top is written along with the 75-tenth minimum. Reading the file back gives
// exactly the parsed points. The text opens with a header line, states the minimum as 7.5 deg, and
// writes each point as one line.
TEST(HorizonFile, RoundTripsThroughTheCurtain)
{
    const std::vector<HorizonPoint> points = ParseHorizonText(kSurvey).points;
    CObstructionArray curtain = CurtainOf(points);
    curtain.elevLowTenths = 75;
    ScratchFile file;
    ASSERT_TRUE(WriteHorizonFile(file.Path(), CurtainHorizon(curtain), curtain.elevLowTenths));

    std::vector<HorizonPoint> back;
    std::string error;
    ASSERT_TRUE(ReadHorizonFile(file.Path(), back, error)) << error;
    EXPECT_EQ(back, points);
    EXPECT_EQ(CurtainOf(back).obstructions, curtain.obstructions);

    std::ifstream in(file.Path());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(text.starts_with("# azimuth elevation (degrees)\n")) << text;
    EXPECT_NE(text.find("Elev Min of 7.5 deg"), std::string::npos) << text;
    EXPECT_NE(text.find("\n95.5 12.5\n"), std::string::npos) << text;
}

// Polygon corners are in tenths of a degree. CurtainHorizon gives one point per whole degree, each
// the highest top over that degree. The third polygon runs from 3500 to 3700, past 3600, so it
// covers 350 to 359 and 0 to 9.
TEST(HorizonFile, ADrawnCurtainIsWrittenAsItsTopAtEveryDegree)
{
    CObstructionArray curtain;
    CObstruction wall; // 90 to 180 degrees, up to 30
    wall.points = {{900, 0}, {900, 300}, {1800, 300}, {1800, 0}};
    CObstruction tree; // 300 to 310 degrees, from 20 up to 40: all below its top counts
    tree.points = {{3000, 200}, {3000, 400}, {3100, 400}, {3100, 200}};
    CObstruction acrossNorth; // 350 to 10 degrees, up to 15
    acrossNorth.points = {{3500, 0}, {3700, 0}, {3700, 150}, {3500, 150}};
    curtain.obstructions = {wall, tree, acrossNorth};

    const std::vector<HorizonPoint> horizon = CurtainHorizon(curtain);
    ASSERT_EQ(horizon.size(), 360u);
    for (const HorizonPoint& p : horizon) {
        const int az = static_cast<int>(p.azimuthDeg);
        const double expected = az >= 90 && az < 180    ? 30
                                : az >= 300 && az < 310 ? 40
                                : az >= 350 || az < 10  ? 15
                                                        : 0;
        EXPECT_EQ(p.elevationDeg, expected) << az;
    }
}

TEST(HorizonFile, TheSiteHorizonIsTheHigherOfTerrainAndCurtainAndReadsBackAsIt)
{
    // A ridge from 10 to 40 degrees rising to 8.5 and falling, and a wall of the curtain from 30 to 60
    // degrees at 5.
    std::array<std::int16_t, TerrainSkyline::kAzimuthSteps> ridge{};
    // The ridge is in tenths, 85 at azimuth 25 degrees and falling to 0 at 10 and 40 degrees. At
    // step 175, for example, 85 - 75*85/150 gives 85 - 42 = 43 with integer division.
    for (int az = 100; az <= 400; ++az)
        ridge[az] = static_cast<std::int16_t>(85 - std::abs(az - 250) * 85 / 150);
    PredictionSite site;
    site.skyline = TerrainSkyline(ridge, {});
    CObstruction wall;
    wall.points = {{300, 0}, {300, 50}, {600, 50}, {600, 0}};
    site.curtain.obstructions = {wall};

    // Without the curtain only the ridge counts. With it the wall's 50 tenths count between steps
    // 300 and 599 wherever the ridge is lower.
    for (const bool useCurtain : {false, true}) {
        SCOPED_TRACE(useCurtain);
        const std::vector<HorizonPoint> horizon = SiteHorizon(site, useCurtain);
        ScratchFile file;
        ASSERT_TRUE(WriteHorizonFile(file.Path(), horizon, std::nullopt));
        std::vector<HorizonPoint> back;
        std::string error;
        ASSERT_TRUE(ReadHorizonFile(file.Path(), back, error)) << error;
        const CObstructionArray read = CurtainOf(back);
        for (int az = 0; az < TerrainSkyline::kAzimuthSteps; ++az) {
            const int top = std::max<int>(ridge[az], useCurtain && az >= 300 && az < 600 ? 50 : 0);
            // The curtain's polygons take in their edge: the horizon's own tenth is behind them.
            EXPECT_TRUE(top == 0 || read.IsObstructed(az, top - 1)) << az;
            EXPECT_FALSE(read.IsObstructed(az, top + 1)) << az;
        }
    }
}

// A failed read reports the path and the 1-based line, and leaves the caller's points as they
// were. A write into a missing folder returns false.
TEST(HorizonFile, UnusableFilesAreReportedAndChangeNothing)
{
    std::vector<HorizonPoint> points = {{1, 2}};
    std::string error;
    EXPECT_FALSE(ReadHorizonFile("/no/such/horizon.txt", points, error));
    EXPECT_EQ(error, "/no/such/horizon.txt cannot be read as a horizon file.");
    EXPECT_FALSE(ReadHorizonFile("/dev/zero", points, error));

    ScratchFile file;
    std::ofstream(file.Path()) << "10 5\nten 5\n";
    EXPECT_FALSE(ReadHorizonFile(file.Path(), points, error));
    EXPECT_EQ(error, "Line 2 of " + file.Path() + " is not an azimuth and an elevation in degrees.");
    EXPECT_EQ(points, (std::vector<HorizonPoint>{{1, 2}}));

    EXPECT_FALSE(WriteHorizonFile("/no/such/folder/horizon.txt", points, std::nullopt));
}
