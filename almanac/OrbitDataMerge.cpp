#include "almanac/OrbitDataMerge.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

namespace
{

using SystemFlags = std::array<bool, kGnssSystemCount>;

GnssSystem SystemOf(const KeplerRecord& record)
{
    return record.sat.system;
}
GnssSystem SystemOf(const GlonassEphemeris&)
{
    return GnssSystem::Glonass;
}
GnssSystem SystemOf(const GlonassAlmanac&)
{
    return GnssSystem::Glonass;
}

// What makes two records the same broadcast: the satellite, the reference time and the message.
auto Key(const KeplerRecord& record)
{
    return std::tuple(record.sat, record.reference, record.message);
}
auto Key(const GlonassEphemeris& record)
{
    return std::tuple(record.slot, record.reference);
}
auto Key(const GlonassAlmanac& record)
{
    return std::tuple(record.slot, record.ascendingNodeTime);
}

bool Holds(const SystemFlags& systems, GnssSystem system)
{
    return systems[static_cast<std::size_t>(system)];
}

template <typename Record> void MarkSystems(const std::vector<Record>& records, SystemFlags& systems)
{
    for (const Record& record : records)
        systems[static_cast<std::size_t>(SystemOf(record))] = true;
}

// The stored records of the systems the import leaves alone, then the imported ones.
template <typename Record>
std::vector<Record> Combined(const std::vector<Record>& stored, const std::vector<Record>& imported,
                             const SystemFlags& replaced)
{
    std::vector<Record> records;
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(records),
                 [&](const Record& record) { return !Holds(replaced, SystemOf(record)); });
    records.insert(records.end(), imported.begin(), imported.end());
    return records;
}

// Sorts by satellite and reference time. A file can give the same broadcast more than once (files
// merged from several receivers, an upload repeated under the same reference time); of those the
// last one in the file is kept, as the latest the file received. All records of one system come
// from one file, so the file's order is the order here.
template <typename Record> void SortKeepingLastDuplicate(std::vector<Record>& records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return Key(a) < Key(b); });
    // Walked backwards, unique keeps the first of each run of equals: the file's last.
    const auto kept = std::unique(records.rbegin(), records.rend(),
                                  [](const Record& a, const Record& b) { return Key(a) == Key(b); });
    records.erase(records.begin(), kept.base());
}

std::optional<int> LargerKnown(std::optional<int> a, std::optional<int> b)
{
    if (a && b)
        return std::max(*a, *b);
    return a ? a : b;
}

} // namespace

SystemFlags SystemsIn(const OrbitData& data)
{
    SystemFlags systems{};
    MarkSystems(data.kepler, systems);
    MarkSystems(data.glonassEphemerides, systems);
    MarkSystems(data.glonassAlmanacs, systems);
    return systems;
}

OrbitData MergeImport(const OrbitData& stored, const OrbitData& imported)
{
    const SystemFlags replaced = SystemsIn(imported);
    OrbitData merged;
    merged.kepler = Combined(stored.kepler, imported.kepler, replaced);
    merged.glonassEphemerides = Combined(stored.glonassEphemerides, imported.glonassEphemerides, replaced);
    merged.glonassAlmanacs = Combined(stored.glonassAlmanacs, imported.glonassAlmanacs, replaced);
    SortKeepingLastDuplicate(merged.kepler);
    SortKeepingLastDuplicate(merged.glonassEphemerides);
    SortKeepingLastDuplicate(merged.glonassAlmanacs);
    merged.leapSeconds = LargerKnown(stored.leapSeconds, imported.leapSeconds);
    return merged;
}
