#pragma once

#include "almanac/SatelliteId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an import left out of a file: records that made no sense, named no satellite of their system
// or held no orbit one can have. `offset` is the byte where the first of them starts, or `line` the
// line, when the file's reader can tell. `endedEarly`: the file could not be read to its end (cut, damaged,
// or past the reader's caps), and only the records before that point were imported.
struct SkippedRecords {
    long count = 0;
    std::optional<std::uint64_t> offset;
    std::optional<long> line;
    bool endedEarly = false;
    // Sound records left out all the same, one satellite per record: stale ones, days outside the
    // file's span, and GLONASS records of another satellite than their slot's.
    std::vector<SatelliteId> stale;
    std::vector<SatelliteId> foreign;

    // Whether the file was damaged.
    bool Any() const { return count > 0 || endedEarly; }
};

// What the import left out of a sound file and why, naming the satellites; empty when nothing.
std::string LeftOutRecordsText(const SkippedRecords& skipped);

// For the command line: how many records were skipped and from where, or that the file ended early.
std::string SkippedRecordsText(const SkippedRecords& skipped);
