// The reader of outage notices: the real GPS NANUs against the README's table of them, the Galileo
// and QZSS texts, each type's effect, times and stop words, skipped notices, several notices in one
// text and line ends, cut and foreign texts, and the content guess.
#include "almanac/NoticeText.h"
#include "almanac/GpsCalendar.h"

#include "../base/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr double kMinute = 60;

std::string NoticesFolder()
{
    return std::string(ZELT_TEST_DATA) + "/notices/";
}

std::string NoticeFile(const std::string& relative)
{
    return ReadWholeFile(NoticesFolder() + relative);
}

// The GPS files' numbers, in order.
std::vector<std::string> GpsNumbers()
{
    std::vector<std::string> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(NoticesFolder() + "gps"))
        numbers.push_back(entry.path().stem().string());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string GpsFile(const std::string& number)
{
    return NoticeFile("gps/" + number + ".nnu");
}

double Utc(int year, int month, int day, int hour, int minute)
{
    const std::optional<int> days = DaysFromGpsEpoch(year, month, day);
    EXPECT_TRUE(days.has_value()) << year << "-" << month << "-" << day;
    return days.value_or(0) * kSecondsPerDay + (hour * 60 + minute) * kMinute;
}

// "2022-03-17 14:30" as the README writes it; none for "-".
std::optional<double> ReadmeTime(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute) != 5)
        return std::nullopt;
    return Utc(year, month, day, hour, minute);
}

// "182156Z JAN 2022".
std::optional<double> ReadmeDtg(const std::string& text)
{
    const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    int day = 0, hour = 0, minute = 0, year = 0;
    char month[4] = {};
    if (std::sscanf(text.c_str(), "%2d%2d%2dZ %3s %d", &day, &hour, &minute, month, &year) != 5)
        return std::nullopt;
    return Utc(year, static_cast<int>(months.find(month)) / 3 + 1, day, hour, minute);
}

std::string Trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The README's table of the GPS files, a row per file, its cells trimmed.
std::map<std::string, std::vector<std::string>> ReadmeRows()
{
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream in(NoticeFile("README.md"));
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| 2022"))
            continue;
        std::vector<std::string> cells;
        std::istringstream cellsIn(line.substr(1));
        for (std::string cell; std::getline(cellsIn, cell, '|');)
            cells.push_back(Trimmed(cell));
        rows[cells[0].substr(0, cells[0].find('.'))] = cells;
    }
    return rows;
}

OutageNotice ReadOne(const std::string& text)
{
    const NoticeTextResult result = ReadNotices(text);
    EXPECT_EQ(result.notices.size(), 1u) << text;
    EXPECT_EQ(result.skipped, 0) << text;
    return result.notices.empty() ? OutageNotice{} : result.notices.front();
}

