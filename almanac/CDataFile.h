#pragma once

#include "base/RegularFile.h"

#include <cstdint>
#include <string>

// Record type codes that every reader shares; each format adds its own codes for records the
// import skips.
inline constexpr int kRecordEnd = -1;
inline constexpr int kRecordHeader = 5;
inline constexpr int kRecordAlmanac = 9;

// The record buffer that the caller of ReadRecord provides, and the size of every reader's buffer.
inline constexpr std::size_t kRecordBufferSize = 32768;

// Text that NUL bytes cut off unread: the records it held and the offset of its first NUL.
struct DroppedText {
    long records = 0;
    std::uint64_t offset = 0;
};

// A file cut into records. The file is opened and closed within one import, and only a regular
// file is read, never past its length at open.
class CDataFile
{
  public:
    CDataFile() = default;
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;
    virtual ~CDataFile();

    // Opens the file for reading. On failure returns false and sets `error` to the text the user sees.
    bool Open(const std::string& path, std::string& error);
    // Reads the records from bytes in memory instead of a file; the bytes must outlive the reading.
    void OpenMemory(const std::uint8_t* data, std::size_t size);
    void Close();
    std::uint64_t GetLength() const { return length_; }

    // Offset of the first byte not yet handed out as part of a record.
    virtual std::uint64_t GetPosition() const { return filePosition_; }

    // Copies the next record into `out` (kRecordBufferSize bytes), its length into `length`, and
    // returns its type code; kRecordEnd with length 0 when no record is left.
    virtual int ReadRecord(char* out, unsigned* length);

    // What NUL bytes have cut off so far, counted by the record ends in that text.
    const DroppedText& Dropped() const { return dropped_; }

  protected:
    // Notes text from the file's `offset` on that is dropped unread with the `records` it ends.
    void NoteDropped(std::uint64_t offset, long records);
    // Reads up to `count` bytes at the file position; returns the number read (0 at the end).
    std::size_t Read(void* into, std::size_t count);
    bool AtEnd() const { return filePosition_ >= length_; }
    std::uint64_t FilePosition() const { return filePosition_; }

  private:
    RegularFile file_;
    const std::uint8_t* memory_ = nullptr;
    std::uint64_t length_ = 0;
    std::uint64_t filePosition_ = 0;
    DroppedText dropped_;
};

// The user-visible text for a file that could not be opened, from the system's error number.
std::string FileOpenErrorText(const std::string& path, int errorNumber);
