#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/ImportProgress.h"
#include "almanac/WeekRollover.h"

#include <string>

// The file kinds that an almanac can be imported from; the numbers are the File Open filter order.
enum class ImportType : int {
    Zorvane = 0,
    QrntAscii = 1,
    QrntBinary = 2,
    Sem = 3,
};

struct ImportResult {
    GpsAlmanacSet set;     // the new set; only meaningful when count > 0
    long count = 0;        // distinct PRNs found
    bool aborted = false;  // the user stopped the import; what was found until then is kept
    std::string errorText; // non-empty when the file could not be opened
};

// Guesses the kind of a file from its content; `current` stands when the file cannot be read.
ImportType GuessImportType(const std::string& path, ImportType current);

// Reads the whole file as `type`, record by record, reporting to `progress`.
ImportResult ImportAlmanacFile(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                               ImportProgress& progress);
