#pragma once

#include <cstdint>
#include <string>

// What the import loop reports while it reads, and how it learns that the user pressed Abort.
// The progress dialog and the command line each implement it.
class ImportProgress
{
  public:
    virtual ~ImportProgress() = default;
    virtual void SetRange(std::uint64_t totalBytes) = 0;
    virtual void SetPos(std::uint64_t currentBytes) = 0;
    virtual void SetTitleText(const std::string& text) = 0;
    virtual void SetCountText(const std::string& text) = 0;
    // True once after the user asked to stop.
    virtual bool CheckAbort() = 0;
};
