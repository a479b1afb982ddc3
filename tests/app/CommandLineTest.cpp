/*
 * Tests ParseCommandLine, which turns the program's arguments into a CommandLineParse holding
 * either filled CommandLineOptions or a one-line error that starts with the name of the option at
 * fault. Each test builds an argument vector, parses it, and then checks either the converted
 * fields (units, bit masks, system selections, paths) or the start of the error. The parsers for
 * single values, such as ParseMaskValue and ParseTimeZoneValue, are also called directly at their
 * boundary values. Only the overwrite test makes real files, in a TestFolder, because whether two
 * spellings name one file depends on real paths.
 */
#include "app/CommandLine.h"

#include "../base/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

// Takes the vector by value so that a braced list of literals can be passed straight in, and
// returns ParseCommandLine's result as it is.
CommandLineParse Parse(std::vector<std::string> arguments)
{
    return ParseCommandLine(arguments);
}

} // namespace

TEST(CommandLine, ReadsEveryOptionIntoItsUnits)
{
    // Every option is given in one run, and each value is chosen so that a wrong unit or an
    // off-by-one would show: for example, "10.5" degrees must become 105 tenths, and PRN 32 must
    // land on the top bit of the mask.
    const auto parse = Parse({"almanac.txt",
                              "--format",
                              "sem",
                              "--site",
                              "47.5,-1.25,93.8",
                              "--start",
                              "2026-12-12 08:00",
                              "--duration",
                              "6",
                              "--tz",
                              "-05:30",
                              "--time",
                              "2026-12-12 09:30:15",
                              "--mask",
                              "10.5",
                              "--deselect",
                              "3,17,32",
                              "--curtain",
                              "--dop",
                              "pdop",
                              "--2d",
                              "--text",
                              "at-time",
                              "--csv",
                              "out.csv",
                              "--json",
                              "out.json",
                              "--horizon",
                              "mask.txt"});
    ASSERT_EQ(parse.error, "");
    const CommandLineOptions& o = parse.options;
    EXPECT_EQ(o.almanacPaths, std::vector<std::string>{"almanac.txt"});
    EXPECT_EQ(o.format, ImportType::Sem);
    ASSERT_TRUE(o.site.has_value());
    EXPECT_EQ(o.site->latitudeDeg, 47.5);
    EXPECT_EQ(o.site->longitudeDeg, -1.25);
    EXPECT_EQ(o.site->heightM, 93.8);
    // The site has only three fields and no name, so the parser fills in "Unnamed".
    EXPECT_EQ(o.site->name, "Unnamed");
    ASSERT_TRUE(o.start.has_value());
    EXPECT_EQ(o.start->year, 2026);
    EXPECT_EQ(o.start->hour, 8);
    // "08:00" has no seconds, so they come out as zero.
    EXPECT_EQ(o.start->second, 0);
    // The duration is given in hours and kept in seconds: 6 h gives 21600 s.
    EXPECT_EQ(o.durationS, 6 * 3600.0);
    // "-05:30" is stored as local time minus UTC, in seconds: -(18000 + 1800) = -19800.
    EXPECT_EQ(o.localMinusUtcS, -(5 * 3600.0 + 30 * 60));
    ASSERT_TRUE(o.time.has_value());
    EXPECT_EQ(o.time->minute, 30);
    EXPECT_EQ(o.time->second, 15);
    EXPECT_EQ(o.maskTenths, 105);
    ASSERT_TRUE(o.deselected.has_value());
    // PRN n sets bit n - 1, so PRNs 3, 17 and 32 give bits 2, 16 and 31, and the count is 3.
    EXPECT_EQ(o.deselected->Mask(), (1u << 2) | (1u << 16) | (1u << 31));
    EXPECT_EQ(o.deselected->Count(), 3);
    EXPECT_TRUE(o.useCurtain);
    // pdop is the second of the choices gdop, pdop, hdop, vdop and tdop, and it is stored as 1.
    EXPECT_EQ(o.dopType, 1);
    EXPECT_TRUE(o.dop2D);
    EXPECT_EQ(o.text, TextReport::AtTime);
    EXPECT_EQ(o.csvPath, "out.csv");
    EXPECT_EQ(o.jsonPath, "out.json");
    EXPECT_EQ(o.horizonPath, "mask.txt");
    // The outputs asked for make the run headless; the next check shows that --json with nothing
    // else is enough.
    EXPECT_TRUE(o.Headless());
    EXPECT_TRUE(Parse({"a.txt", "--json", "out.json"}).options.Headless()) << "--json alone is an output";
}

