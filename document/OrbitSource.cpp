/*
 * Defines the built-in orbit data sources and turns a source into download addresses. An address
 * may hold date fields in braces; CandidateAddresses expands them into one address per day, from
 * today back over the source's allowed days. The other helpers filter sources by satellite system,
 * mask a password for messages, and store the list in the profile. Storage uses one section with a
 * count plus numbered name, address, systems and days-back entries. Reading falls back to the
 * defaults when the count is missing or out of range.
 */
#include "document/OrbitSource.h"

#include "base/Printf.h"
#include "document/Profile.h"
#include "document/ProfileKeys.h"
#include "document/StoredSystems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace
{

// Each selection holds one flag per system; each of these sets exactly one flag.
constexpr SystemSelection kGpsOnly = {true, false, false, false, false, false};
constexpr SystemSelection kGalileoOnly = {false, false, true, false, false, false};

// The fields of a dated address with their printf formats.
enum class DateField { kYear, kYear2, kMonth, kDay, kDayOfYear };
// Every token includes its braces, so no token occurs inside another and the replacement order
// does not matter.
constexpr auto kDateFields = std::to_array<std::pair<const char*, DateField>>({
    {"{YYYY}", DateField::kYear},
    {"{YY}", DateField::kYear2},
    {"{MM}", DateField::kMonth},
    {"{DD}", DateField::kDay},
    {"{DDD}", DateField::kDayOfYear},
});

std::string DateFieldText(DateField field, const CalendarDate& date)
{
    switch (field) {
    case DateField::kYear:
        return Printf("%04d", date.year);
    case DateField::kYear2:
        // For example, 2026 gives "26".
        return Printf("%02d", date.year % 100);
    case DateField::kMonth:
        return Printf("%02d", date.month);
    case DateField::kDay:
        return Printf("%02d", date.day);
    case DateField::kDayOfYear:
        // January 1 gives "001" and February 1 gives "032".
        return Printf("%03d", DateToDayNumber(date.year, date.month, date.day) -
                                  DateToDayNumber(date.year, 1, 1) + 1);
    }
    return {};
}

std::string Numbered(const char* key, std::size_t index)
{
    // Numbers start at 1, so index 0 gives the key followed by "1".
    return key + std::to_string(index + 1);
}

} // namespace

std::vector<OrbitSource> DefaultOrbitSources()
{
    // A dated source with daysBack 1 also tries yesterday's file, and the one with 14 tries up to
    // two weeks back, as far as kMaxDaysBack allows.
    return {
        {"NAVCEN SEM almanac", "https://www.navcen.uscg.gov/sites/default/files/gps/almanac/current_sem.al3",
         kGpsOnly, 0},
        {"NAVCEN YUMA almanac",
         "https://www.navcen.uscg.gov/sites/default/files/gps/almanac/current_yuma.alm", kGpsOnly, 0},
        // The IGS merged file of a day is complete shortly after the day ends: yesterday's stands in
        // until today's is out.
        {"IGS broadcast orbits (BKG)",
         "https://igs.bkg.bund.de/root_ftp/IGS/BRDC/{YYYY}/{DDD}/BRDC00IGS_R_{YYYY}{DDD}0000_01D_MN.rnx.gz",
         kAllSystems, 1},
        // The service centre names each almanac after its day of issue, a few days apart.
        {"GSC Galileo almanac",
         "https://www.gsc-europa.eu/sites/default/files/sites/all/files/{YYYY}-{MM}-{DD}.xml", kGalileoOnly,
         14},
    };
}

bool IsSourceAddress(const std::string& address)
{
    // Longer than any address a server takes; the check then reads no further.
    constexpr std::size_t kLongestAddress = 4096;
    // Whitespace anywhere rejects the address.
    if (address.size() > kLongestAddress ||
        std::any_of(address.begin(), address.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        return false;
    const auto startsWith = [&](std::string_view scheme) {
        return address.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), address.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (startsWith("file://"))
        return true;
    // A web address names a host.
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (startsWith(scheme))
            return address.size() > scheme.size() && address[scheme.size()] != '/';
    }
    return false;
}

std::string AddressShown(const std::string& address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return address;
    const std::size_t authority = scheme + 3;
    const std::size_t authorityEnd = std::min(address.find('/', authority), address.size());
    const std::size_t at = address.rfind('@', authorityEnd);
    // A '@' before the authority, or none at all, leaves the address as it is.
    if (at == std::string::npos || at < authority)
        return address;
    const std::size_t colon = address.find(':', authority);
    // A user name with no password, such as "user@host", is shown unchanged.
    if (colon == std::string::npos || colon > at)
        return address;
    return address.substr(0, colon + 1) + "***" + address.substr(at);
}

bool AddressHasDate(const std::string& address)
{
    return std::any_of(kDateFields.begin(), kDateFields.end(),
                       [&](const auto& field) { return address.find(field.first) != std::string::npos; });
}

std::string AddressForDate(const std::string& address, const CalendarDate& date)
{
    std::string text = address;
    for (const auto& [token, field] : kDateFields) {
        const std::string value = DateFieldText(field, date);
        // Searching resumes after the inserted value, so each occurrence is replaced once and the
        // value itself is never rescanned.
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size()))
            text.replace(at, std::string_view(token).size(), value);
    }
    return text;
}

