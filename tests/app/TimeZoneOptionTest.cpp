/*
 * Tests the --tz option, whose value is either a UTC offset, stored in seconds, or a zone name,
 * with the last value replacing any earlier one. Names the system does not know are refused.
 * Headless runs must print each instant with the offset in force at that moment. The parse cases
 * call ParseCommandLine alone, while the run cases use a fixture that parses a fixed Berlin
 * argument list plus extras and passes the options to RunHeadless.
 */
#include "../base/WholeFile.h"
#include "../document/DocumentFixture.h"

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

const fs::path kAlmanacFile = fs::path(ZELT_TEST_DATA) / "almanacs" / "sem-week0843-2015-10-18.txt";

TEST(TimeZoneOption, TakesAnOffsetOrAZoneByNameTheLastOneCounting)
{
    // Each case expects exactly one of offset and id to be set; the other stays nullopt.
    struct Case {
        std::vector<std::string> zones; // the values of --tz, in turn
        std::optional<double> offset;
        std::optional<std::string> id;
    };
    // The third and fourth cases check that the later value wins: "-03:30" gives -3.5 * 3600 =
    // -12600 seconds and clears the earlier name.
    const Case cases[] = {
        {{"Europe/Berlin"}, std::nullopt, "Europe/Berlin"},
        {{"America/New_York"}, std::nullopt, "America/New_York"},
        {{"+01:00", "Asia/Kolkata"}, std::nullopt, "Asia/Kolkata"},
        {{"Asia/Kolkata", "-03:30"}, -3.5 * 3600, std::nullopt},
        {{"UTC"}, std::nullopt, "UTC"},
        {{"Etc/UTC"}, std::nullopt, "Etc/UTC"},
        {{"GMT"}, std::nullopt, "GMT"},
        {{"Etc/GMT+5"}, std::nullopt, "Etc/GMT+5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--text", "at-time"};
        for (const std::string& zone : c.zones)
            arguments.insert(arguments.end(), {"--tz", zone});
        const CommandLineParse parse = ParseCommandLine(arguments);
        // Each message names the last --tz value, so a failing case can be told apart.
        EXPECT_EQ(parse.error, "") << c.zones.back();
        EXPECT_EQ(parse.options.localMinusUtcS, c.offset) << c.zones.back();
        EXPECT_EQ(parse.options.timeZoneId, c.id) << c.zones.back();
    }
}

TEST(TimeZoneOption, RefusesANameTheSystemDoesNotKnow)
{
    // The rejected names cover an unknown zone, a trailing slash, a relative path, an empty string
    // and a terminal escape byte.
    for (const char* name :
         {"Mars/Olympus_Mons", "Europe/Berlin/", "../../etc/passwd", "", "Europe/\x1b[2J"}) {
        const CommandLineParse parse = ParseCommandLine({"--tz", name, "--text", "at-time"});
        EXPECT_TRUE(parse.error.starts_with("--tz: expected ")) << parse.error;
        // The error must suggest a valid example name and must not echo the escape byte back.
        EXPECT_NE(parse.error.find("Europe/Berlin"), std::string::npos) << parse.error;
        EXPECT_EQ(parse.error.find('\x1b'), std::string::npos) << parse.error;
        EXPECT_FALSE(parse.options.timeZoneId.has_value()) << name;
    }
}

// A headless run in Berlin over the night the clocks go forward: 29 March 2015, at 01:00 UTC.
class TimeZoneRunTest : public DocumentTest
{
  protected:
    int RunWith(std::vector<std::string> extra)
    {
        // The run starts at local midnight and lasts six hours. Extras are appended after this
        // list, so a further --tz in them overrides Europe/Berlin.
        std::vector<std::string> arguments = {
            kAlmanacFile.string(), "--site", "52.5,13.4,40", "--start",      "2015-03-29 00:00",
            "--duration",          "6",      "--tz",         "Europe/Berlin"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const CommandLineParse parse = ParseCommandLine(arguments);
        EXPECT_EQ(parse.error, "");
        // The streams are emptied so that each call's output and errors are checked on their own.
        out.str({});
        err.str({});
        return RunHeadless(parse.options, HeadlessServices{profile, locale, clock, DataFolder(), out, err});
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TimeZoneRunTest, OutputsTakeTheOffsetOfEachInstant)
{
    const fs::path csv = fs::path(DataFolder()) / "samples.csv";
    ASSERT_EQ(RunWith({"--csv", csv.string()}), kExitDone) << err.str();
    std::ifstream file(csv);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("# epoch: start 2015-03-29T00:00:00+01:00 Europe/Berlin"), std::string::npos);
    // Six hours from midnight CET end at 07:00 CEST.
    EXPECT_NE(text.find("\n2015-03-29T00:00:00+01:00,2015-03-28T23:00:00+00:00,"), std::string::npos);
    // 01:57 CET is 00:57 UTC. The next row, at 01:00 UTC, already reads 03:00+02:00.
    EXPECT_NE(text.find("\n2015-03-29T01:57:00+01:00,2015-03-29T00:57:00+00:00,"), std::string::npos);
    EXPECT_NE(text.find("\n2015-03-29T03:00:00+02:00,2015-03-29T01:00:00+00:00,"), std::string::npos);
    EXPECT_NE(text.find("\n2015-03-29T07:00:00+02:00,2015-03-29T05:00:00+00:00,"), std::string::npos);
    EXPECT_EQ(text.find("\n2015-03-29T02:"), std::string::npos); // no local time in the skipped hour

    // 04:30 local lies inside the epoch. 07:30 CEST is 05:30 UTC, past the 05:00 UTC end, so it is
    // refused.
    ASSERT_EQ(RunWith({"--time", "2015-03-29 04:30", "--text", "at-time"}), kExitDone) << err.str();
    EXPECT_NE(out.str().find("On 03/29/2015, 4h30m 0s CEST"), std::string::npos) << out.str();
    ASSERT_EQ(RunWith({"--time", "2015-03-29 07:30", "--text", "at-time"}), kExitUnusableOptions);
    EXPECT_TRUE(err.str().starts_with("zeltplan: --time: must lie within the epoch")) << err.str();
}

// Qt gives "UTC" no offset data; the run is in UTC all the same, not decades away.
TEST_F(TimeZoneRunTest, UtcByNameIsUtc)
{
    for (const char* zone : {"UTC", "Etc/UTC", "GMT"}) {
        const fs::path csv = fs::path(DataFolder()) / "utc.csv";
        // With zero offset, each local time in the output matches its UTC time, so 05:57 shows on
        // both sides.
        ASSERT_EQ(RunWith({"--tz", zone, "--csv", csv.string()}), kExitDone) << err.str();
        const std::string text = ReadWholeFile(csv);
        EXPECT_NE(text.find("# epoch: start 2015-03-29T00:00:00+00:00 " + std::string(zone)),
                  std::string::npos)
            << zone << "\n"
            << text.substr(0, 800);
        EXPECT_NE(text.find("\n2015-03-29T05:57:00+00:00,2015-03-29T05:57:00+00:00,"), std::string::npos)
            << zone;
    }
}

} // namespace
