#pragma once

#include "almanac/OrbitRecords.h"

#include <array>

// The systems with at least one record of any kind in `data`, indexed by GnssSystem.
std::array<bool, kGnssSystemCount> SystemsIn(const OrbitData& data);

// The store after a file is imported: every system the file holds takes only the file's records,
// every other system keeps the stored ones, and the larger of the known leap seconds wins. The
// records come out sorted by satellite and reference time, each duplicate once.
OrbitData MergeImport(const OrbitData& stored, const OrbitData& imported);
