#pragma once

#include "almanac/CDataFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Cuts a text data file into records, STX through ETX, handed out NUL-terminated. Text outside
// records is skipped. The buffer's text ends at its first NUL, so a NUL in the file drops the record
// it cuts and the rest of that buffer load.
class CMVarDataFile : public CDataFile
{
  public:
    CMVarDataFile();

    std::uint64_t GetPosition() const override;
    int ReadRecord(char* out, unsigned* length) override;

  private:
    // The next whole record in the buffer's text, moving past it; empty when the text holds none (the
    // unconsumed text then starts at the first STX, if any).
    std::string_view NextRecord();
    // Keeps the unconsumed text, moved to the start of the buffer, and reads more behind it.
    // False when the read brought no byte.
    bool Refill();
    // A NUL ends the loaded text early: the record it cuts and everything loaded behind it are
    // dropped, counted by their ETXs, rather than joined to the text of the next load.
    void DropCutText();

    std::vector<char> buffer_; // text ended by a NUL
    std::size_t validBytes_ = 0;
    char* next_ = nullptr; // first unconsumed character; null before the first read
};
