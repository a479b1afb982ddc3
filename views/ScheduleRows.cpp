/*
 * Turns the engine's satellites into the lines of the Schedule and splits them into pages.
 * ScheduleLines lists each system's heading before its kept satellites, and PageScheduleLines cuts
 * that list into pages. SchedulePageOf and FirstSatelliteOf convert between a page number and the
 * satellite index that names it.
 */
#include "views/ScheduleRows.h"

#include "engine/PredictionEngine.h"
#include "views/TimeGraph.h"

#include <algorithm>

namespace
{

bool UpAtSomeSample(const PredictionEngine& engine, int sv)
{
    for (int k = kFirstSample; k <= kLastSample; ++k) {
        if (engine.IsVisibleAtSample(sv, k))
            return true;
    }
    return false;
}

// A heading needs one of its satellites below it on the same page.
constexpr int kMinimumCapacity = 2;

} // namespace

std::vector<ScheduleLine> ScheduleLines(const PredictionEngine& engine)
{
    std::vector<ScheduleLine> lines;
    for (const GnssSystem system : kGnssSystems) {
        const SvSet shown = engine.Available().OfSystem(system).Without(engine.Deselected());
        bool headed = false;
        for (int sv = shown.First(); sv >= 0; shown.Next(sv)) {
            // A satellite out of service during the epoch keeps its line, where its outage is drawn.
            if (!UpAtSomeSample(engine, sv) &&
                !engine.Outages().OutDuring(sv, engine.StartTime(), engine.StartTime() + engine.Duration()))
                continue;
            // The heading goes in just before the system's first kept satellite, so a system with
            // none gets no heading.
            if (!headed)
                lines.push_back({system, -1});
            headed = true;
            lines.push_back({system, sv});
        }
    }
    return lines;
}

std::vector<std::vector<ScheduleLine>> PageScheduleLines(const std::vector<ScheduleLine>& lines, int capacity)
{
    // A capacity below two is raised to two, room for a heading and a satellite.
    const auto perPage = static_cast<std::size_t>(std::max(kMinimumCapacity, capacity));
    std::vector<std::vector<ScheduleLine>> pages(1);
    for (const ScheduleLine& line : lines) {
        std::vector<ScheduleLine>* page = &pages.back();
        // A heading with no room for a satellite below it opens the next page.
        const std::size_t needed = line.IsHeading() ? 2 : 1;
        // E.g. capacity 3 and lines H a b c give pages [H a b] and [H c], the heading repeated
        // before c.
        if (page->size() + needed > perPage) {
            page = &pages.emplace_back();
            if (!line.IsHeading())
                page->push_back({line.system, -1});
        }
        page->push_back(line);
    }
    return pages;
}

int SchedulePageOf(const std::vector<std::vector<ScheduleLine>>& pages, int sv)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const bool holds = std::any_of(pages[p].begin(), pages[p].end(), [sv](const ScheduleLine& line) {
            // The page of the first satellite at or after sv; a negative sv matches any satellite,
            // so it gives the first page that has one.
            return !line.IsHeading() && line.sv >= sv;
        });
        if (holds)
            return static_cast<int>(p);
    }
    return static_cast<int>(pages.size()) - 1;
}

int FirstSatelliteOf(const std::vector<ScheduleLine>& page)
{
    for (const ScheduleLine& line : page) {
        if (!line.IsHeading())
            return line.sv;
    }
    return -1;
}
