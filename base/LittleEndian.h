/*
 * Encodes unsigned integers of 16, 32 and 64 bits, and doubles, with the lowest byte at the lowest
 * address, using shifts alone, so the bytes come out the same on any host. Each 64-bit value is
 * handled as two 32-bit halves, low half first, and a double travels as the 64-bit pattern of its
 * bits. Every pointer must reach the value's full width.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Explicit little-endian encoding of the stored files' numbers, independent of the machine.
namespace LittleEndian
{

inline std::uint16_t ReadU16(const std::uint8_t* p)
{
    // Bytes 0x34 then 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t ReadU64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

inline double ReadF64(const std::uint8_t* p)
{
    return std::bit_cast<double>(ReadU64(p));
}

inline void WriteU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteU32(std::uint8_t* p, std::uint32_t v)
{
    // 0x12345678 is written as 0x78, 0x56, 0x34, 0x12.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void WriteU64(std::uint8_t* p, std::uint64_t v)
{
    WriteU32(p, static_cast<std::uint32_t>(v));
    WriteU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

inline void WriteF64(std::uint8_t* p, double v)
{
    WriteU64(p, std::bit_cast<std::uint64_t>(v));
}

} // namespace LittleEndian
