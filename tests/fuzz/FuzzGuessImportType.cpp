// Guesses the kind of arbitrary files: always one of the five kinds, by the documented rules.
#include "ScratchFile.h"
#include "almanac/AlmanacImport.h"
#include "almanac/CZorvaneAlmanacFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace
{

// Whether a line of `text`, its leading blanks left out, starts with "ID:" in any case.
bool AnyLineStartsWithId(const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t i = start;
        while (i < end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (end - i >= 3 && std::tolower(static_cast<unsigned char>(text[i])) == 'i' &&
            std::tolower(static_cast<unsigned char>(text[i + 1])) == 'd' && text[i + 2] == ':')
            return true;
        start = end + 1;
    }
    return false;
}

// Whether the GPS part of a full ZORVANE image holds a record that passes the reader's checks.
bool HasGpsRecord(const std::uint8_t* data)
{
    CZorvaneAlmanacFile image;
    image.ReadBytes(data, CZorvaneAlmanacFile::kGpsPartSize);
    for (int i = 0; i < kSatelliteCount; ++i) {
        if (image.Status(i) != ZorvaneStatus::NoRecord)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kGuessBytes = 1000;
    const ImportType guessed = GuessImportType(ScratchFile(data, size), ImportType::Sem);
    const std::size_t head = std::min(size, kGuessBytes);
    ImportType expected = ImportType::Sem;
    if (size == CZorvaneAlmanacFile::kGpsPartSize ||
        (size == CZorvaneAlmanacFile::kFileSize && HasGpsRecord(data)))
        expected = ImportType::Zorvane;
    else if (std::any_of(data, data + head, [](std::uint8_t b) { return b > 127; }))
        expected = ImportType::QrntBinary;
    else if (std::find(data, data + head, 0x03) != data + head)
        expected = ImportType::QrntAscii;
    else if (AnyLineStartsWithId(std::string(data, data + head)))
        expected = ImportType::Yuma;
    if (guessed != expected)
        __builtin_trap();
    return 0;
}