TEST(CommandLine, TerrainTakesTheTilesThatFollowAndItsReachInTheShownUnits)
{
    // --terrain takes the arguments after it that look like elevation tiles (.hgt.zip, .HGT, .tif
    // here) and stops at brdc0010.22n, which goes to the almanac paths. A second --terrain adds to
    // the same list.
    const auto parse = Parse({"--terrain", "N49E011.hgt.zip", "N50E011.HGT", "dem.tif", "brdc0010.22n",
                              "--terrain", "more.tiff", "--antenna-height", "1.75", "--terrain-radius", "20",
                              "--write-horizon", "h.txt"});
    ASSERT_EQ(parse.error, "");
    const CommandLineOptions& o = parse.options;
    EXPECT_EQ(o.terrainPaths,
              (std::vector<std::string>{"N49E011.hgt.zip", "N50E011.HGT", "dem.tif", "more.tiff"}));
    EXPECT_EQ(o.almanacPaths, std::vector<std::string>{"brdc0010.22n"});
    EXPECT_EQ(o.antennaHeightM, 1.75);
    // --terrain-radius is given in kilometres and kept in metres: 20 gives 20000.
    EXPECT_EQ(o.terrainRadiusM, 20000);
    EXPECT_EQ(o.writeHorizonPath, "h.txt");
    EXPECT_TRUE(o.Headless()) << "--write-horizon is an output";
}

