#pragma once

#include <string>
#include <vector>

class CZeltDoc;
class PredictionEngine;

// One row of the At Time table: a satellite visible at the current time.
struct AtTimeRow {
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
};

AtTimeTable ComputeAtTime(const PredictionEngine& engine);

// "GDOP (3D+T) : 1.9" and the like, for the engine's type and mode.
std::string AtTimeDopText(const PredictionEngine& engine, double dop);

// The column headings and one row's cells, as the page and the text show them.
std::vector<std::string> AtTimeHeadings();
std::vector<std::string> AtTimeCells(const AtTimeRow& row);

// The page as plain text: CR LF line ends, tab-separated cells.
std::string AtTimeText(const CZeltDoc& doc);
