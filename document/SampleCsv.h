#pragma once

#include <ostream>

class PredictionEngine;

// Every sample of the epoch as comma-separated values. '#' lines first: the site, the almanac and
// the prediction's settings. Then a header and one row per available satellite and sample:
// local_time (ISO 8601 with the zone's offset), utc_time (ISO 8601, +00:00), prn, azimuth_deg,
// elevation_deg, range_m, range_rate_mps, visible (1 when usable), dop (the selected DOP of the
// sample with 3 decimals, empty when too few satellites are usable). Numbers are written alike in
// every locale.
void WriteSampleCsv(const PredictionEngine& engine, std::ostream& out);
