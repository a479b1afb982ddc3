#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/OrbitRecords.h"

#include "engine/GpsTime.h"
#include <array>

// The day number of the newest reference time among the valid slots; 0 when no slot is valid.
int LatestAlmanacDay(const GpsAlmanacSet& almanacs);

// True when the local day of `startTime` lies more than 60 days from the latest almanac day. Both
// days are compared as local midnights, so a daylight-saving change between them counts its hour.
bool AlmanacTooOld(const GpsAlmanacSet& almanacs, GpsTime startTime, double localMinusUtc);

// The other systems' almanacs grown as old: the systems that `orbits` gives almanac records alone
// (no broadcast record), whose nearest almanac lies more than 60 days from `startTime`.
std::array<bool, kGnssSystemCount> SystemsWithOldAlmanacs(const OrbitData& orbits, GpsTime startTime);
