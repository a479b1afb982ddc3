/*
 * Base record reader that opens a regular file or adopts a caller's memory buffer. It tracks
 * length and position for Read and AtEnd, and collects the dropped-text tally that subclasses
 * report through NoteDropped. Here ReadRecord cuts no records.
 */
#include "almanac/CDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CDataFile::~CDataFile()
{
    Close();
}

bool CDataFile::Open(const std::string& path, std::string& error)
{
    // Reopening closes the previous source first, and the position and dropped tally restart at
    // zero.
    Close();
    if (!file_.Open(path)) {
        error = FileOpenErrorText(path, file_.Error());
        return false;
    }
    length_ = file_.Length();
    filePosition_ = 0;
    dropped_ = {};
    return true;
}

void CDataFile::OpenMemory(const std::uint8_t* data, std::size_t size)
{
    Close();
    memory_ = data;
    length_ = size;
    filePosition_ = 0;
    dropped_ = {};
}

void CDataFile::Close()
{
    file_.Close();
    memory_ = nullptr;
}

int CDataFile::ReadRecord(char* /*out*/, unsigned* length)
{
    *length = 0;
    return 0;
}

void CDataFile::NoteDropped(std::uint64_t offset, long records)
{
    if (records == 0)
        return;
    // Only the first drop sets the offset; later drops just add their records, so the earliest
    // offset is kept.
    if (dropped_.records == 0)
        dropped_.offset = offset;
    dropped_.records += records;
}

std::size_t CDataFile::Read(void* into, std::size_t count)
{
    if (count == 0)
        return 0;
    std::size_t got = 0;
    if (memory_ != nullptr) {
        // Memory reads clamp to the bytes left: length 10, position 8 and count 5 copy 2 bytes.
        got = static_cast<std::size_t>(std::min<std::uint64_t>(count, length_ - filePosition_));
        std::memcpy(into, memory_ + filePosition_, got);
    } else {
        got = file_.Read(into, count);
    }
    filePosition_ += got;
    return got;
}

std::string FileOpenErrorText(const std::string& path, int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return path + " was not found.";
    case EACCES:
    case EPERM:
        return path + " could not be accessed.";
    case EISDIR:
        return path + " is a folder, not a file.";
    case kNotRegularFile:
        return path + " is not a regular file.";
    default:
        return "Failed to open document.";
    }
}
