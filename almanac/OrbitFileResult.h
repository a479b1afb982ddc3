#pragma once

#include "almanac/OrbitRecords.h"

#include <string>

// What a reader of an orbit-data file gave.
struct OrbitFileResult {
    OrbitData data;
    long recordsRead = 0;      // records kept
    long recordsSkipped = 0;   // records that did not read or place no satellite
    long firstSkippedLine = 0; // the line where the first of them starts, 0 when the reader cannot tell
    std::string errorText;     // non-empty when the file could not be read or held no usable record
    // The file could not be read to its end (cut, damaged, or past the reader's caps): the records
    // before that point are kept.
    bool truncated = false;
};
