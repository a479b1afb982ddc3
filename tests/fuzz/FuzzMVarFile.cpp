// Runs the text record reader and both almanac decoders over arbitrary bytes: every record the reader
// cuts, and the input itself as one record.
#include "almanac/CDecodeMVarGpsData.h"
#include "almanac/CMVarDataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDecodeMVarGpsData decoder;
    CDecodeMorvexGpsData fixedColumnDecoder;
    GpsAlmanac almanac;
    std::vector<char> direct(data, data + std::min(size, kRecordBufferSize));
    decoder.Decode(direct.data(), static_cast<unsigned>(direct.size()), &almanac);
    fixedColumnDecoder.Decode(direct.data(), static_cast<unsigned>(direct.size()), &almanac);

    CMVarDataFile file;
    file.OpenMemory(data, size);
    std::vector<char> record(kRecordBufferSize);
    unsigned length = 0;
    std::uint64_t position = 0;
    while (file.ReadRecord(record.data(), &length) != kRecordEnd) {
        if (length < 2 || length >= kRecordBufferSize || std::strlen(record.data()) != length ||
            file.GetPosition() <= position || file.GetPosition() > size)
            __builtin_trap();
        position = file.GetPosition();
        decoder.Decode(record.data(), length, &almanac);
    }
    return 0;
}