TEST(CommandLine, UnusableOptionsAreNamedInOneLine)
{
    // Each case fixes only the start of the error, the option named and its colon. The option
    // named may be a later argument than the first, as when --site-file conflicts with --site or
    // --2d conflicts with vdop.
    const struct {
        std::vector<std::string> arguments;
        const char* errorStart;
    } cases[] = {
        {{"--site", "91,0,0"}, "--site:"},
        {{"--site", "45,0"}, "--site:"},
        {{"--site", "45,nan,0"}, "--site:"},
        {{"--site", "45,0,10000"}, "--site:"},
        {{"--start", "2026-02-29 08:00"}, "--start:"},
        {{"--start", "1980-01-05 08:00"}, "--start:"},
        {{"--start", "2080-01-01 08:00"}, "--start:"},
        {{"--start", "2026-12-12 24:00"}, "--start:"},
        {{"--start", "2026-12-12"}, "--start:"},
        {{"--time", "2026-12-12 08:60"}, "--time:"},
        {{"--duration", "0"}, "--duration:"},
        {{"--duration", "25"}, "--duration:"},
        {{"--duration", "12h"}, "--duration:"},
        {{"--tz", "05:00"}, "--tz:"},
        {{"--tz", "+24:00:01"}, "--tz:"},
        {{"--tz", "+24:00"}, "--tz:"},
        {{"--tz", "-24:00"}, "--tz:"},
        {{"--duration", "1e-300"}, "--duration:"},
        {{"--mask", "90"}, "--mask:"},
        {{"--mask", "-1"}, "--mask:"},
        {{"--deselect", "0,3"}, "--deselect:"},
        {{"--deselect", "33"}, "--deselect:"},
        {{"--deselect", "3,,4"}, "--deselect:"},
        {{"--dop", "xdop"}, "--dop:"},
        {{"--format", "rinex3"}, "--format:"},
        {{"--deselect", "E37"}, "--deselect:"},
        {{"--deselect", "S20"}, "--deselect:"},
        {{"--systems", "G,X"}, "--systems:"},
        {{"--systems", "GR"}, "--systems:"},
        {{"a.txt", "--systems", "G"}, "--systems:"},
        {{"--text", "schedule"}, "--text:"},
        {{"--render", "sky"}, "--render:"},
        {{"--render", "polar"}, "--render:"},
        {{"--out", "a.png"}, "--out:"},
        {{"--size", "10x10", "--render", "polar", "--out", "a.png"}, "--size:"},
        {{"--mask"}, "--mask:"},
        {{"--bogus"}, "--bogus:"},
        {{"--site", "1,2,3", "--site-file", "x.pos"}, "--site:"},
        {{"--dop", "vdop", "--2d"}, "--2d:"},
        {{"a.txt", "--mask", "10"}, "--mask:"},
        {{"--curtain", "--site", "1,2,3"}, "--curtain:"},
        {{"a.txt", "--horizon", "mask.txt"}, "--horizon:"},
        {{"a.txt", "--text", "at-time", "--horizon", ""}, "--horizon:"},
        {{"a.txt", "--json"}, "--json:"},
        {{"a.txt", "--csv", "a.csv", "--antenna-height", "-1"}, "--antenna-height:"},
        {{"a.txt", "--csv", "a.csv", "--antenna-height", "501"}, "--antenna-height:"},
        {{"a.txt", "--csv", "a.csv", "--antenna-height", "nan"}, "--antenna-height:"},
        {{"a.txt", "--csv", "a.csv", "--terrain-radius", "0.5"}, "--terrain-radius:"},
        {{"a.txt", "--csv", "a.csv", "--terrain-radius", "101"}, "--terrain-radius:"},
        {{"a.txt", "--terrain", "N44W072.hgt"}, "--terrain:"},
        {{"a.txt", "--csv", "a.csv", "--terrain", ""}, "--terrain:"},
        {{"a.txt", "--csv", "a.csv", "--terrain"}, "--terrain:"},
        {{"-\n--x"}, "-?--x:"},
        {{"a.txt", "--b\r\nc"}, "--b??c:"},
        {{"--lang", "french"}, "--lang:"},
        {{"--lang", "fr;rm"}, "--lang:"},
        {{"--lang", ""}, "--lang:"},
        {{"--source", "ftp://example.org/a.al3"}, "--source:"},
        {{"--source", "example.org/a.al3"}, "--source:"},
        {{"--source"}, "--source:"},
        {{"--update", "E", "--source", "https://example.org/a.xml"}, "--update:"},
        {{"a.txt", "--update"}, "a.txt:"},
        {{"--update", "--site", "1,2,3"}, "--site:"},
    };
    // Boundary cases on both sides: 2026-02-29 is refused because 2026 is not a leap year, while
    // 2028-02-29 is accepted further down. 1980-01-05 is refused and 1980-01-06 is accepted.
    // "+24:00" fails while "+23:59:59" passes. A duration of 25 hours fails while 24 passes.
    // Options that need an output, such as --mask or --horizon with only an almanac, are refused
    // too.
    for (const auto& c : cases) {
        const auto parse = ParseCommandLine(c.arguments);
        // The first argument is printed so the failing case can be found.
        EXPECT_TRUE(parse.error.starts_with(c.errorStart))
            << c.arguments[0] << " gave \"" << parse.error << "\"";
        // A control character in an argument comes back as '?', so "-\n--x" gives "-?--x:" and
        // every error stays on one line.
        EXPECT_EQ(parse.error.find('\n'), std::string::npos);
    }
}

