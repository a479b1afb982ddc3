#pragma once

#include <ostream>

class PredictionEngine;

// Every sample of the epoch as comma-separated values: local time, PRN, azimuth and elevation in
// degrees, range in metres, range rate in m/s, whether the satellite is usable, and the selected
// DOP of that sample (empty when too few satellites are usable to solve). One row per available
// satellite and sample.
void WriteSampleCsv(const PredictionEngine& engine, std::ostream& out);
