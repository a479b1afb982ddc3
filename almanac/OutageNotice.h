#pragma once

#include "almanac/SatelliteId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The operators' notices of satellites out of service: GPS NANUs, Galileo NAGUs, QZSS NAQUs.
enum class NoticeSource : std::uint8_t { Nanu, Nagu, Naqu };

// "NANU", "NAGU" or "NAQU".
const char* NoticeSourceName(NoticeSource source);

// What a notice does to the outage chain it belongs to.
enum class NoticeEffect : std::uint8_t {
    Planned,        // a forecast outage [start, stop), or [start, open) when stop is none
    Moved,          // the chain's outage moves to [start, stop)
    Cancelled,      // the chain's outage is dropped
    Extended,       // the chain's outage runs on until further notice
    Actual,         // what happened: the chain's outage becomes [start, stop)
    Open,           // an unplanned outage from start, still running
    Closed,         // an unplanned outage, already over, with no earlier notice
    Usable,         // the satellite is usable from start: ends any open outage of its number
    Decommissioned, // the space vehicle is out for good from start
    Information,    // free text (general, launch, leap second, a single signal): nothing automatic
};

// One notice as its file gives it. Times are seconds since 1980-01-06 00:00 UTC, as the
// prediction counts them.
struct OutageNotice {
    NoticeSource source = NoticeSource::Nanu;
    std::string number; // "2022103"
    std::string type;   // as the notice writes it: "FCSTSUMM", "PNT_FCSTDV", "PLN_MANV"
    NoticeEffect effect = NoticeEffect::Information;
    std::string reference;                // the number of the notice this one follows up; empty when none
    std::optional<double> issued;         // the notice's date and time of issue
    std::optional<SatelliteId> satellite; // none for a notice of no one catalogued satellite
    int spaceVehicle = 0;                 // SVN (GPS, QZSS) or GSAT number (Galileo); 0 unknown
    std::optional<double> start;
    std::optional<double> stop;     // none: open, until further notice
    std::vector<std::string> names; // the notice numbers a free text names
    // The notice's whole text with LF line ends; the notices read from the texts of several
    // notices joined one after the other are those notices again.
    std::string text;

    bool operator==(const OutageNotice&) const = default;
};

// "NANU 2022103".
std::string NoticeLabel(NoticeSource source, const std::string& number);