// An output never replaces a file the run reads, however its path is spelt.
TEST(CommandLine, AnOutputThatNamesAnInputIsRefused)
{
    // TestFolder gives the test a folder of its own. The three inputs are written first, so each
    // one is a real file when the parser compares it with the outputs.
    const TestFolder folder;
    const std::string almanac = folder.File("almanac.txt");
    const std::string horizon = folder.File("horizon.txt");
    const std::string site = folder.File("site.pos");
    for (const std::string& file : {almanac, horizon, site})
        std::ofstream(file) << "input\n";
    // The path is built before the "sub" folder exists, and the folder is made before any parse,
    // so that sub/../almanac.txt reaches the almanac through a real directory.
    const std::string sameAlmanac = folder.File("sub/../almanac.txt");
    std::filesystem::create_directory(folder.Path() / "sub");
    const struct {
        std::vector<std::string> arguments;
        const char* error; // empty: accepted
    } cases[] = {
        {{almanac, "--csv", almanac}, "--csv: would overwrite the input file "},
        {{almanac, "--json", sameAlmanac}, "--json: would overwrite the input file "},
        {{almanac, "--report", almanac}, "--report: would overwrite the input file "},
        {{almanac, "--render", "polar", "--out", almanac}, "--out: would overwrite the input file "},
        {{almanac, "--text", "at-time", "--horizon", horizon, "--csv", horizon}, "--csv: would overwrite "},
        {{almanac, "--site-file", site, "--json", site}, "--json: would overwrite "},
        {{almanac, "--csv", folder.File("out.csv")}, ""},
        {{almanac, "--json", "-"}, ""},
    };
    for (const auto& c : cases) {
        const CommandLineParse parse = ParseCommandLine(c.arguments);
        // An empty expected text marks a case that must parse without an error.
        if (*c.error == '\0') {
            EXPECT_EQ(parse.error, "") << c.arguments[1];
        } else {
            // Only the start of the message is checked; the path that follows it is left free.
            EXPECT_TRUE(parse.error.starts_with(c.error))
                << c.arguments[1] << " gave \"" << parse.error << "\"";
        }
    }
}

// Several orbit files combine; systems are chosen by their letters; satellites by PRN or RINEX id.
TEST(CommandLine, EveryConstellation)
{
    // Two almanac paths with one --format: both paths are kept in order, and the format read is
    // GalileoXml.
    const auto parse = Parse({"brdc.rnx.gz", "galileo.xml", "--format", "galileo-xml", "--systems", "G,E,C",
                              "--deselect", "3,E24,C30", "--text", "at-time"});
    ASSERT_EQ(parse.error, "");
    const CommandLineOptions& o = parse.options;
    EXPECT_EQ(o.almanacPaths, (std::vector<std::string>{"brdc.rnx.gz", "galileo.xml"}));
    EXPECT_EQ(o.format, ImportType::GalileoXml);
    // SystemSelection follows the order G, R, E, C, J, I, so G, E and C set the first, third and
    // fourth flags.
    EXPECT_EQ(o.systems, (SystemSelection{true, false, true, true, false, false}));
    ASSERT_TRUE(o.deselected.has_value());
    // The expected set is built from the catalogue indices of GPS 3, Galileo 24 and BeiDou 30.
    // This shows that a bare number is read as a GPS PRN and a lettered id is read by its system.
    SvSet expected;
    for (const SatelliteId id : {SatelliteId{GnssSystem::Gps, 3}, SatelliteId{GnssSystem::Galileo, 24},
                                 SatelliteId{GnssSystem::BeiDou, 30}})
        expected.Add(CatalogueIndex(id));
    EXPECT_EQ(*o.deselected, expected);
    const struct {
        const char* name;
        ImportType type;
    } formats[] = {{"rinex", ImportType::Rinex},
                   {"glonass-agl", ImportType::GlonassAlmanac},
                   {"beidou-alm", ImportType::BeiDouAlmanac},
                   {"navic-alm", ImportType::NavicAlmanac}};
    // The format names not used above go through ParseFormatValue directly.
    for (const auto& f : formats)
        EXPECT_EQ(ParseFormatValue(f.name), f.type) << f.name;
}

