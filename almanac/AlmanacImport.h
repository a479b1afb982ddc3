#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/ImportProgress.h"
#include "almanac/WeekRollover.h"

#include <string>

class CDataFile;
class CDecodeGpsData;

// The file kinds that an almanac can be imported from; the numbers are the File Open filter order.
enum class ImportType : int {
    Zorvane = 0,
    QrntAscii = 1,
    QrntBinary = 2,
    Sem = 3,
    Yuma = 4,
};

struct ImportResult {
    GpsAlmanacSet set;     // the new set; only meaningful when count > 0
    long count = 0;        // distinct PRNs found
    bool aborted = false;  // the user stopped the import; what was found until then is kept
    std::string errorText; // non-empty when the file could not be opened
};

// Guesses the kind of a file from its content; `current` stands when the file cannot be read. A text
// with a line starting "ID:" is a YUMA text, any other text a SEM text.
ImportType GuessImportType(const std::string& path, ImportType current);

// Reads the whole file as `type`, record by record, reporting to `progress`. A ZORVANE file is read
// in one piece and reports no progress.
ImportResult ImportAlmanacFile(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                               ImportProgress& progress);

// The record loop of ImportAlmanacFile over a reader that is already open: sets the range and the
// count line, then reads until the end or until the user aborts. `type` tells whether header records
// are SEM headers, whose week (after `rollover`) and time of applicability every later almanac takes,
// and whether each almanac's own week is a YUMA week that `rollover` turns into a full week.
ImportResult ImportRecords(CDataFile& reader, CDecodeGpsData& decoder, ImportType type,
                           const WeekRolloverSettings& rollover, ImportProgress& progress);
