#pragma once

#include "almanac/AlmanacImport.h"
#include "almanac/GpsAlmanacSet.h"
#include "almanac/OrbitFileResult.h"
#include "almanac/WeekRollover.h"

#include <string>

// Reads a file of one of the kinds that are not a GPS almanac (RINEX navigation, the Galileo XML, the
// GLONASS, BeiDou and NavIC almanacs). A GPS almanac kind gives an error text.
OrbitFileResult ImportOrbitFile(const std::string& path, ImportType type,
                                const WeekRolloverSettings& rollover);

// The GPS almanac set that broadcast GPS records stand for: per PRN the healthy record (or any record
// when none is healthy) nearest the middle of the records' span, as an almanac. The mean-motion
// correction, which an almanac has no field for, goes into the semi-major axis so that the satellite
// keeps its pace along the orbit. Slots without a record stay empty.
GpsAlmanacSet AlmanacSetFromBroadcast(const std::vector<KeplerRecord>& records);