TEST(CommandLine, ValueEdgesThatAreUsable)
{
    // The mask is kept in tenths of a degree: "5.3" gives 53, and "5.05" gives 50, not 51.
    EXPECT_EQ(ParseMaskValue("5.3"), 53);
    EXPECT_EQ(ParseMaskValue("5.05"), 50);
    EXPECT_EQ(ParseMaskValue("89.9"), 899);
    // Offsets reach up to one second short of a day in either direction: "+23:59:59" is 86399 s,
    // and the seconds field is optional.
    EXPECT_EQ(ParseTimeZoneValue("+00:00"), 0.0);
    EXPECT_EQ(ParseTimeZoneValue("+23:59:59"), 86399.0);
    EXPECT_EQ(ParseTimeZoneValue("-00:00:30"), -30.0);
    EXPECT_TRUE(ParseDateTimeValue("2028-02-29 23:59:59").has_value());
    EXPECT_TRUE(ParseDateTimeValue("1980-01-06 00:00").has_value());
    EXPECT_EQ(ParseDurationHoursValue("24"), 86400.0);
    // 0.0167 h times 3600 is 60.12 s, and EXPECT_DOUBLE_EQ allows for rounding in that product.
    EXPECT_DOUBLE_EQ(*ParseDurationHoursValue("0.0167"), 60.12);
    // The edges of a site are all accepted: latitude -90, longitude 180 and height -999.999 m.
    EXPECT_EQ(ParseSiteValue("-90,180,-999.999")->latitudeDeg, -90.0);
    // A fourth field is the site name and may hold spaces; an empty fourth field after a trailing
    // comma is refused.
    EXPECT_EQ(ParseSiteValue("47.37,8.54,410,Zurich Pillar 3")->name, "Zurich Pillar 3");
    EXPECT_FALSE(ParseSiteValue("47.37,8.54,410,").has_value());
    EXPECT_EQ(ParseSizeValue("297x210"), (std::pair<double, double>{297, 210}));
    // With no arguments there is no output, so the run is not headless.
    EXPECT_FALSE(Parse({}).options.Headless());
    // Language codes come back unchanged, including a region or script after _ or -.
    for (const char* code : {"fr", "fr_FR", "pt-BR", "zh-Hant"})
        EXPECT_EQ(ParseLanguageValue(code), code);
    // The desktop program takes a language too.
    const auto desktop = Parse({"almanac.txt", "--lang", "fr"});
    EXPECT_EQ(desktop.error, "");
    EXPECT_EQ(desktop.options.language, "fr");
    EXPECT_FALSE(desktop.options.Headless());
}

TEST(CommandLine, WindowsTakeTheirCriteriaAndAreAnOutput)
{
    // Every window criterion is set, together with --format-out and --mask, and --mask is accepted
    // alongside --windows.
    const auto parse = Parse({"--windows", "--days", "31", "--min-sats", "6", "--max-dop", "2.5",
                              "--min-length", "45", "--step", "10", "--format-out", "json", "--mask", "10"});
    ASSERT_EQ(parse.error, "");
    const CommandLineOptions& o = parse.options;
    EXPECT_TRUE(o.Headless());
    // WindowCriteria holds, in order, the days, the minimum satellites, the maximum DOP, the
    // minimum length in minutes and the step in seconds.
    EXPECT_EQ(o.windowOptions.Criteria(), (WindowCriteria{31, 6, 2.5, 45, 10}));
    EXPECT_EQ(o.windowOptions.format, WindowFormat::kJson);

    // Only the four required criteria are given, at their edge values. The step falls back to 60 s
    // and no output format is set.
    const auto defaults =
        Parse({"--windows", "--days", "1", "--min-sats", "32", "--max-dop", "99.9", "--min-length", "0"});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.windowOptions.Criteria(), (WindowCriteria{1, 32, 99.9, 0, 60}));
    EXPECT_FALSE(defaults.options.windowOptions.format.has_value());

    const auto perSystem = Parse({"--windows", "--days", "1", "--min-sats", "8", "--max-dop", "4",
                                  "--min-length", "0", "--min-per-system", "G4,C3"});
    ASSERT_EQ(perSystem.error, "");
    EXPECT_EQ(perSystem.options.windowOptions.Criteria().minPerSystem, (SystemMinima{4, 0, 0, 3, 0, 0}));
}

