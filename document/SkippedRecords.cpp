#include "document/SkippedRecords.h"

std::string SkippedRecordsText(const SkippedRecords& skipped)
{
    std::string text;
    if (skipped.count > 0) {
        text = std::to_string(skipped.count) + (skipped.count == 1 ? " record skipped" : " records skipped");
        if (skipped.offset)
            text += ", the file makes no sense from byte " + std::to_string(*skipped.offset) + " on";
        else if (skipped.line)
            text += " as making no sense, the first at line " + std::to_string(*skipped.line);
    }
    if (skipped.endedEarly) {
        text += text.empty() ? "the file" : "; the file";
        text += " could not be read to its end, only the records before that point were imported";
    }
    return text;
}
