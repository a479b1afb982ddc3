// Runs the SEM block reader over arbitrary bytes, then the whole import loop with the SEM decoder.
#include "ImportChecks.h"

#include "almanac/AlmanacImport.h"
#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CSemDataFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Every block comes out NUL-terminated and within the buffer; without NUL bytes in the input the
// blocks put together give back the input, up to where a block too long for the buffer ends it.
void CheckBlocks(const std::uint8_t* data, std::size_t size)
{
    CSemDataFile reader;
    reader.OpenMemory(data, size);
    std::vector<char> record(kRecordBufferSize);
    const bool hasNul = size > 0 && std::memchr(data, 0, size) != nullptr;
    std::string joined;
    unsigned length = 0;
    int type = 0;
    while ((type = reader.ReadRecord(record.data(), &length)) != kRecordEnd) {
        if (length >= kRecordBufferSize || record[length] != '\0')
            __builtin_trap();
        if (!hasNul && type != (joined.empty() ? kRecordHeader : kRecordAlmanac))
            __builtin_trap();
        joined.append(record.data(), length);
        GpsAlmanac almanac;
        CDecodeSemGpsData().Decode(record.data(), length, &almanac);
    }
    if (length != 0)
        __builtin_trap();
    if (!hasNul &&
        (joined.size() > size || (!joined.empty() && std::memcmp(joined.data(), data, joined.size()) != 0)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckBlocks(data, size);

    CSemDataFile reader;
    reader.OpenMemory(data, size);
    CDecodeSemGpsData decoder;
    CheckingProgress progress;
    const ImportResult result =
        ImportRecords(reader, decoder, ImportType::Sem, WeekRolloverSettings{}, progress);
    CheckImportResult(result);
    return 0;
}