TEST(CommandLine, UnusableWindowOptionsAreNamed)
{
    // These are the four criteria that --windows requires. The lambda adds a case's own arguments
    // after them, so a repeated option's later value is the one that is checked.
    const std::vector<std::string> criteria = {"--days",    "7", "--min-sats",   "6",
                                               "--max-dop", "3", "--min-length", "45"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"--windows"};
        arguments.insert(arguments.end(), criteria.begin(), criteria.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    };
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {with({"--days", "0"}), "--days: expected whole days from 1 to 31"},
        {with({"--days", "32"}), "--days: expected whole days from 1 to 31"},
        {with({"--days", "7.5"}), "--days: expected whole days from 1 to 31"},
        {with({"--min-sats", "100"}), "--min-sats: expected a count of satellites from 1 to 99"},
        {with({"--min-per-system", "E4,X2"}),
         "--min-per-system: expected counts by system such as G4,E4, each from 0 to 99"},
        {with({"--min-per-system", "E100"}),
         "--min-per-system: expected counts by system such as G4,E4, each from 0 to 99"},
        {{"--min-per-system", "E4"}, "--min-per-system: needs --windows"},
        {with({"--max-dop", "0"}), "--max-dop: expected a DOP from 0.1 to 99.9"},
        {with({"--max-dop", "inf"}), "--max-dop: expected a DOP from 0.1 to 99.9"},
        {with({"--min-length", "-5"}), "--min-length: expected whole minutes from 0 to 44640"},
        {with({"--step", "9"}), "--step: expected whole seconds from 10 to 600"},
        {with({"--step", "601"}), "--step: expected whole seconds from 10 to 600"},
        {with({"--format-out", "xml"}), "--format-out: expected text, csv or json"},
        {with({"--step"}), "--step: a value is missing"},
        {{"--windows", "--days", "7", "--min-sats", "6", "--max-dop", "3"},
         "--windows: needs --days, --min-sats, --max-dop and --min-length"},
        {{"--min-sats", "6", "--days", "7"}, "--min-sats: needs --windows"},
        {{"--mask", "10", "--step", "30"}, "--step: needs --windows"},
    };
    // Here the whole message is compared, not just its start, and the last argument tells the
    // cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments.back();
}

// --update takes the systems that follow it when they are system letters, and needs no output;
// --source may be given several times.
TEST(CommandLine, UpdateAndSourceDownloadWithoutAWindow)
{
    // --update alone is accepted: it makes an update run but not a headless one, and it records no
    // list of systems.
    const auto all = Parse({"--update"});
    EXPECT_EQ(all.error, "");
    EXPECT_TRUE(all.options.Updates());
    EXPECT_FALSE(all.options.Headless());
    EXPECT_FALSE(all.options.updateSystems) << "every system";

    // The G,E after --update is taken as its list of systems, and the added --text output makes
    // the run headless.
    const auto some = Parse({"--update", "G,E", "--text", "almanac"});
    EXPECT_EQ(some.error, "");
    EXPECT_EQ(some.options.updateSystems, (SystemSelection{true, false, true, false, false, false}));
    EXPECT_TRUE(some.options.Headless()) << "the outputs are made from the fresh data";

    // A following option is no list of systems.
    const auto then = Parse({"--update", "--lang", "fr"});
    EXPECT_EQ(then.error, "");
    EXPECT_FALSE(then.options.updateSystems);
    EXPECT_EQ(then.options.language, "fr");

    // Each --source adds its address in order; https and file addresses both pass, and giving any
    // source makes the run an update.
    const auto sources = Parse({"--source", "https://a.example/x.al3", "--source", "file:///tmp/y.xml"});
    EXPECT_EQ(sources.error, "");
    EXPECT_EQ(sources.options.sourceAddresses,
              (std::vector<std::string>{"https://a.example/x.al3", "file:///tmp/y.xml"}));
    EXPECT_TRUE(sources.options.Updates());
}
