// Outages from notices: the 35 real GPS NANUs against expected.tsv, order and duplicates, and a table
// of chains (cancel, reschedule, PRN re-used, usable and decommissioned, references to notices not
// given, zero length).
#include "almanac/OutageResolution.h"
#include "almanac/GpsCalendar.h"
#include "almanac/NoticeText.h"

#include "../base/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Stop of an outage that nothing has closed. The Chains test compares it with EXPECT_EQ because
// the difference of two infinities is NaN, which would fail EXPECT_NEAR.
constexpr double kOpen = std::numeric_limits<double>::infinity();
constexpr double kHour = 3600;
constexpr double kMinute = 60;

// ZELT_TEST_DATA is given by the build. The trailing slash lets callers append a subfolder or file
// name directly.
std::string NoticesFolder()
{
    return std::string(ZELT_TEST_DATA) + "/notices/";
}

// Seconds from the GPS epoch as whole days plus hour and minute, with no leap seconds; for
// example, 00:39 adds 39 × 60 = 2340 s to its day. If the date is impossible, the check fails and
// day 0 is used, so the test records the failure and continues.
double Utc(int year, int month, int day, int hour, int minute)
{
    const std::optional<int> days = DaysFromGpsEpoch(year, month, day);
    EXPECT_TRUE(days.has_value());
    return days.value_or(0) * kSecondsPerDay + hour * kHour + minute * kMinute;
}

// "2022-02-15T00:39Z".
double TsvTime(const std::string& text)
{
    // The fields start at zero so that a failed or partial scan still passes defined values to Utc
    // after the failed EXPECT is recorded.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%dZ", &year, &month, &day, &hour, &minute), 5) << text;
    return Utc(year, month, day, hour, minute);
}

// Reads every GPS notice file and expects exactly one notice in each. The notices are concatenated
// in file-name order.
std::vector<OutageNotice> GpsNotices()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(NoticesFolder() + "gps"))
        files.push_back(entry.path());
    // directory_iterator gives no defined order. Sorting makes the notice list, and so any failure
    // message, the same on every run and platform.
    std::sort(files.begin(), files.end());
    std::vector<OutageNotice> notices;
    for (const auto& file : files) {
        const NoticeTextResult result = ReadNotices(ReadWholeFile(file));
        EXPECT_EQ(result.notices.size(), 1u) << file;
        notices.insert(notices.end(), result.notices.begin(), result.notices.end());
    }
    return notices;
}

// One row of expected.tsv. Its chain holds labels of the form "NANU <number>", the same form the
// resolver reports.
struct ExpectedOutage {
    std::string satellite;
    double start = 0;
    double stop = 0;
    std::vector<std::string> chain;
};

// The columns are system, satellite, start, stop and comma-separated NANU numbers. A row of fewer
// than five cells fails and is skipped, so the remaining rows are still compared. For example, the
// cell "2022001,2022002" gives {"NANU 2022001", "NANU 2022002"}.
std::vector<ExpectedOutage> ExpectedTsv()
{
    std::istringstream in(ReadWholeFile(NoticesFolder() + "expected.tsv"));
    std::string line;
    // The header row is skipped. An empty file leaves the loop with no rows, and the size
    // assertion in the test then fails.
    std::getline(in, line); // the column names
    std::vector<ExpectedOutage> expected;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');)
            cells.push_back(cell);
        EXPECT_GE(cells.size(), 5u) << line;
        if (cells.size() < 5)
            continue;
        EXPECT_EQ(cells[0], "GPS");
        ExpectedOutage outage{cells[1], TsvTime(cells[2]), TsvTime(cells[3]), {}};
        std::istringstream numbers(cells[4]);
        for (std::string number; std::getline(numbers, number, ',');)
            outage.chain.push_back("NANU " + number);
        expected.push_back(outage);
    }
    return expected;
}

// Used only to name the outage in SCOPED_TRACE.
std::string Times(double start, double stop)
{
    return std::to_string(start) + " .. " + std::to_string(stop);
}

} // namespace

