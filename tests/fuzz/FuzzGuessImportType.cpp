// Guesses the kind of arbitrary files: always one of the four kinds, by the documented rules.
#include "ScratchFile.h"
#include "almanac/AlmanacImport.h"
#include "almanac/CZorvaneAlmanacFile.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kGuessBytes = 1000;
    const ImportType guessed = GuessImportType(ScratchFile(data, size), ImportType::Sem);
    const std::size_t head = std::min(size, kGuessBytes);
    ImportType expected = ImportType::Sem;
    if (size == CZorvaneAlmanacFile::kGpsPartSize)
        expected = ImportType::Zorvane;
    else if (std::any_of(data, data + head, [](std::uint8_t b) { return b > 127; }))
        expected = ImportType::QrntBinary;
    else if (std::find(data, data + head, 0x03) != data + head)
        expected = ImportType::QrntAscii;
    if (guessed != expected)
        __builtin_trap();
    return 0;
}
