#pragma once

#include "almanac/ImportProgress.h"

// Progress for an import that nobody watches and nobody can stop.
class SilentImportProgress : public ImportProgress
{
  public:
    void SetRange(std::uint64_t) override {}
    void SetPos(std::uint64_t) override {}
    void SetTitleText(const std::string&) override {}
    void SetCountText(const std::string&) override {}
    bool CheckAbort() override { return false; }
};
