// The import loop over arbitrary bytes with each reader and its decoder, the first byte choosing
// which: whatever the bytes, the set holds only plausible almanacs and the count says how many.
#include "ImportChecks.h"

#include "almanac/AlmanacImport.h"
#include "almanac/CDecodeMBinGpsData.h"
#include "almanac/CDecodeMVarGpsData.h"
#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CMBinDataFile.h"
#include "almanac/CMVarDataFile.h"
#include "almanac/CSemDataFile.h"
#include "almanac/SilentImportProgress.h"

#include <cstdint>
#include <memory>

namespace
{

struct Format {
    ImportType type;
    std::unique_ptr<CDataFile> reader;
    std::unique_ptr<CDecodeGpsData> decoder;
};

Format MakeFormat(std::uint8_t choice)
{
    switch (choice % 3) {
    case 0:
        return {ImportType::Sem, std::make_unique<CSemDataFile>(), std::make_unique<CDecodeSemGpsData>()};
    case 1:
        return {ImportType::QrntBinary, std::make_unique<CMBinDataFile>(),
                std::make_unique<CDecodeMBinGpsData>()};
    default:
        return {ImportType::QrntAscii, std::make_unique<CMVarDataFile>(),
                std::make_unique<CDecodeMVarGpsData>()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Format format = MakeFormat(data[0]);
    format.reader->OpenMemory(data + 1, size - 1);
    SilentImportProgress progress;
    const WeekRolloverSettings rollover{.limit = static_cast<std::uint16_t>(data[0] << 4), .add = 1024};
    const ImportResult result =
        ImportRecords(*format.reader, *format.decoder, format.type, rollover, progress);
    if (!result.errorText.empty())
        __builtin_trap();
    CheckImportResult(result);
    return 0;
}
