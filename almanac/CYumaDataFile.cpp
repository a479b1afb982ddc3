/*
 * Reuses SEM block cutting and reports the first block as an almanac record.
 */
#include "almanac/CYumaDataFile.h"

int CYumaDataFile::ReadRecord(char* out, unsigned* length)
{
    const int type = CSemDataFile::ReadRecord(out, length);
    return type == kRecordHeader ? kRecordAlmanac : type;
}
