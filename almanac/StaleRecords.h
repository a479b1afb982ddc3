#pragma once

#include "almanac/OrbitRecords.h"

#include <vector>

// A daily navigation file now and then carries a record days or months older than the rest (a
// satellite's last ephemeris before it went out, a centre's stale copy). Predicted from, it shows a
// satellite that is not there and its age drives the warnings of the whole file. The file's own
// span is where the middle 80 % of its broadcast records lie; a broadcast record more than a week
// outside it is stale, an unhealthy one more than a day outside it (a receiver keeps the last
// ephemeris of a satellite that stopped). Almanacs have a reference of their own and are kept.
inline constexpr double kStaleMargin = 7 * 86400;      // s
inline constexpr double kStaleUnhealthyMargin = 86400; // s

// Removes the stale broadcast records of `data` and gives the satellite of each, in catalogue order.
std::vector<SatelliteId> DropStaleRecords(OrbitData& data);
