#include "document/SkippedRecords.h"

std::string SkippedRecordsText(const SkippedRecords& skipped)
{
    // Only the navigation files end early, and they count no skipped records.
    if (skipped.endedEarly)
        return "the file could not be read to its end, only the records before that point were imported";
    std::string text =
        std::to_string(skipped.count) + (skipped.count == 1 ? " record skipped" : " records skipped");
    if (skipped.offset)
        text += ", the file makes no sense from byte " + std::to_string(*skipped.offset) + " on";
    return text;
}