std::string WithLfEnds(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// A structured NANU or NAQU as the real files lay it out; each field replaceable, an empty one left
// out.
struct Structured {
    std::string source = "NANU";
    std::string type = "FCSTDV";
    std::string number = "2022009";
    std::string reference = "N/A";
    std::string svn = "64";
    std::string prn = "30";
    std::string startJday = "076";
    std::string startTime = "1430";
    std::string startDate = "17 MAR 2022";
    std::string stopJday = "077";
    std::string stopTime = "0230";
    std::string stopDate = "18 MAR 2022";
    std::string keyCase{}; // "lower": keys in lower case
};

std::string Text(const Structured& f, const std::string& eol = "\r\n")
{
    const bool naqu = f.source == "NAQU";
    const std::string users = naqu ? "QZSS USERS" : "NAVSTAR USERS";
    const std::string indent(naqu ? 8 : 7, ' ');
    std::string text =
        "NOTICE ADVISORY TO " + users + " (" + f.source + ") " + f.number + eol + "SUBJ: TEST " + eol;
    const auto line = [&](const std::string& key, const std::string& value, const std::string& lead) {
        if (value.empty())
            return;
        std::string k = key;
        if (f.keyCase == "lower")
            std::transform(k.begin(), k.end(), k.begin(), [](char c) { return std::tolower(c); });
        text += lead + k + ": " + value + eol;
    };
    line(f.source + " TYPE", f.type, naqu ? "1.      " : "1.     ");
    line(f.source + " NUMBER", f.number, indent);
    line(f.source + " DTG", "102302Z MAR 2022", indent);
    line("REFERENCE " + f.source, f.reference, indent);
    line("REF " + f.source + " DTG", "N/A", indent);
    line("SVN", f.svn, indent);
    line("PRN", f.prn, indent);
    line("START JDAY", f.startJday, indent);
    line("START TIME ZULU", f.startTime, indent);
    line("START CALENDAR DATE", f.startDate, indent);
    line("STOP JDAY", f.stopJday, indent);
    line("STOP TIME ZULU", f.stopTime, indent);
    line("STOP CALENDAR DATE", f.stopDate, indent);
    return text + eol + "2.  CONDITION: TEST." + eol + eol + "3.  POC: TEST" + eol;
}

// A NAGU as the GSC writes it; an empty field is left out.
struct Nagu {
    std::string type = "PLN_MANV";
    std::string number = "2025001";
    std::string reference = "N/A";
    std::string start = "2025-01-22 06:00";
    std::string end = "2025-02-01 23:05";
    std::string satellite = "GSAT0102";
    std::string svid = "12";
    std::string signals = "ALL";
};

std::string Text(const Nagu& f)
{
    std::string text = "NOTICE ADVISORY TO GALILEO USERS (NAGU) " + f.number +
                       "\nDATE GENERATED (UTC): 2025-01-17 15:15\n\n";
    const auto line = [&](const std::string& key, const std::string& value) {
        if (!value.empty())
            text += key + ": " + value + "\n";
    };
    line("NAGU TYPE", f.type);
    line("NAGU NUMBER", f.number);
    line("NAGU REFERENCED TO", f.reference);
    line("START DATE EVENT (UTC)", f.start);
    line("END DATE EVENT (UTC)", f.end);
    line("SATELLITE AFFECTED", f.satellite);
    line("SPACE VEHICLE ID", f.svid);
    line("SIGNAL(S) AFFECTED", f.signals);
    return text + "\nEVENT DESCRIPTION: TEST.\n";
}

std::string Describe(const std::optional<SatelliteId>& satellite)
{
    return satellite ? RinexId(*satellite) : "none";
}

} // namespace

TEST(NoticeText, EveryGpsFileIsReadAsTheReadmeTabulatesIt)
{
    const std::map<std::string, std::vector<std::string>> rows = ReadmeRows();
    const std::vector<std::string> numbers = GpsNumbers();
    ASSERT_EQ(numbers.size(), 35u);
    ASSERT_EQ(rows.size(), numbers.size());
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        const std::vector<std::string>& row = rows.at(number);
        const OutageNotice notice = ReadOne(GpsFile(number));
        EXPECT_EQ(notice.source, NoticeSource::Nanu);
        EXPECT_EQ(notice.number, number);
        EXPECT_EQ(notice.type, row[1]);
        // "G22 / SVN47", "- / SVN-".
        const std::string prn = row[2].substr(0, row[2].find(' '));
        EXPECT_EQ(Describe(notice.satellite), prn == "-" ? "none" : prn);
        const std::string svn = row[2].substr(row[2].find("SVN") + 3);
        EXPECT_EQ(notice.spaceVehicle, svn == "-" ? 0 : std::stoi(svn));
        EXPECT_EQ(notice.start, ReadmeTime(row[3]));
        // A DECOM's end in the table is its removal: the space vehicle stays out.
        EXPECT_EQ(notice.stop, row[1] == "DECOM" ? std::nullopt : ReadmeTime(row[4]));
        EXPECT_EQ(notice.reference, row[5] == "-" ? "" : row[5]);
        EXPECT_EQ(notice.issued, ReadmeDtg(row[6]));
        EXPECT_EQ(notice.text, WithLfEnds(GpsFile(number)));
    }
}

TEST(NoticeText, GpsFilesJoinedOrWithLfEndsAreTheSameNotices)
{
    std::vector<OutageNotice> alone;
    std::string joined;
    for (const std::string& number : GpsNumbers()) {
        joined += GpsFile(number);
        alone.push_back(ReadOne(GpsFile(number)));
    }
    for (const std::string& text : {joined, WithLfEnds(joined)}) {
        const NoticeTextResult result = ReadNotices(text);
        EXPECT_EQ(result.notices, alone);
        EXPECT_EQ(result.skipped, 0);
        EXPECT_EQ(result.errorText, "");
    }
    // The texts kept, joined again.
    std::string texts;
    for (const OutageNotice& notice : alone)
        texts += notice.text;
    EXPECT_EQ(ReadNotices(texts).notices, alone);
}

