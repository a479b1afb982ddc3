#pragma once

#include "almanac/OrbitFileResult.h"
#include "almanac/SatelliteId.h"
#include "almanac/WeekRollover.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The BeiDou and NavIC almanacs in the layout of a GPS YUMA almanac: a block of "label: value" lines
// per satellite, cut and decoded as the YUMA reader does it (angles in radians, sqrt(A) in m^1/2, the
// week in the block's last line). Health 0 is healthy. A block that does not decode, names a
// satellite outside the system's numbers, places no satellite, or whose heading ("******** Week 909
// almanac for PRN-01 ********") names another week than its week line (a file cut in that line) is
// skipped.
//
// BeiDou: the week is the full BDT week and the time of applicability counts in it (BDT, 14 s behind
// GPS time). The inclination line holds the almanac's delta i, the offset from the reference
// inclination, which is 0.30 semicircles (54 degrees) for the MEO and IGSO satellites and 0 for the
// GEO satellites (C01-C05, C59-C63), as the BeiDou interface document defines it: so the real
// file's MEO satellites come to 54.2-56.5 degrees, its IGSO to 49.6-60.8 and its GEO to 0.7-2.0
// (written 0.013-0.035 rad), as those orbits are; C15, on an orbit of its own at 32 540 km, to 45.5.
// NavIC: the week is a 10-bit week of the GPS count, resolved as a YUMA week is (`rollover`); NavIC
// time is GPS time; the inclination is absolute (about 29 degrees IGSO, 2-5 degrees GEO).
//
// These files look like GPS YUMA almanacs and have the same labels ("week:" in lower case in all
// three). What tells them apart is the orbit each block describes:
//   - sqrt(A)^2 of 25 500-27 000 km: GPS (26 560 km);
//   - 27 400-28 400 km with an inclination line below 0.35 rad: a BeiDou MEO (27 906 km), whose line
//     holds an offset where a GPS file holds about 0.96 rad;
//   - 41 500-42 800 km (geosynchronous): an inclination line of 0.40-0.65 rad with a number up to 14 is
//     a NavIC IGSO (23-37 degrees absolute, where BeiDou writes an offset); below 0.35 rad with a
//     number from 15 to 63 is BeiDou (NavIC numbers end at 14);
//   - anything else (a NavIC or BeiDou GEO numbered up to 14, an unusual orbit) tells nothing.
// The system is the one every telling block of the text names; none when no block tells or blocks
// disagree. A head of 4 KB holds about seven blocks, enough for the real files; a BeiDou or NavIC
// file of GEO satellites numbered up to 14 alone cannot be told by content (the file name or an
// explicit format has to say). A text that tells another system than the one asked is refused.
OrbitFileResult ReadYumaLikeAlmanac(const std::string& path, GnssSystem system,
                                    const WeekRolloverSettings& rollover = {});
OrbitFileResult ReadYumaLikeAlmanacBytes(const std::uint8_t* data, std::size_t size, GnssSystem system,
                                         const WeekRolloverSettings& rollover = {});

// The system a YUMA-like text describes by the rule above: GPS, BeiDou or NavIC; none when it cannot
// be told or the text holds no YUMA block.
std::optional<GnssSystem> YumaLikeAlmanacSystem(std::string_view head);
