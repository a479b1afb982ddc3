#pragma once

#include "almanac/SatelliteId.h"

#include <array>

// Every satellite the planner can show, one index each: the systems in their catalogue order, each
// with its numbers from 1. GPS comes first, so that index i is GPS PRN i + 1 as the 32-slot almanac
// set has it.

inline constexpr std::array<int, kGnssSystemCount + 1> kSystemFirstIndex = [] {
    std::array<int, kGnssSystemCount + 1> first{};
    for (int s = 0; s < kGnssSystemCount; ++s)
        first[s + 1] = first[s] + MaxSatelliteNumber(kGnssSystems[s]);
    return first;
}();

inline constexpr int kCatalogueSize = kSystemFirstIndex[kGnssSystemCount];

constexpr int SystemFirstIndex(GnssSystem system)
{
    return kSystemFirstIndex[static_cast<std::size_t>(system)];
}
constexpr int SystemEndIndex(GnssSystem system)
{
    return kSystemFirstIndex[static_cast<std::size_t>(system) + 1];
}

// The index of a satellite, or -1 when it is not catalogued.
constexpr int CatalogueIndex(SatelliteId id)
{
    return IsCatalogued(id) ? SystemFirstIndex(id.system) + id.number - 1 : -1;
}

constexpr GnssSystem CatalogueSystem(int index)
{
    int s = 0;
    while (s + 1 < kGnssSystemCount && index >= kSystemFirstIndex[s + 1])
        ++s;
    return kGnssSystems[s];
}

// The satellite of an index in 0..kCatalogueSize-1.
constexpr SatelliteId CatalogueSatellite(int index)
{
    const GnssSystem system = CatalogueSystem(index);
    return {system, index - SystemFirstIndex(system) + 1};
}

static_assert(CatalogueIndex({GnssSystem::Gps, 1}) == 0 && CatalogueIndex({GnssSystem::Gps, 32}) == 31);
static_assert(CatalogueSatellite(CatalogueIndex({GnssSystem::BeiDou, 30})) ==
              SatelliteId{GnssSystem::BeiDou, 30});
