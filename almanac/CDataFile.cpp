#include "almanac/CDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

CDataFile::~CDataFile()
{
    Close();
}

bool CDataFile::Open(const std::string& path, std::string& error)
{
    Close();
    // A folder opens as a stream on some systems, with a nonsensical length.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = FileOpenErrorText(path, EISDIR);
        return false;
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) {
        error = FileOpenErrorText(path, errno);
        Close();
        return false;
    }
    const long end = std::ftell(file_);
    std::rewind(file_);
    if (end < 0) {
        error = FileOpenErrorText(path, errno);
        Close();
        return false;
    }
    length_ = static_cast<std::uint64_t>(end);
    filePosition_ = 0;
    return true;
}

void CDataFile::OpenMemory(const std::uint8_t* data, std::size_t size)
{
    Close();
    memory_ = data;
    length_ = size;
    filePosition_ = 0;
}

void CDataFile::Close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    memory_ = nullptr;
}

int CDataFile::ReadRecord(char* /*out*/, unsigned* length)
{
    *length = 0;
    return 0;
}

std::size_t CDataFile::Read(void* into, std::size_t count)
{
    if (count == 0)
        return 0;
    std::size_t got = 0;
    if (memory_ != nullptr) {
        got = static_cast<std::size_t>(std::min<std::uint64_t>(count, length_ - filePosition_));
        std::memcpy(into, memory_ + filePosition_, got);
    } else if (file_ != nullptr) {
        got = std::fread(into, 1, count, file_);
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
    default:
        return "Failed to open document.";
    }
}
