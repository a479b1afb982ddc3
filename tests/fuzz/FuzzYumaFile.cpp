// Runs the YUMA block reader over arbitrary bytes, then the whole import loop with the YUMA decoder.
#include "ImportChecks.h"

#include "almanac/AlmanacImport.h"
#include "almanac/CDecodeYumaGpsData.h"
#include "almanac/CYumaDataFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr std::uint16_t kClockWeek = 2448;
constexpr std::uint16_t kLatestWeek = kClockWeek + kAlmanacWeeksAhead;

// Every block is a satellite block, NUL-terminated within the buffer; a decoded one has a whole
// second of the week as its time of applicability.
void CheckBlocks(const std::uint8_t* data, std::size_t size)
{
    CYumaDataFile reader;
    reader.OpenMemory(data, size);
    std::vector<char> record(kRecordBufferSize);
    unsigned length = 0;
    int type = 0;
    while ((type = reader.ReadRecord(record.data(), &length)) != kRecordEnd) {
        if (type != kRecordAlmanac || length >= kRecordBufferSize || record[length] != '\0')
            __builtin_trap();
        GpsAlmanac almanac;
        const int slot = CDecodeYumaGpsData().Decode(record.data(), length, &almanac);
        if ((slot >= 0) != (almanac.valid == 1) || (slot >= 0 && almanac.toa >= 604800))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckBlocks(data, size);

    CYumaDataFile reader;
    reader.OpenMemory(data, size);
    CDecodeYumaGpsData decoder;
    CheckingProgress progress;
    const WeekRolloverSettings rollover{.currentWeek = kClockWeek};
    const ImportResult result = ImportRecords(reader, decoder, ImportType::Yuma, rollover, progress);
    CheckImportResult(result, kLatestWeek);
    return 0;
}
