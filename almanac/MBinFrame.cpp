#include "almanac/MBinFrame.h"

#include "almanac/CDataFile.h"

#include <cstring>

namespace
{

struct FrameType {
    std::uint8_t letter;
    int code;
};

constexpr FrameType kFrameTypes[] = {
    {'A', kRecordAlmanac}, {'E', 8}, {'H', 11}, {'M', 10}, {'m', 10}, {'Q', 7}, {'R', 6}, {'U', 12},
};
constexpr int kOtherFrameType = 1;

// An escape byte stands before 0x00, 0x01 or 0x02, for 0xFD, 0xFE or 0xFF.
constexpr std::uint8_t kLastEscapeCode = kFrameEnd - kFrameEscape;

} // namespace

std::size_t FrameLength(const std::uint8_t* frame, std::size_t size)
{
    if (size == 0 || frame[0] != kFrameStart)
        return 0;
    const void* end = std::memchr(frame, kFrameEnd, size);
    return end == nullptr ? 0 : static_cast<const std::uint8_t*>(end) - frame + 1;
}

std::uint16_t FrameChecksum(const std::uint8_t* frame, std::size_t frameLength)
{
    if (frameLength < 2)
        return 0;
    // Walk the stored bytes as unescaped bytes, keeping the running sum at the start of the last two:
    // where the second-to-last one starts is where the checksum field starts.
    const std::size_t bodyEnd = frameLength - 1;
    std::uint32_t sum = 0;
    std::uint32_t sumBeforeLast = 0;
    std::uint32_t sumBeforeSecondLast = 0;
    for (std::size_t at = 1; at < bodyEnd;) {
        sumBeforeSecondLast = sumBeforeLast;
        sumBeforeLast = sum;
        const std::size_t width = frame[at] == kFrameEscape && at + 1 < bodyEnd ? 2 : 1;
        for (std::size_t i = 0; i < width; ++i)
            sum += frame[at + i];
        at += width;
    }
    return static_cast<std::uint16_t>(sumBeforeSecondLast);
}

std::size_t UnescapeFrame(std::uint8_t* frame, std::size_t frameLength)
{
    if (frameLength < 2)
        return 0;
    const std::size_t bodyEnd = frameLength - 1;
    std::size_t out = 1;
    for (std::size_t at = 1; at < bodyEnd; ++at) {
        std::uint8_t byte = frame[at];
        if (byte == kFrameEscape) {
            if (at + 1 >= bodyEnd || frame[at + 1] > kLastEscapeCode)
                return 0;
            byte = static_cast<std::uint8_t>(kFrameEscape + frame[++at]);
        }
        frame[out++] = byte;
    }
    frame[out++] = frame[bodyEnd];
    return out;
}

std::uint32_t ReadBigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

int MBinFrameTypeCode(std::uint8_t letter)
{
    for (const FrameType& type : kFrameTypes) {
        if (type.letter == letter)
            return type.code;
    }
    return kOtherFrameType;
}
