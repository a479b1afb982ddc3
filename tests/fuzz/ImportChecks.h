#pragma once

#include "almanac/AlmanacImport.h"
#include "almanac/ImportProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

// An import's progress that traps when a position moves back or passes the end.
class CheckingProgress : public ImportProgress
{
  public:
    void SetRange(std::uint64_t totalBytes) override { total_ = totalBytes; }
    void SetPos(std::uint64_t currentBytes) override
    {
        if (currentBytes < position_ || currentBytes > total_)
            __builtin_trap();
        position_ = currentBytes;
    }
    void SetTitleText(const std::string& /*text*/) override {}
    void SetCountText(const std::string& /*text*/) override {}
    bool CheckAbort() override { return false; }

  private:
    std::uint64_t total_ = 0;
    std::uint64_t position_ = 0;
};

// Traps unless the import counted exactly its valid almanacs, was not aborted, and every almanac it
// kept is plausible and of no week after `latestWeek`.
inline void CheckImportResult(const ImportResult& result,
                              std::uint16_t latestWeek = std::numeric_limits<std::uint16_t>::max())
{
    const long valid = std::count_if(result.set.slots.begin(), result.set.slots.end(),
                                     [](const GpsAlmanac& a) { return a.valid != 0; });
    if (valid != result.count || result.aborted)
        __builtin_trap();
    for (const GpsAlmanac& a : result.set.slots) {
        if (a.valid != 0 && (a.valid != 1 || !IsPlausibleAlmanac(a) || a.week > latestWeek))
            __builtin_trap();
    }
}
