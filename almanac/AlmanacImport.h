#pragma once

#include "almanac/GpsAlmanacSet.h"
#include "almanac/ImportProgress.h"
#include "almanac/WeekRollover.h"

#include <optional>
#include <string>

class CDataFile;
class CDecodeGpsData;

// The file kinds that orbit data can be imported from (FileFormats describes each); the numbers are
// the File Open filter order and cross from one start of the program to the one already running.
// The first five hold a GPS almanac; the next five are read by ImportOrbitFile; the last three
// hold outage notices.
enum class ImportType : int {
    Zorvane = 0,
    QrntAscii = 1,
    QrntBinary = 2,
    Sem = 3,
    Yuma = 4,
    Rinex = 5,          // RINEX navigation 2, 3 or 4, plain or gzip-compressed
    GalileoXml = 6,     // the Galileo almanac XML of the service centre
    GlonassAlmanac = 7, // the GLONASS almanac of the information and analysis centre (.agl)
    BeiDouAlmanac = 8,
    NavicAlmanac = 9,
    Nanu = 10, // the operators' notices of satellites out of service
    Nagu = 11,
    Naqu = 12,
};

constexpr bool IsGpsAlmanacType(ImportType type)
{
    return static_cast<int>(type) <= static_cast<int>(ImportType::Yuma);
}

constexpr bool IsNoticeType(ImportType type)
{
    return static_cast<int>(type) >= static_cast<int>(ImportType::Nanu);
}

struct ImportResult {
    GpsAlmanacSet set; // the new set; only meaningful when count > 0
    long count = 0;    // distinct PRNs found
    // Records that did not decode, named no GPS satellite or held no orbit one can have, with the
    // records a SEM header announces that the file does not hold; `damageOffset` is the byte where
    // the first of them starts (or where the file ends short of the announced records).
    long skipped = 0;
    std::uint64_t damageOffset = 0;
    bool endsShort = false; // the file ends before the records its header announced
    bool aborted = false;   // the user stopped the import; what was found until then is kept
    std::string errorText;  // non-empty when the file could not be opened
};

// Guesses the kind of a file from its content; `current` stands when the file cannot be read. A file
// of a ZORVANE GPS part's size, or of a full ZORVANE image's size holding a plausible GPS record, is
// a ZORVANE image. Gzip data or a RINEX navigation header is RINEX; the Galileo XML, the GLONASS almanac and
// a YUMA-like text whose orbits are BeiDou's or NavIC's are known by their content; any other text with a
// line starting "ID:" is a YUMA text, any other text a SEM text.
ImportType GuessImportType(const std::string& path, ImportType current);

// Reads the whole file as `type`, record by record, reporting to `progress`. A ZORVANE file is read
// in one piece and reports no progress.
ImportResult ImportAlmanacFile(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                               ImportProgress& progress);

// The record loop of ImportAlmanacFile over a reader that is already open: sets the range and the
// count line, then reads until the end or until the user aborts. `type` tells whether header records
// are SEM headers, whose week (after `rollover`) and time of applicability every later almanac takes
// (without a plausible header a SEM almanac has no date and is skipped), and whether each almanac's
// own week is a YUMA week that `rollover` turns into a full week.
ImportResult ImportRecords(CDataFile& reader, CDecodeGpsData& decoder, ImportType type,
                           const WeekRolloverSettings& rollover, ImportProgress& progress);
