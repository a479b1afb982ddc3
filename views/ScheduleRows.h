#pragma once

#include "almanac/SatelliteId.h"

#include <vector>

class PredictionEngine;

// One line of the Schedule when it shows other systems than GPS: a system's heading, or the bar of
// one of its satellites.
struct ScheduleLine {
    GnssSystem system = GnssSystem::Gps;
    int sv = -1; // the satellite's catalogue index; -1 on the heading

    bool IsHeading() const { return sv < 0; }
    bool operator==(const ScheduleLine&) const = default;
};

// Every line: each shown system that has a satellite above the mask at some sample of the epoch or
// out of service by an announced outage during it, its heading first, then those satellites
// (available, not deselected) in catalogue order.
std::vector<ScheduleLine> ScheduleLines(const PredictionEngine& engine);

// The lines split into pages of at most `capacity` lines (at least two). A page that starts within
// a system starts with that system's heading again, and no page ends on a heading; every satellite
// is on exactly one page. At least one page, empty when there are no lines.
std::vector<std::vector<ScheduleLine>> PageScheduleLines(const std::vector<ScheduleLine>& lines,
                                                         int capacity);

// The page (from 0) whose satellites include the first one at or after catalogue index `sv`; the
// last page when none is, the first for a negative index.
int SchedulePageOf(const std::vector<std::vector<ScheduleLine>>& pages, int sv);

// The first satellite of `page`; -1 when it has none.
int FirstSatelliteOf(const std::vector<ScheduleLine>& page);