// Every outage as expected.tsv gives it: satellite, start and end exactly, in the order of satellite
// and start. The chains list the notices of the expected column with two differences the resolver
// shows apart: a GENERAL (2022002, which speaks of PRN22 in free text) has no satellite and joins
// no chain, and 2022015, which GENERAL 2022016 says to disregard, stays in its chain because free
// text is not acted on; it is reported as named by that correction instead.
TEST(OutageResolution, GpsFilesGiveTheExpectedOutages)
{
    const std::vector<OutageNotice> notices = GpsNotices();
    // One notice per file, so this also checks that no notice file is missing or extra.
    ASSERT_EQ(notices.size(), 35u);
    const ResolvedNotices resolved = ResolveOutages(notices);

    // Only GENERAL 2022016 names earlier notices to disregard. Its one name is kept in `corrected`
    // for the chain filtering below.
    ASSERT_EQ(resolved.corrections.size(), 1u);
    EXPECT_EQ(resolved.corrections[0].notice, "NANU 2022016");
    EXPECT_EQ(resolved.corrections[0].names, std::vector<std::string>{"NANU 2022015"});
    const std::vector<std::string>& corrected = resolved.corrections[0].names;

    // Sorted by satellite and then start because the comparison is index by index. The resolver
    // must return its outages in this same order.
    std::vector<ExpectedOutage> expected = ExpectedTsv();
    ASSERT_EQ(expected.size(), 15u);
    std::sort(expected.begin(), expected.end(), [](const ExpectedOutage& a, const ExpectedOutage& b) {
        return std::tie(a.satellite, a.start) < std::tie(b.satellite, b.start);
    });
    ASSERT_EQ(resolved.outages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Outage& outage = resolved.outages[i];
        const ExpectedOutage& want = expected[i];
        SCOPED_TRACE(want.satellite + " " + Times(want.start, want.stop));
        EXPECT_EQ(RinexId(outage.satellite), want.satellite);
        EXPECT_EQ(outage.start, want.start);
        EXPECT_EQ(outage.stop, want.stop);

        std::vector<std::string> wantChain = want.chain;
        // Drops from the expected chain any label whose notice is Information, since such a notice
        // joins no chain. A label with no matching notice is kept, so it still has to appear in
        // the resolved chain.
        std::erase_if(wantChain, [&](const std::string& label) {
            const auto notice = std::find_if(notices.begin(), notices.end(), [&](const OutageNotice& n) {
                return NoticeLabel(n.source, n.number) == label;
            });
            return notice != notices.end() && notice->effect == NoticeEffect::Information;
        });
        std::vector<std::string> chain = outage.chain;
        // Drops from the resolved chain the notices named by the correction. They stay in the
        // chain because free text is not acted on, while expected.tsv leaves them out.
        std::erase_if(chain, [&](const std::string& label) {
            return std::find(corrected.begin(), corrected.end(), label) != corrected.end();
        });
        EXPECT_EQ(chain, wantChain);
        // The outage's deciding notice is the last of its unfiltered chain.
        EXPECT_EQ(outage.notice, outage.chain.back());
    }
}

// Appends the first ten notices a second time and shuffles the list five times with a fixed seed,
// so a failure can be reproduced. Each shuffle must give outages and corrections equal to those of
// the sorted input.
TEST(OutageResolution, OrderAndDuplicatesDoNotMatter)
{
    const std::vector<OutageNotice> notices = GpsNotices();
    const ResolvedNotices inOrder = ResolveOutages(notices);
    std::vector<OutageNotice> shuffled = notices;
    shuffled.insert(shuffled.end(), notices.begin(), notices.begin() + 10);
    std::mt19937 random(3);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const ResolvedNotices resolved = ResolveOutages(shuffled);
        EXPECT_EQ(resolved.outages, inOrder.outages);
        EXPECT_EQ(resolved.corrections, inOrder.corrections);
    }
}

namespace
{

// A notice of GPS PRN `prn` (0: none) for the resolution cases; times in hours from a day.
struct N {
    std::string number;
    NoticeEffect effect;
    int prn = 1;
    std::optional<double> start{};
    std::optional<double> stop{};
    std::string reference{};
    int svn = 0;
};

// 2022-03-01 00:00 in seconds from the GPS epoch. Every case time is hours from here, and negative
// hours reach back before that day.
constexpr double kDay = *DaysFromGpsEpoch(2022, 3, 1) * kSecondsPerDay;

// Returns an optional so it can fill N's optional start and stop directly; for example, At(10.5)
// is kDay + 37800.
std::optional<double> At(double hours)
{
    return kDay + hours * kHour;
}

// Turns each N into an OutageNotice with type "TEST" and the default source, which the cases
// expect to be labelled "NANU". The satellite is set only for prn > 0, so prn 0 leaves the notice
// without a satellite.
std::vector<OutageNotice> Notices(const std::vector<N>& list)
{
    std::vector<OutageNotice> notices;
    for (const N& n : list) {
        OutageNotice notice;
        notice.number = n.number;
        notice.effect = n.effect;
        notice.type = "TEST";
        if (n.prn > 0)
            notice.satellite = SatelliteId{GnssSystem::Gps, n.prn};
        notice.spaceVehicle = n.svn;
        notice.start = n.start;
        notice.stop = n.stop;
        notice.reference = n.reference;
        notices.push_back(notice);
    }
    return notices;
}

// An expected outage in hours from kDay. The chain holds bare numbers, which get the "NANU "
// prefix when checked.
struct Want {
    int prn;
    double start; // hours
    double stop;  // hours, or kOpen
    std::vector<std::string> chain;
};

} // namespace

