#include "engine/GlonassContinuity.h"

#include "engine/GlonassEphemerisArc.h"
#include "engine/GlonassStateIntegrator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace
{

// Two RK4 steps across the half hour between records land within tens of metres of the fine
// integration, far inside the limit, at a tenth of its cost.
constexpr double kContinuityStep = 900; // s

// Whether the record `to` follows from the record `from`, none when they are too far apart in time
// to tell.
std::optional<bool> Follows(const GlonassEphemeris& from, const GlonassEphemeris& to)
{
    const double dt = to.reference - from.reference;
    if (dt > kGlonassArcReach)
        return std::nullopt;
    GlonassStateIntegrator integrator({from.x, from.y, from.z, from.vx, from.vy, from.vz},
                                      {from.ax, from.ay, from.az}, kContinuityStep);
    const SatelliteState s = integrator.StateAt(dt);
    return std::hypot(s.x - to.x, s.y - to.y, s.z - to.z) <= kGlonassContinuityLimit;
}

struct Run {
    std::size_t first = 0; // into the slot's records
    std::size_t count = 0;
    bool brokenBefore = false; // from the run before it
    bool brokenAfter = false;
};

// The runs of one slot's records, sorted by time.
std::vector<Run> RunsOf(const std::vector<const GlonassEphemeris*>& slot)
{
    std::vector<Run> runs{{0, 1, false, false}};
    for (std::size_t i = 1; i < slot.size(); ++i) {
        const std::optional<bool> follows = Follows(*slot[i - 1], *slot[i]);
        if (follows == true) {
            ++runs.back().count;
            continue;
        }
        const bool broken = follows.has_value();
        runs.back().brokenAfter = broken;
        runs.push_back({i, 1, broken, false});
    }
    return runs;
}

bool IsForeign(const std::vector<Run>& runs, std::size_t r)
{
    const Run& run = runs[r];
    if (!run.brokenBefore && !run.brokenAfter)
        return false;
    return (!run.brokenBefore || run.count < runs[r - 1].count) &&
           (!run.brokenAfter || run.count < runs[r + 1].count);
}

} // namespace

std::vector<SatelliteId> DropDiscontinuousGlonass(std::vector<GlonassEphemeris>& records)
{
    std::map<int, std::vector<const GlonassEphemeris*>> slots;
    for (const GlonassEphemeris& e : records)
        slots[e.slot].push_back(&e);
    std::vector<const GlonassEphemeris*> foreign;
    for (auto& [slot, list] : slots) {
        std::ranges::stable_sort(list, {}, [](const GlonassEphemeris* e) { return e->reference; });
        const std::vector<Run> runs = RunsOf(list);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (IsForeign(runs, r))
                foreign.insert(foreign.end(), list.begin() + static_cast<std::ptrdiff_t>(runs[r].first),
                               list.begin() + static_cast<std::ptrdiff_t>(runs[r].first + runs[r].count));
        }
    }
    std::vector<SatelliteId> dropped;
    std::vector<bool> drop(records.size(), false);
    for (const GlonassEphemeris* e : foreign) {
        drop[static_cast<std::size_t>(e - records.data())] = true;
        dropped.push_back({GnssSystem::Glonass, e->slot});
    }
    std::vector<GlonassEphemeris> kept;
    kept.reserve(records.size() - foreign.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!drop[i])
            kept.push_back(records[i]);
    }
    records = std::move(kept);
    std::sort(dropped.begin(), dropped.end());
    return dropped;
}