std::vector<std::string> CandidateAddresses(const OrbitSource& source, const CalendarDate& todayUtc)
{
    // An undated address gives exactly one candidate, whatever daysBack says.
    if (!AddressHasDate(source.address))
        return {source.address};
    std::vector<std::string> addresses;
    const int today = DateToDayNumber(todayUtc.year, todayUtc.month, todayUtc.day);
    // Gives daysBack + 1 addresses, newest first. With daysBack 1 on 2026-01-01, it gives that day
    // and 2025-12-31.
    for (int back = 0; back <= std::clamp(source.daysBack, 0, kMaxDaysBack); ++back)
        addresses.push_back(AddressForDate(source.address, DayNumberToDate(today - back)));
    return addresses;
}

std::vector<OrbitSource> SourcesFor(const std::vector<OrbitSource>& sources, const SystemSelection& systems)
{
    std::vector<OrbitSource> chosen;
    for (const OrbitSource& source : sources) {
        // A source is chosen when it shares at least one system with the selection. The break adds
        // it only once, and the sources keep their order.
        for (std::size_t s = 0; s < systems.size(); ++s) {
            if (systems[s] && source.systems[s]) {
                chosen.push_back(source);
                break;
            }
        }
    }
    return chosen;
}

SystemSelection SystemsOfSources(const std::vector<OrbitSource>& sources)
{
    // Starts all false, so an empty list gives no systems.
    SystemSelection systems{};
    for (const OrbitSource& source : sources) {
        for (std::size_t s = 0; s < systems.size(); ++s)
            systems[s] = systems[s] || source.systems[s];
    }
    return systems;
}

std::vector<OrbitSource> ReadOrbitSources(Profile& profile)
{
    using namespace ProfileKeys;
    // The default -1 tells a missing count apart from a stored 0. A missing count gives the
    // defaults, while 0 gives an empty list.
    const int count = profile.GetInt(kOrbitSources, kSourceCount, -1);
    if (count < 0 || count > kMaxSourceCount)
        return DefaultOrbitSources();
    std::vector<OrbitSource> sources;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        OrbitSource source;
        source.name = profile.GetString(kOrbitSources, Numbered(kSourceName, i), "");
        source.address = profile.GetString(kOrbitSources, Numbered(kSourceAddress, i), "");
        const auto systems =
            ParseSystemsText(profile.GetString(kOrbitSources, Numbered(kSourceSystems, i), ""));
        source.daysBack =
            std::clamp(profile.GetInt(kOrbitSources, Numbered(kSourceDaysBack, i), 0), 0, kMaxDaysBack);
        // Incomplete entries are skipped, so the list may be shorter than the count. An
        // out-of-range daysBack is clamped rather than skipped.
        if (source.name.empty() || source.address.empty() || !systems)
            continue;
        source.systems = *systems;
        sources.push_back(std::move(source));
    }
    return sources;
}

bool StoredSourcesUnreadable(Profile& profile)
{
    using namespace ProfileKeys;
    // Here a missing count reads as 0, so only a stored out-of-range count counts as unreadable.
    const int count = profile.GetInt(kOrbitSources, kSourceCount, 0);
    return count < 0 || count > kMaxSourceCount;
}

void WriteOrbitSources(Profile& profile, const std::vector<OrbitSource>& sources)
{
    using namespace ProfileKeys;
    // Writing at most kMaxSourceCount keeps the stored count readable. Numbered entries left from
    // a longer earlier list stay in the profile but are never read.
    const std::size_t count = std::min<std::size_t>(sources.size(), kMaxSourceCount);
    profile.WriteInt(kOrbitSources, kSourceCount, static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const OrbitSource& source = sources[i];
        profile.WriteString(kOrbitSources, Numbered(kSourceName, i), source.name);
        profile.WriteString(kOrbitSources, Numbered(kSourceAddress, i), source.address);
        profile.WriteString(kOrbitSources, Numbered(kSourceSystems, i), SystemsText(source.systems));
        // Written as given; reading clamps it into 0..kMaxDaysBack.
        profile.WriteInt(kOrbitSources, Numbered(kSourceDaysBack, i), source.daysBack);
    }
}
