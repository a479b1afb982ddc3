#pragma once

#include "almanac/CSemDataFile.h"

// Cuts a YUMA almanac text into blocks, one per satellite, each running up to and including the
// first empty line as in a SEM text. A YUMA file has no header block: every satellite block names
// its own week and time of applicability, so every block is an almanac record.
class CYumaDataFile : public CSemDataFile
{
  public:
    // Returns kRecordAlmanac for every block and kRecordEnd at the end.
    int ReadRecord(char* out, unsigned* length) override;
};