TEST(NoticeText, GalileoAndQzssFiles)
{
    const OutageNotice manoeuvre = ReadOne(NoticeFile("galileo/NAGU_2025001_PLN_MANV.txt"));
    EXPECT_EQ(manoeuvre.source, NoticeSource::Nagu);
    EXPECT_EQ(manoeuvre.number, "2025001");
    EXPECT_EQ(manoeuvre.effect, NoticeEffect::Planned);
    EXPECT_EQ(Describe(manoeuvre.satellite), "E12");
    EXPECT_EQ(manoeuvre.spaceVehicle, 102);
    EXPECT_EQ(manoeuvre.issued, Utc(2025, 1, 17, 15, 15));
    EXPECT_EQ(manoeuvre.start, Utc(2025, 1, 22, 6, 0));
    EXPECT_EQ(manoeuvre.stop, Utc(2025, 2, 1, 23, 5));
    EXPECT_EQ(manoeuvre.reference, "");

    // Degradation of the whole system announced as a GENERAL: information, no satellite. The excerpt
    // lacks the title line; the text kept has one.
    const OutageNotice ground = ReadOne(NoticeFile("galileo/NAGU_2014034_GENERAL_pageexcerpt.txt"));
    EXPECT_EQ(ground.number, "2014034");
    EXPECT_EQ(ground.effect, NoticeEffect::Information);
    EXPECT_EQ(ground.satellite, std::nullopt);
    EXPECT_EQ(ground.start, Utc(2014, 9, 3, 0, 0));
    EXPECT_EQ(ground.stop, Utc(2014, 11, 30, 23, 59));
    EXPECT_TRUE(ground.text.starts_with("NOTICE ADVISORY TO GALILEO USERS (NAGU) 2014034\nDATE GENERATED"));
    EXPECT_EQ(ReadOne(ground.text), ground);

    const OutageNotice launch = ReadOne(NoticeFile("galileo/NAGU_2021024_GENERAL-LAUNCH_truncated.txt"));
    EXPECT_EQ(launch.type, "GENERAL (LAUNCH)");
    EXPECT_EQ(launch.effect, NoticeEffect::Information);
    EXPECT_EQ(launch.satellite, std::nullopt); // two satellites named
    EXPECT_EQ(launch.start, Utc(2021, 12, 5, 0, 19));
    EXPECT_EQ(launch.stop, std::nullopt);

    // Notices of one signal: information, whatever their type says.
    const OutageNotice l6 = ReadOne(NoticeFile("qzss/NAQU_2025600_L6_UNUNOREF.txt"));
    EXPECT_EQ(l6.source, NoticeSource::Naqu);
    EXPECT_EQ(l6.type, "L6_UNUNOREF");
    EXPECT_EQ(l6.effect, NoticeEffect::Information);
    EXPECT_EQ(l6.satellite, std::nullopt);
    EXPECT_EQ(l6.spaceVehicle, 5);
    EXPECT_EQ(l6.issued, Utc(2025, 12, 26, 9, 25));
    EXPECT_EQ(l6.start, Utc(2025, 12, 26, 1, 5));
    EXPECT_EQ(l6.stop, l6.start);
    const OutageNotice l1s = ReadOne(NoticeFile("qzss/NAQU_2025599_L1S_UNUSABLE_edited.txt"));
    EXPECT_EQ(l1s.effect, NoticeEffect::Information);
    EXPECT_EQ(l1s.reference, "2025581");
}

