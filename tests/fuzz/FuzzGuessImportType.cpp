// Guesses the kind of arbitrary files: another system's orbit file by its own marks, else one of the
// five GPS kinds by the documented rules.
#include "ScratchFile.h"
#include "almanac/AlmanacImport.h"
#include "almanac/CZorvaneAlmanacFile.h"
#include "almanac/GalileoAlmanacXml.h"
#include "almanac/GlonassAlmanacFile.h"
#include "almanac/YumaLikeAlmanac.h"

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

// Whether the file's start carries the marks of another system's orbit file: gzip, a RINEX first
// line, the Galileo XML, a GLONASS almanac, or a BeiDou or NavIC almanac in the YUMA layout.
bool LooksLikeOrbitFile(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kOrbitGuessBytes = 4096;
    const std::string_view head(reinterpret_cast<const char*>(data), std::min(size, kOrbitGuessBytes));
    const std::optional<GnssSystem> yumaLike = YumaLikeAlmanacSystem(head);
    return head.starts_with("\x1f\x8b") ||
           head.substr(0, head.find('\n')).find("RINEX VERSION / TYPE") != std::string_view::npos ||
           LooksLikeGalileoAlmanacXml(head) || LooksLikeGlonassAlmanac(head) ||
           (yumaLike && *yumaLike != GnssSystem::Gps);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kGuessBytes = 1000;
    const ImportType guessed = GuessImportType(ScratchFile(data, size), ImportType::Sem);
    if (size == CZorvaneAlmanacFile::kGpsPartSize ||
        (size == CZorvaneAlmanacFile::kFileSize && HasGpsRecord(data))) {
        if (guessed != ImportType::Zorvane)
            __builtin_trap();
        return 0;
    }
    if (LooksLikeOrbitFile(data, size)) {
        if (IsGpsAlmanacType(guessed))
            __builtin_trap();
        return 0;
    }
    const std::size_t head = std::min(size, kGuessBytes);
    ImportType expected = ImportType::Sem;
    if (std::any_of(data, data + head, [](std::uint8_t b) { return b > 127; }))
        expected = ImportType::QrntBinary;
    else if (std::find(data, data + head, 0x03) != data + head)
        expected = ImportType::QrntAscii;
    else if (AnyLineStartsWithId(std::string(data, data + head)))
        expected = ImportType::Yuma;
    if (guessed != expected)
        __builtin_trap();
    return 0;
}