TEST(OutageResolution, Chains)
{
    using E = NoticeEffect;
    // `outages` lists the resolved outages in the resolver's order, that is, by satellite and then
    // start.
    struct Case {
        std::string name;
        std::vector<N> notices;
        std::vector<Want> outages;
    };
    const std::vector<Case> cases = {
        {"a summary replaces its forecast",
         {{"2022001", E::Planned, 1, At(10), At(22)}, {"2022002", E::Actual, 1, At(10.5), At(12), "2022001"}},
         {{1, 10.5, 12, {"2022001", "2022002"}}}},
        {"a cancelled open forecast disappears",
         {{"2022001", E::Planned, 1, At(10), std::nullopt},
          {"2022002", E::Cancelled, 1, At(10), std::nullopt, "2022001"}},
         {}},
        {"a cancel, then an unplanned outage of the same event",
         {{"2022001", E::Planned, 1, At(10), std::nullopt},
          {"2022002", E::Cancelled, 1, At(10), std::nullopt, "2022001"},
          {"2022003", E::Closed, 1, At(11), At(12)}},
         {{1, 11, 12, {"2022003"}}}},
        {"a reschedule to another day leaves nothing on the first",
         {{"2022001", E::Planned, 1, At(10), At(12)}, {"2022002", E::Moved, 1, At(34), At(36), "2022001"}},
         {{1, 34, 36, {"2022001", "2022002"}}}},
        {"rescheduled, then summarised: references over two hops",
         {{"2022001", E::Planned, 5, At(11.5), At(13.25)},
          {"2022002", E::Moved, 5, At(10), At(22), "2022001"},
          {"2022003", E::Actual, 5, At(10.1), At(12.4), "2022002"}},
         {{5, 10.1, 12.4, {"2022001", "2022002", "2022003"}}}},
        {"an open outage closed by its UNUSABLE",
         {{"2022001", E::Open, 14, At(0.65), std::nullopt},
          {"2022002", E::Actual, 14, At(0.65), At(21), "2022001"}},
         {{14, 0.65, 21, {"2022001", "2022002"}}}},
        {"an open outage stays open",
         {{"2022001", E::Open, 14, At(1), std::nullopt}},
         {{14, 1, kOpen, {"2022001"}}}},
        {"an extension makes a forecast open",
         {{"2022001", E::Planned, 1, At(1), At(2)},
          {"2022002", E::Extended, 1, std::nullopt, std::nullopt, "2022001"}},
         {{1, 1, kOpen, {"2022001", "2022002"}}}},
        {"a usable notice closes every open outage of its satellite begun by then, and only those",
         {{"2022001", E::Open, 3, At(1), std::nullopt},
          {"2022002", E::Planned, 3, At(2), std::nullopt},
          {"2022003", E::Open, 4, At(1), std::nullopt},
          {"2022004", E::Planned, 3, At(30), std::nullopt},
          {"2022005", E::Usable, 3, At(5), std::nullopt}},
         {{3, 1, 5, {"2022001", "2022005"}},
          {3, 2, 5, {"2022002", "2022005"}},
          {3, 30, kOpen, {"2022004"}},
          {4, 1, kOpen, {"2022003"}}}},
        {"a usable notice does not reopen or move a closed outage",
         {{"2022001", E::Closed, 3, At(1), At(2)}, {"2022002", E::Usable, 3, At(5), std::nullopt}},
         {{3, 1, 2, {"2022001"}}}},
        {"a PRN re-used: the old SVN's decommissioning ends where the new SVN is usable",
         {{"2022001", E::Decommissioned, 22, At(-1000), std::nullopt, "2021058", 47},
          {"2022003", E::Usable, 22, At(200), std::nullopt, "", 41}},
         {{22, -1000, 200, {"2022001", "2022003"}}}},
        {"a decommissioning issued after the new SVN's usable notice still ends there",
         {{"2022003", E::Usable, 22, At(200), std::nullopt, "", 41},
          {"2022005", E::Decommissioned, 22, At(-1000), std::nullopt, "", 47}},
         {{22, -1000, 200, {"2022003", "2022005"}}}},
        {"a decommissioning lasts from its start: an earlier usable notice does not end it",
         {{"2022001", E::Usable, 22, At(-2000), std::nullopt, "", 41},
          {"2022002", E::Decommissioned, 22, At(-1000), std::nullopt, "", 47},
          {"2022003", E::Usable, 23, At(0), std::nullopt, "", 48}},
         {{22, -1000, kOpen, {"2022002"}}}},
        {"two outages close together stay two",
         {{"2022001", E::Closed, 14, At(1), At(2)},
          {"2022002", E::Closed, 14, At(2), At(3)},
          {"2022003", E::Planned, 14, At(2.5), At(4)}},
         {{14, 1, 2, {"2022001"}}, {14, 2, 3, {"2022002"}}, {14, 2.5, 4, {"2022003"}}}},
        {"a reference to a notice not given starts the chain",
         {{"2022002", E::Actual, 2, At(1), At(2), "2021999"}},
         {{2, 1, 2, {"2022002"}}}},
        {"a reference to a later notice does not reach back",
         {{"2022001", E::Planned, 2, At(1), At(2), "2022002"}, {"2022002", E::Planned, 2, At(5), At(6)}},
         {{2, 1, 2, {"2022001"}}, {2, 5, 6, {"2022002"}}}},
        {"a duplicate: the copy given later counts",
         {{"2022001", E::Planned, 2, At(1), At(2)}, {"2022001", E::Planned, 2, At(1), At(3)}},
         {{2, 1, 3, {"2022001"}}}},
        {"no time at all is one minute",
         {{"2022001", E::Closed, 2, At(1), At(1)}},
         {{2, 1, 1 + 1.0 / 60, {"2022001"}}}},
        {"information and notices of no satellite make no outage",
         {{"2022001", E::Information, 2, At(1), At(2)},
          {"2022002", E::Planned, 0, At(1), At(2)},
          {"2022003", E::Actual, 2, At(1), At(1.5), "2022001"}},
         {{2, 1, 1.5, {"2022003"}}}},
    };
    // SCOPED_TRACE names the failing case. An ASSERT failure here leaves the whole test, so the
    // cases after it are not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedNotices resolved = ResolveOutages(Notices(c.notices));
        ASSERT_EQ(resolved.outages.size(), c.outages.size());
        for (std::size_t i = 0; i < c.outages.size(); ++i) {
            const Want& want = c.outages[i];
            const Outage& outage = resolved.outages[i];
            EXPECT_EQ(outage.satellite, (SatelliteId{GnssSystem::Gps, want.prn}));
            // The 1e-6 s tolerance absorbs rounding in kDay + hours × 3600, for example at 10.1 h.
            EXPECT_NEAR(outage.start, *At(want.start), 1e-6);
            if (want.stop == kOpen)
                EXPECT_EQ(outage.stop, kOpen);
            else
                EXPECT_NEAR(outage.stop, *At(want.stop), 1e-6);
            std::vector<std::string> labels;
            for (const std::string& number : want.chain)
                labels.push_back("NANU " + number);
            EXPECT_EQ(outage.chain, labels);
            // Every Want lists at least one notice, so back() has an element to return.
            EXPECT_EQ(outage.notice, labels.back());
        }
    }
}

