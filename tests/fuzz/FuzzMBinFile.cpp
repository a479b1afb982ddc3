// Runs the binary frame reader and the almanac decoder over arbitrary bytes: every frame the reader
// cuts, and the input itself as one frame.
#include "almanac/CDecodeMBinGpsData.h"
#include "almanac/CMBinDataFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDecodeMBinGpsData decoder;
    GpsAlmanac almanac;
    std::vector<char> direct(data, data + std::min(size, kRecordBufferSize));
    decoder.Decode(direct.data(), static_cast<unsigned>(direct.size()), &almanac);

    CMBinDataFile file;
    file.OpenMemory(data, size);
    std::vector<char> record(kRecordBufferSize);
    unsigned length = 0;
    std::uint64_t position = 0;
    while (file.ReadRecord(record.data(), &length) != kRecordEnd) {
        if (length == 0 || length > kRecordBufferSize || file.GetPosition() <= position ||
            file.GetPosition() > size)
            __builtin_trap();
        position = file.GetPosition();
        decoder.Decode(record.data(), length, &almanac);
    }
    return 0;
}
