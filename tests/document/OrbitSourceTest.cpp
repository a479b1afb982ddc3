// The sources of Update Orbits: their dated addresses, the days tried and their settings.

#include "document/OrbitSource.h"
#include "document/DownloadFailure.h"
#include "document/MemoryProfile.h"
#include "document/ProfileKeys.h"

#include <gtest/gtest.h>

namespace
{

constexpr SystemSelection kGps = {true, false, false, false, false, false};
constexpr SystemSelection kGalileo = {false, false, true, false, false, false};

TEST(OrbitSourceAddress, TheDateFieldsAreFilledIn)
{
    const std::string pattern = "https://h/{YYYY}/{DDD}/F_{YYYY}{DDD}_{YY}{MM}{DD}.rnx.gz";
    struct Row {
        CalendarDate date;
        const char* address;
    };
    // Days of the year counted on a calendar: 2024 is a leap year, 2023 is not.
    for (const Row& row : {Row{{2024, 1, 1}, "https://h/2024/001/F_2024001_240101.rnx.gz"},
                           Row{{2024, 3, 1}, "https://h/2024/061/F_2024061_240301.rnx.gz"},
                           Row{{2023, 3, 1}, "https://h/2023/060/F_2023060_230301.rnx.gz"},
                           Row{{2024, 12, 31}, "https://h/2024/366/F_2024366_241231.rnx.gz"},
                           Row{{2009, 7, 4}, "https://h/2009/185/F_2009185_090704.rnx.gz"}})
        EXPECT_EQ(AddressForDate(pattern, row.date), row.address);
    EXPECT_TRUE(AddressHasDate(pattern));
    EXPECT_FALSE(AddressHasDate("https://h/current_sem.al3"));
    EXPECT_EQ(AddressForDate("https://h/current_sem.al3", {2024, 6, 4}), "https://h/current_sem.al3");
}

TEST(OrbitSourceAddress, TheCandidatesRunBackAcrossTheYear)
{
    const OrbitSource daily{"IGS", "https://h/{YYYY}/{DDD}/B{YYYY}{DDD}.gz", kAllSystems, 2};
    EXPECT_EQ(CandidateAddresses(daily, {2025, 1, 1}),
              (std::vector<std::string>{"https://h/2025/001/B2025001.gz", "https://h/2024/366/B2024366.gz",
                                        "https://h/2024/365/B2024365.gz"}));
    // An undated address is tried once, whatever the days back say.
    EXPECT_EQ(CandidateAddresses({"SEM", "https://h/current.al3", kGps, 5}, {2025, 1, 1}),
              std::vector<std::string>{"https://h/current.al3"});
}

TEST(OrbitSourceAddress, OnlyHttpHttpsAndFileAddressesAreSources)
{
    for (const char* good : {"https://www.example.org/a.al3", "http://127.0.0.1:8080/x", "file:///tmp/a.alm",
                             "HTTPS://EXAMPLE.ORG/A"})
        EXPECT_TRUE(IsSourceAddress(good)) << good;
    for (const char* bad : {"ftp://example.org/a", "https://", "www.example.org/a.al3", "/tmp/a.alm",
                            "https://example.org/a b", "", "http:///a", "https://h/a\n"})
        EXPECT_FALSE(IsSourceAddress(bad)) << bad;
    // Far longer than any server takes: refused without reading it through (a backtracking check
    // overflowed the stack on 26,000 characters).
    EXPECT_TRUE(IsSourceAddress("https://h/" + std::string(4000, 'a')));
    EXPECT_FALSE(IsSourceAddress("https://h/" + std::string(26000, 'a')));
}

TEST(OrbitSourceAddress, APasswordInAnAddressIsNeverShown)
{
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {
        {"https://user:secret@h.example/a.al3", "https://user:***@h.example/a.al3"},
        {"https://user:p@ss:w0rd@h.example:8080/a@b.al3", "https://user:***@h.example:8080/a@b.al3"},
        {"https://user@h.example/a.al3", "https://user@h.example/a.al3"},
        {"https://h.example:8080/a@b:c.al3", "https://h.example:8080/a@b:c.al3"},
        {"file:///tmp/a:b@c.alm", "file:///tmp/a:b@c.alm"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressShown(c.address), c.shown) << c.address;
    const std::string line =
        SourceFailureLine("Mine", "https://me:secret@h.example/x", DownloadFailure::kNotFound, "HTTP 404");
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_NE(line.find("https://me:***@h.example/x"), std::string::npos) << line;
}

TEST(OrbitSourceSettings, TheDefaultsStandUntilSourcesAreStoredAndThenRoundTrip)
{
    MemoryProfile profile;
    const std::vector<OrbitSource> defaults = ReadOrbitSources(profile);
    ASSERT_EQ(defaults, DefaultOrbitSources());
    for (const OrbitSource& source : defaults)
        EXPECT_TRUE(source.address.starts_with("https://")) << source.name;

    const std::vector<OrbitSource> mine = {{"Mine", "https://h/{YYYY}-{MM}-{DD}.xml", kGalileo, 7},
                                           {"Mirror", "http://m/sem.al3", kGps, 0}};
    WriteOrbitSources(profile, mine);
    EXPECT_EQ(ReadOrbitSources(profile), mine);
    // No source at all is a choice of its own, not the defaults.
    WriteOrbitSources(profile, {});
    EXPECT_TRUE(ReadOrbitSources(profile).empty());
}

TEST(OrbitSourceSettings, AnIncompleteStoredSourceIsLeftOut)
{
    using namespace ProfileKeys;
    MemoryProfile profile;
    WriteOrbitSources(
        profile,
        {{"A", "https://a/x", kGps, 0}, {"B", "https://b/x", kGps, 0}, {"C", "https://c/x", kGps, 99}});
    profile.WriteString(kOrbitSources, "Systems2", "XYZ");
    const std::vector<OrbitSource> read = ReadOrbitSources(profile);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "A");
    EXPECT_EQ(read[1].name, "C");
    EXPECT_EQ(read[1].daysBack, kMaxDaysBack) << "days back beyond the limit are held to it";
    EXPECT_FALSE(StoredSourcesUnreadable(profile));
    // A list whose count no list can have is replaced by the defaults, and said to be unreadable.
    for (const int count : {kMaxSourceCount + 1, -1}) {
        profile.WriteInt(kOrbitSources, kSourceCount, count);
        EXPECT_EQ(ReadOrbitSources(profile), DefaultOrbitSources()) << count;
        EXPECT_TRUE(StoredSourcesUnreadable(profile)) << count;
    }
    MemoryProfile empty;
    EXPECT_FALSE(StoredSourcesUnreadable(empty)) << "no list stored is no list to read";
}

TEST(OrbitSourceSettings, TheSystemsChooseTheSources)
{
    const std::vector<OrbitSource> sources = DefaultOrbitSources();
    const auto names = [](const std::vector<OrbitSource>& chosen) {
        std::vector<std::string> list;
        for (const OrbitSource& source : chosen)
            list.push_back(source.name);
        return list;
    };
    EXPECT_EQ(names(SourcesFor(sources, kGalileo)),
              (std::vector<std::string>{"IGS broadcast orbits (BKG)", "GSC Galileo almanac"}));
    EXPECT_EQ(SourcesFor(sources, kAllSystems), sources);
    EXPECT_TRUE(SourcesFor(sources, SystemSelection{}).empty());
    EXPECT_EQ(SystemsOfSources({sources[0], sources[3]}),
              (SystemSelection{true, false, true, false, false, false}));
}

} // namespace
