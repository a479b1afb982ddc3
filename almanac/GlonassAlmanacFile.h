#pragma once

#include "almanac/OrbitFileResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The GLONASS almanac of the Russian information and analysis centre (".agl"): three lines per
// satellite, numbers separated by white space, lines ending in LF or CR LF, empty lines between
// records allowed.
//   1. the issue date (day month year) and a whole number this reader does not use (28800 and up,
//      one more per record, in the real file)
//   2. slot, frequency channel, health (1 = usable, the interface document's C_n), the date of the
//      almanac day N (day month year), t_lambda in seconds of that day (Moscow time), two numbers this
//      reader does not use, and the clock bias tau in seconds
//   3. lambda, delta i (from 63 degrees), omega, all in semicircles; epsilon; delta T in seconds (from
//      43200 s); delta T-dot in seconds per orbit
// Moscow time runs three hours ahead of UTC; the times are turned into GPS time with the leap seconds.
// A record whose numbers do not parse, whose date does not exist, or whose numbers lie outside the
// interface document's ranges is skipped with every line up to the next issue line, and counted
// once; lines before the first record count the same way.
// A satellite named twice is kept twice, in file order. A file with no usable record is refused.
OrbitFileResult ReadGlonassAlmanacFile(const std::string& path);
OrbitFileResult ReadGlonassAlmanacBytes(const std::uint8_t* data, std::size_t size);

// Whether the start of a file is such an almanac: its first three lines that are not empty form a
// record that reads.
bool LooksLikeGlonassAlmanac(std::string_view head);
