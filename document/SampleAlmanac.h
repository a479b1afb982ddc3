#pragma once

#include "almanac/AlmanacImport.h"

// Imports the SEM almanac shipped with the program.
ImportResult ImportSampleAlmanac(const WeekRolloverSettings& rollover);