TEST(NoticeText, RssFormIsReadAsThePlainTextItShows)
{
    const OutageNotice usable = ReadOne(NoticeFile("galileo/NAGU_2026031_USABLE_rss-description.html.txt"));
    EXPECT_EQ(usable.source, NoticeSource::Nagu);
    EXPECT_EQ(usable.number, "2026031");
    EXPECT_EQ(usable.effect, NoticeEffect::Usable);
    EXPECT_EQ(Describe(usable.satellite), "E36");
    EXPECT_EQ(usable.spaceVehicle, 219);
    EXPECT_EQ(usable.reference, "2026030"); // the text of a link
    EXPECT_EQ(usable.issued, Utc(2026, 5, 8, 9, 20));
    EXPECT_EQ(usable.start, Utc(2026, 5, 8, 8, 31));
    EXPECT_EQ(usable.stop, std::nullopt);
    EXPECT_EQ(usable.text,
              "NOTICE ADVISORY TO GALILEO USERS (NAGU) 2026031\n"
              "DATE GENERATED (UTC): 2026-05-08 09:20\n"
              "NAGU TYPE: USABLE\n"
              "NAGU NUMBER: 2026031\n"
              "NAGU SUBJECT: USABLE AS FROM 2026-05-08\n"
              "NAGU REFERENCED TO: 2026030\n"
              "START DATE EVENT (UTC): 2026-05-08 08:31\n"
              "END DATE EVENT (UTC): N/A\n"
              "SATELLITE AFFECTED: GSAT0219\n"
              "SPACE VEHICLE ID: 36\n"
              "SIGNAL(S) AFFECTED: ALL\n"
              "EVENT DESCRIPTION: GALILEO SATELLITE GSAT0219 (ALL SIGNALS) IS USABLE SINCE/AS OF "
              "2026-05-08 BEGINNING 08:31 UTC.\n");
    EXPECT_EQ(ReadOne(usable.text), usable);

    // Unescaped markup, and an entity in the text it shows.
    const NoticeTextResult html =
        ReadNotices("<p>" + Text(Nagu{.number = "2025002", .satellite = "GSAT0102 &amp; more"}) + "</p>");
    ASSERT_EQ(html.notices.size(), 1u);
    EXPECT_EQ(html.notices[0].number, "2025002");
    EXPECT_NE(html.notices[0].text.find("SATELLITE AFFECTED: GSAT0102 & more\n"), std::string::npos);
}

