#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What an import left out of a file: records that made no sense, named no satellite of their system
// or held no orbit one can have. `offset` is the byte where the first of them starts, when the
// file's reader can tell.
struct SkippedRecords {
    long count = 0;
    std::optional<std::uint64_t> offset;
};

// For the command line: how many records were skipped and from where.
std::string SkippedRecordsText(const SkippedRecords& skipped);
