#include "document/SkippedRecords.h"

std::string SkippedRecordsText(const SkippedRecords& skipped)
{
    std::string text =
        std::to_string(skipped.count) + (skipped.count == 1 ? " record skipped" : " records skipped");
    if (skipped.offset)
        text += ", the file makes no sense from byte " + std::to_string(*skipped.offset) + " on";
    return text;
}
