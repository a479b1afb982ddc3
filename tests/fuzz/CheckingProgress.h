#pragma once

#include "almanac/ImportProgress.h"

#include <cstdint>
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
