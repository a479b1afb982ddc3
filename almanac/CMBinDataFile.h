#pragma once

#include "almanac/CDataFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Cuts a binary data file into frames, 0xFE through 0xFF, handed out still escaped. Bytes between
// frames are skipped.
class CMBinDataFile : public CDataFile
{
  public:
    CMBinDataFile();

    std::uint64_t GetPosition() const override;
    int ReadRecord(char* out, unsigned* length) override;

  private:
    // The next whole frame in the buffer, moving past it; empty when the buffer holds none (the
    // unconsumed bytes then start at the first 0xFE, if any).
    std::span<const std::uint8_t> NextFrame();
    // Keeps the unconsumed bytes, moved to the start of the buffer, and reads more behind them.
    // False when the read brought no byte.
    bool Refill();

    std::vector<std::uint8_t> buffer_;
    std::size_t validBytes_ = 0;
    std::uint8_t* next_ = nullptr; // first unconsumed byte; null before the first read
};
