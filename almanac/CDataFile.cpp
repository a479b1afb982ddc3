#include "almanac/CDataFile.h"

#include <cerrno>

CDataFile::~CDataFile() { Close(); }

bool CDataFile::Open(const std::string& path, std::string& error)
{
    Close();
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

void CDataFile::Close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

int CDataFile::ReadRecord(char* /*out*/, unsigned* length)
{
    *length = 0;
    return 0;
}

std::size_t CDataFile::Read(void* into, std::size_t count)
{
    if (file_ == nullptr || count == 0)
        return 0;
    const std::size_t got = std::fread(into, 1, count, file_);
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