TEST(NoticeText, EachTypeHasItsEffect)
{
    struct Case {
        std::string text;
        NoticeEffect effect;
        std::string satellite;
    };
    const auto nanu = [](const std::string& type) { return Text(Structured{.type = type}); };
    const auto naqu = [](const std::string& type, const std::string& prn) {
        return Text(Structured{.source = "NAQU", .type = type, .svn = "005", .prn = prn});
    };
    const std::vector<Case> cases = {
        {nanu("FCSTDV"), NoticeEffect::Planned, "G30"},
        {nanu("FCSTMX"), NoticeEffect::Planned, "G30"},
        {Text(Structured{.type = "FCSTUUFN", .stopJday = "UFN", .stopTime = "N/A", .stopDate = "N/A"}),
         NoticeEffect::Planned, "G30"},
        {nanu("FCSTEXTD"), NoticeEffect::Extended, "G30"},
        {nanu("FCSTRESCD"), NoticeEffect::Moved, "G30"},
        {nanu("FCSTCANC"), NoticeEffect::Cancelled, "G30"},
        {nanu("FCSTSUMM"), NoticeEffect::Actual, "G30"},
        {nanu("UNUSUFN"), NoticeEffect::Open, "G30"},
        {nanu("UNUSABLE"), NoticeEffect::Actual, "G30"},
        {nanu("UNUNOREF"), NoticeEffect::Closed, "G30"},
        {nanu("USABINIT"), NoticeEffect::Usable, "G30"},
        {nanu("LAUNCH"), NoticeEffect::Information, "G30"},
        {nanu("LEAPSEC"), NoticeEffect::Information, "G30"},
        {nanu("FCSTNEW"), NoticeEffect::Information, "G30"}, // a type not known yet
        {nanu("fcstdv"), NoticeEffect::Planned, "G30"},
        {Text(Structured{.prn = "33"}), NoticeEffect::Planned, "none"},
        // QZSS: only notices of positioning (PNT_) or of every signal (ALL_) act; PRN 193 is J01.
        {naqu("PNT_FCSTDV", "193"), NoticeEffect::Planned, "J01"},
        {naqu("ALL_UNUSUFN", "202"), NoticeEffect::Open, "J10"},
        {naqu("PNT_UNUSABLE", "186"), NoticeEffect::Actual, "none"},
        {naqu("L1S_UNUSABLE", "186"), NoticeEffect::Information, "none"},
        {naqu("L6_FCSTDV", "196"), NoticeEffect::Information, "none"},
        {naqu("L5S_FCSTDV", "196"), NoticeEffect::Information, "none"},
        {naqu("FCSTDV", "196"), NoticeEffect::Information, "none"},
        {naqu("ALL_GENERAL", "196"), NoticeEffect::Information, "J04"},
        // Galileo: the SVID, else the GSAT number's; a notice of some signals is information.
        {Text(Nagu{}), NoticeEffect::Planned, "E12"},
        {Text(Nagu{.type = "PLN_OUTAGE"}), NoticeEffect::Planned, "E12"},
        {Text(Nagu{.type = "RESCH"}), NoticeEffect::Moved, "E12"},
        {Text(Nagu{.type = "CANCEL", .end = "N/A"}), NoticeEffect::Cancelled, "E12"},
        {Text(Nagu{.type = "EXTNS", .end = "N/A"}), NoticeEffect::Extended, "E12"},
        {Text(Nagu{.type = "UNP_UNUFN", .end = "N/A"}), NoticeEffect::Open, "E12"},
        {Text(Nagu{.type = "UNP_SHTRCVR"}), NoticeEffect::Closed, "E12"},
        {Text(Nagu{.type = "USABLE", .end = "N/A"}), NoticeEffect::Usable, "E12"},
        {Text(Nagu{.type = "GENERAL", .satellite = "ALL", .svid = ""}), NoticeEffect::Information, "none"},
        {Text(Nagu{.signals = "E5a"}), NoticeEffect::Information, "E12"},
        {Text(Nagu{.satellite = "GSAT0210", .svid = "", .signals = ""}), NoticeEffect::Planned, "E01"},
        {Text(Nagu{.satellite = "GSAT0104", .svid = "", .signals = ""}), NoticeEffect::Planned, "none"},
        {Text(Nagu{.satellite = "GSAT0223, GSAT0224", .svid = ""}), NoticeEffect::Planned, "none"},
        {Text(Nagu{.svid = "37"}), NoticeEffect::Planned, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const OutageNotice notice = ReadOne(c.text);
        EXPECT_EQ(notice.effect, c.effect);
        EXPECT_EQ(Describe(notice.satellite), c.satellite);
    }
}

TEST(NoticeText, StartAndStopTimes)
{
    struct Case {
        Structured fields;
        std::optional<double> start;
        std::optional<double> stop;
    };
    const double start = Utc(2022, 3, 17, 14, 30);
    const std::vector<Case> cases = {
        {{}, start, Utc(2022, 3, 18, 2, 30)},
        {{.stopJday = "UFN", .stopTime = "N/A", .stopDate = "N/A"}, start, std::nullopt},
        {{.type = "FCSTCANC", .stopJday = "CANCELLED", .stopTime = "N/A", .stopDate = "N/A"},
         start,
         std::nullopt},
        {{.type = "USABINIT", .stopJday = "N/A", .stopTime = "N/A", .stopDate = "N/A"}, start, std::nullopt},
        {{.type = "UNUSUFN", .stopJday = "UFN", .stopTime = "", .stopDate = ""}, start, std::nullopt},
        // No year in a JDAY: the calendar date gives it, across New Year and on a leap day.
        {{.startJday = "365",
          .startTime = "2345",
          .startDate = "31 DEC 2022",
          .stopJday = "001",
          .stopTime = "0015",
          .stopDate = "01 JAN 2023"},
         Utc(2022, 12, 31, 23, 45),
         Utc(2023, 1, 1, 0, 15)},
        {{.startJday = "366",
          .startTime = "0000",
          .startDate = "31 DEC 2024",
          .stopJday = "366",
          .stopTime = "2359",
          .stopDate = "31 Dec 2024"},
         Utc(2024, 12, 31, 0, 0),
         Utc(2024, 12, 31, 23, 59)},
        {{.startJday = "", .startDate = "1 MAR 2022", .stopJday = "", .stopDate = "2 MAR 2022"},
         Utc(2022, 3, 1, 14, 30),
         Utc(2022, 3, 2, 2, 30)},
        // The same minute: an outage of one minute for the planner, but the notice says what it says.
        {{.stopJday = "076", .stopTime = "1430", .stopDate = "17 MAR 2022"}, start, start},
        // Keys in lower case.
        {{.keyCase = "lower"}, start, Utc(2022, 3, 18, 2, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.fields));
        const OutageNotice notice = ReadOne(Text(c.fields));
        EXPECT_EQ(notice.start, c.start);
        EXPECT_EQ(notice.stop, c.stop);
    }

    const OutageNotice decom = ReadOne(GpsFile("2022001"));
    EXPECT_EQ(decom.effect, NoticeEffect::Decommissioned);
    EXPECT_EQ(decom.start, Utc(2021, 12, 2, 16, 37)); // UNUSABLE START, not the removal
}

TEST(NoticeText, UnreadableNoticesAreSkippedAndTheOthersRead)
{
    const std::vector<Structured> broken = {
        {.startJday = "077"},                                      // JDAY not the date's day
        {.startDate = "30 FEB 2022"},                              // no such day
        {.startDate = "17 MRZ 2022"},                              // no such month
        {.startDate = "17 MAR 22"},                                // no century
        {.startTime = "2460"},                                     // no such minute
        {.startTime = "14:30"},                                    // not the notices' form
        {.stopJday = "075", .stopDate = "16 MAR 2022"},            // stops before it starts
        {.reference = "SEE ABOVE"},                                // a reference that is no number
        {.startJday = "", .startTime = "", .startDate = ""},       // a forecast without start
        {.stopJday = "", .stopTime = "", .stopDate = ""},          // nor stop: cut short
        {.stopJday = "077", .stopTime = "N/A", .stopDate = "N/A"}, // a JDAY without a date
        {.startDate = "17 MAR 1979"},                              // before the GPS epoch
        {.type = ""},                                              // no type
    };
    const std::string good = GpsFile("2022004");
    for (const Structured& fields : broken) {
        SCOPED_TRACE(Text(fields));
        const NoticeTextResult alone = ReadNotices(Text(fields));
        EXPECT_TRUE(alone.notices.empty());
        EXPECT_EQ(alone.skipped, 1);
        EXPECT_FALSE(alone.errorText.empty());
        const NoticeTextResult between = ReadNotices(good + Text(fields) + GpsFile("2022005"));
        ASSERT_EQ(between.notices.size(), 2u);
        EXPECT_EQ(between.notices[0].number, "2022004");
        EXPECT_EQ(between.notices[1].number, "2022005");
        EXPECT_EQ(between.skipped, 1);
        EXPECT_EQ(between.errorText, "");
    }
    const NoticeTextResult nagu =
        ReadNotices(Text(Nagu{.start = "2025-01-32 06:00"}) + Text(Nagu{.end = "01.02.2025"}));
    EXPECT_TRUE(nagu.notices.empty());
    EXPECT_EQ(nagu.skipped, 2);
}

TEST(NoticeText, FreeTextNamesTheNoticesItMentions)
{
    EXPECT_EQ(ReadOne(GpsFile("2022016")).names, std::vector<std::string>{"2022015"});
    EXPECT_TRUE(ReadOne(GpsFile("2022002")).names.empty());
    // Its own number, telephone numbers, GSAT numbers and a name twice are not listed.
    const std::string general = "NOTICE ADVISORY TO NAVSTAR USERS (NANU) 2022030 NANU TYPE: GENERAL\n"
                                "*** GENERAL MESSAGE TO ALL GPS USERS ***\n"
                                "NANU 2022028 AND NANU 2022029 ARE REPLACED BY 2022030. CALL 7033135900\n"
                                "OR 703-313-5900. 2022028 STANDS. GSAT0102 SVN41 20220281 A2022027\n"
                                "*** GENERAL MESSAGE TO ALL GPS USERS ***\n";
    const OutageNotice notice = ReadOne(general);
    EXPECT_EQ(notice.effect, NoticeEffect::Information);
    EXPECT_EQ(notice.names, (std::vector<std::string>{"2022028", "2022029"}));
    // Structured notices name nothing: their reference is a field.
    EXPECT_TRUE(ReadOne(GpsFile("2022017")).names.empty());
}

TEST(NoticeText, ForeignAndEmptyTextsHoldNoNotice)
{
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::vector<std::string> texts = {
        "",
        "\r\n\r\n",
        noise,
        "31  CURRENT.ALM\r\n 238 61440\r\n\r\n2\r\n61\r\n0\r\n",
        "<?xml version=\"1.0\"?><signalData><header/></signalData>",
        "SUBJ: SVN64 (PRN30) FORECAST OUTAGE\r\nSVN: 64\r\nPRN: 30\r\n",
    };
    for (const std::string& text : texts) {
        const NoticeTextResult result = ReadNotices(text);
        EXPECT_TRUE(result.notices.empty());
        EXPECT_EQ(result.skipped, 0);
        EXPECT_FALSE(result.errorText.empty());
        EXPECT_EQ(NoticeSourceOfText(text), std::nullopt);
    }
    // A title line and no more: a notice that cannot be read.
    const NoticeTextResult title = ReadNotices("NOTICE ADVISORY TO NAVSTAR USERS (NANU)\r\n");
    EXPECT_TRUE(title.notices.empty());
    EXPECT_EQ(title.skipped, 1);
}

// A notice cut anywhere gives either nothing, information, or the whole notice's outage: never an
// outage shorter, longer or of another satellite.
TEST(NoticeText, ACutNoticeNeverGivesAnotherOutage)
{
    for (const std::string& number : GpsNumbers()) {
        const std::string text = GpsFile(number);
        const OutageNotice whole = ReadOne(text);
        for (std::size_t size = 0; size < text.size(); ++size) {
            const NoticeTextResult cut = ReadNotices(std::string_view(text).substr(0, size));
            ASSERT_LE(cut.notices.size() + static_cast<std::size_t>(cut.skipped), 1u);
            if (cut.notices.empty() || cut.notices[0].effect == NoticeEffect::Information)
                continue;
            const OutageNotice& notice = cut.notices[0];
            SCOPED_TRACE(number + " cut at " + std::to_string(size));
            EXPECT_EQ(notice.number, whole.number);
            EXPECT_EQ(notice.effect, whole.effect);
            EXPECT_EQ(notice.satellite, whole.satellite);
            EXPECT_EQ(notice.reference, whole.reference);
            EXPECT_EQ(notice.start, whole.start);
            EXPECT_EQ(notice.stop, whole.stop);
        }
    }
}

TEST(NoticeText, ContentGuessTellsTheSource)
{
    const std::vector<std::pair<std::string, NoticeSource>> files = {
        {"gps/2022001.nnu", NoticeSource::Nanu},
        {"gps/2022016.nnu", NoticeSource::Nanu},
        {"galileo/NAGU_2025001_PLN_MANV.txt", NoticeSource::Nagu},
        {"galileo/NAGU_2014034_GENERAL_pageexcerpt.txt", NoticeSource::Nagu},
        {"galileo/NAGU_2026031_USABLE_rss-description.html.txt", NoticeSource::Nagu},
        {"qzss/NAQU_2025600_L6_UNUNOREF.txt", NoticeSource::Naqu},
    };
    for (const auto& [file, source] : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(NoticeSourceOfText(NoticeFile(file)), source);
    }
    // Behind a preamble, in a wrapping RSS item.
    EXPECT_EQ(NoticeSourceOfText("From: navcen\r\n\r\n" + GpsFile("2022009")), NoticeSource::Nanu);
    EXPECT_EQ(NoticeSourceOfText("<rss><channel><item><title>NAGU 2026031</title><description>" +
                                 NoticeFile("galileo/NAGU_2026031_USABLE_rss-description.html.txt") +
                                 "</description></item></channel></rss>"),
              NoticeSource::Nagu);
}

TEST(NoticeText, NoMoreNoticesThanTheCap)
{
    const std::string general = "NOTICE ADVISORY TO NAVSTAR USERS (NANU) 2022016 NANU TYPE: GENERAL\n";
    std::string text;
    constexpr long kBeyond = 3;
    text.reserve(general.size() * (kMaxNotices + kBeyond));
    for (long i = 0; i < kMaxNotices + kBeyond; ++i)
        text += general;
    const NoticeTextResult result = ReadNotices(text);
    EXPECT_EQ(static_cast<long>(result.notices.size()), kMaxNotices);
    EXPECT_EQ(result.skipped, kBeyond);
}
