#include "document/SkippedRecords.h"

#include <algorithm>

namespace
{

// "3 records lie ... (G01, C05)": the verb after one record or several, each satellite named once.
std::string Counted(const std::vector<SatelliteId>& sats, const char* one, const char* several)
{
    std::string text =
        std::to_string(sats.size()) +
        (sats.size() == 1 ? " record " + std::string(one) : " records " + std::string(several)) + " (";
    std::vector<SatelliteId> unique = sats;
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    for (std::size_t i = 0; i < unique.size(); ++i)
        text += (i == 0 ? "" : ", ") + RinexId(unique[i]);
    return text + ")";
}

} // namespace

std::string LeftOutRecordsText(const SkippedRecords& skipped)
{
    std::string text;
    if (!skipped.stale.empty())
        text = Counted(skipped.stale, "lies days outside the file's span and was left out",
                       "lie days outside the file's span and were left out");
    if (!skipped.foreign.empty()) {
        text += text.empty() ? "" : "; ";
        text +=
            Counted(skipped.foreign, "belongs to another satellite than its GLONASS slot and was left out",
                    "belong to another satellite than their GLONASS slot and were left out");
    }
    return text;
}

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
