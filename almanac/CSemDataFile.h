#pragma once

#include "almanac/CDataFile.h"

#include <memory>

// Cuts a SEM almanac text into blocks: the header block first, then one block per satellite. A block
// runs up to and including the first empty line. Lines may end with CR LF or with LF alone, so an
// empty line is one of "\r\n\r\n", "\n\n", "\r\n\n" and "\n\r\n" at the end of a line.
// A reader object reads one file.
class CSemDataFile : public CDataFile
{
  public:
    CSemDataFile();

    std::uint64_t GetPosition() const override;

    // Returns kRecordHeader for the block that starts the file, kRecordAlmanac for every later one
    // and kRecordEnd at the end. The copy in `out` is NUL-terminated behind its `length` characters.
    int ReadRecord(char* out, unsigned* length) override;

  private:
    // Moves the unconsumed text to the start of the buffer and reads as much as fits behind it;
    // false when no byte came.
    bool Refill();
    std::size_t WaitingBytes() const;
    // Copies the next `size` characters out as one block; `last` when nothing follows them.
    int HandOut(std::size_t size, bool last, char* out, unsigned* length);
    // A NUL ends the loaded text early: the block it cuts and everything loaded behind it are
    // dropped, counted by their block ends, rather than joined to the text of the next load.
    void DropCutText();

    // The text loaded from the file, always ended by a NUL; a NUL byte in the file ends the text
    // early.
    std::unique_ptr<char[]> buffer_;
    std::size_t loaded_ = 0; // bytes of the file in the buffer
    char* next_ = nullptr;   // next unconsumed character; null before the first read and after the last block
    char* textEnd_ = nullptr; // the first NUL in the buffer
};
