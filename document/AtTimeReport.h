#pragma once

#include "almanac/SatelliteId.h"

#include <string>
#include <vector>

class CZeltDoc;
class PredictionEngine;

// One row of the At Time table: a satellite visible at the current time.
struct AtTimeRow {
    GnssSystem system = GnssSystem::Gps;
    int prn = 0;       // the number within its system
    std::string label; // as SatelliteLabel names the satellite
    double rangeM = 0;
    double rangeRate = 0;  // m/s
    int azimuthTenths = 0; // truncated tenths of a degree
    int elevationTenths = 0;
};

// The satellites visible at the current time (available, not deselected, above the mask and, with
// the curtain in use, not behind it) in catalogue order, and the selected DOP of their geometry (0 when
// too few are visible to solve).
struct AtTimeTable {
    std::vector<AtTimeRow> rows;
    double dop = 0;
    // The satellites above the mask that an announced outage takes out of service now, each with
    // its notice: "G05 (NANU 2022108)".
    std::vector<std::string> outOfService;
};

AtTimeTable ComputeAtTime(const PredictionEngine& engine);

// "GDOP (3D+T) : 1.9" and the like, for the engine's type and mode.
std::string AtTimeDopText(const PredictionEngine& engine, double dop);

// "Out of service: G05 (NANU 2022108), E12 (NAGU 2025001)"; empty when no satellite is.
std::string OutOfServiceText(const AtTimeTable& table);

// The column headings and one row's cells, as the page and the text show them.
std::vector<std::string> AtTimeHeadings();
std::vector<std::string> AtTimeCells(const AtTimeRow& row);

// With other systems than GPS shown, the rows come in groups of one system, each under a heading
// that names the system and how many of its satellites are visible: "GPS : 9 visible".
std::string SystemHeading(GnssSystem system, int visible);
// The satellites of `system` in the table.
int VisibleOf(const AtTimeTable& table, GnssSystem system);

// The options line with other systems shown, in pieces each ended by the separator that follows
// it: "Data age: GPS/Galileo 0.3 d,", "GLONASS 0.1 d,", ... "Ev Min: 5.0 deg;", "Curtain ignored".
// Each system with available satellites has the age of its orbit data at the epoch's start (the
// start less its newest record's reference time, in days), systems of the same age share it, and
// with `letters` the systems are named by their letters.
std::vector<std::string> SystemOptionsPieces(const CZeltDoc& doc, bool letters);
// The data ages alone, the GPS name marked while its almanac is the shipped sample: the first
// pieces of SystemOptionsPieces.
std::vector<std::string> DataAgePieces(const CZeltDoc& doc, bool letters);
// Those pieces as one line, "Data age: GPS 0.3 d, Galileo 1.2 d"; empty without data.
std::string DataAgeLine(const CZeltDoc& doc);
// The almanac, mask and curtain line: OptionsCaption with GPS alone; with other systems the data
// ages stand in place of the GPS almanac's date.
std::string AtTimeOptionsLine(const CZeltDoc& doc);

// The page as plain text: CR LF line ends, tab-separated cells.
std::string AtTimeText(const CZeltDoc& doc);
