#pragma once

#include "almanac/OutageNotice.h"

#include <span>
#include <string>
#include <vector>

// One satellite out of service, as the notices of one chain finally say.
struct Outage {
    SatelliteId satellite;
    double start = 0;               // seconds since 1980-01-06 00:00 UTC
    double stop = 0;                // +infinity while open
    std::string notice;             // NoticeLabel of the chain's latest notice, "NANU 2022108"
    std::vector<std::string> chain; // the labels of every notice that made it, oldest first

    bool operator==(const Outage&) const = default;
};

// A free-text notice that names other notices, shown to the user with them: an erratum in a GENERAL
// ("disregard NANU 2022015") is not acted on.
struct NoticeCorrection {
    std::string notice;             // its label
    std::vector<std::string> names; // the labels of the notices given that it names

    bool operator==(const NoticeCorrection&) const = default;
};

struct ResolvedNotices {
    std::vector<Outage> outages; // by satellite, then start
    std::vector<NoticeCorrection> corrections;
};

// The outages the notices make, in any order given; of two notices with one source and number the
// one given later is kept. Within a source the notices apply in number order. A notice referring to
// one given joins its chain (over any number of hops), otherwise it starts one; each chain is one
// outage at most, never merged with another of the same satellite:
// - planned, moved, actual and closed notices set the chain's outage to their [start, stop),
//   open ones to [start, open); a cancellation drops it, an extension makes it open;
// - a usable notice closes, at its start, every open outage of its satellite that began before, and
//   joins those chains;
// - a decommissioning makes the satellite out from its start until the first usable notice of that
//   satellite number from then on, whichever space vehicle it names and in whatever order it came;
// - information notices make no outage.
// An outage that would last no time lasts one minute, the notices' resolution. Chains of no
// catalogued satellite make no outage.
ResolvedNotices ResolveOutages(std::span<const OutageNotice> notices);