// References and corrections reach only notices of their own source. The NAGU notice refers to a
// NANU's number, so its chain starts with itself and its start stays 1.5 h. Of the GENERAL's four
// names, only the given NAGU notice other than itself is reported.
TEST(OutageResolution, SourcesKeepTheirOwnChainsAndCorrections)
{
    std::vector<OutageNotice> notices = Notices({{"2022001", NoticeEffect::Planned, 1, At(1), At(2)}});
    // Copied from the NANU notice, so the NAGU notice keeps type "TEST" and the stop At(2).
    OutageNotice galileo = notices[0];
    galileo.source = NoticeSource::Nagu;
    galileo.number = "2022002";
    galileo.reference = "2022001"; // a NANU's number: no member of its chain
    galileo.effect = NoticeEffect::Actual;
    galileo.satellite = SatelliteId{GnssSystem::Galileo, 12};
    galileo.start = At(1.5);
    notices.push_back(galileo);
    // This notice has no satellite, so it adds no outage; hence two outages are expected.
    OutageNotice general;
    general.source = NoticeSource::Nagu;
    general.number = "2022003";
    general.names = {"2022001", "2022002", "2022009",
                     "2022003"}; // a NANU's, its own source's, one not given, itself
    notices.push_back(general);

    const ResolvedNotices resolved = ResolveOutages(notices);
    ASSERT_EQ(resolved.outages.size(), 2u);
    EXPECT_EQ(resolved.outages[0].chain, std::vector<std::string>{"NANU 2022001"});
    EXPECT_EQ(resolved.outages[1].chain, std::vector<std::string>{"NAGU 2022002"});
    EXPECT_EQ(resolved.outages[1].start, *At(1.5));
    ASSERT_EQ(resolved.corrections.size(), 1u);
    EXPECT_EQ(resolved.corrections[0].notice, "NAGU 2022003");
    EXPECT_EQ(resolved.corrections[0].names, std::vector<std::string>{"NAGU 2022002"});
}
