#pragma once

#include "engine/GpsTime.h"
#include "engine/PredictionEngine.h"

#include <string>
#include <vector>

class Profile;

// One place that Update Orbits downloads from. The address may carry the date of the file it names
// as {YYYY}, {YY}, {MM}, {DD} and {DDD} (day of the year), filled in with the UTC date of the day.
struct OrbitSource {
    std::string name;
    std::string address;
    SystemSelection systems{}; // the systems whose data the file holds
    // With a date in the address: how many days before today are tried, newest first, while the
    // server has no file for the day (a day's file appears only once the day is over somewhere).
    int daysBack = 0;

    bool operator==(const OrbitSource&) const = default;
};

inline constexpr int kMaxDaysBack = 31;

// The sources of a new installation: the GPS almanacs of the US Coast Guard navigation centre, the
// IGS daily merged broadcast file and the Galileo almanac of the European GNSS Service Centre.
std::vector<OrbitSource> DefaultOrbitSources();

// An http:// or https:// address with a host, or a file:// one.
bool IsSourceAddress(const std::string& address);
// The address as messages show it: a password in it ("https://user:secret@host/") as "***".
std::string AddressShown(const std::string& address);
bool AddressHasDate(const std::string& address);
std::string AddressForDate(const std::string& address, const CalendarDate& date);
// The addresses to try in turn: the dated one for `todayUtc`, then for each earlier day allowed.
std::vector<std::string> CandidateAddresses(const OrbitSource& source, const CalendarDate& todayUtc);

// The sources whose systems include one of `systems`, in their order.
std::vector<OrbitSource> SourcesFor(const std::vector<OrbitSource>& sources, const SystemSelection& systems);
// The systems of every source.
SystemSelection SystemsOfSources(const std::vector<OrbitSource>& sources);

// The sources kept in the settings, the defaults when none are; a stored source without a name, an
// address or a system is left out.
std::vector<OrbitSource> ReadOrbitSources(Profile& profile);
// Whether the settings hold a source list that cannot be read (a count outside 0..kMaxSourceCount),
// which ReadOrbitSources replaces by the defaults.
bool StoredSourcesUnreadable(Profile& profile);
void WriteOrbitSources(Profile& profile, const std::vector<OrbitSource>& sources);
