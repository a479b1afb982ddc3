#pragma once

#include <cstddef>
#include <cstdint>

// A binary frame on the wire: 0xFE, the escaped body and checksum, 0xFF. Inside, 0xFD, 0xFE and 0xFF
// are written as 0xFD followed by 0x00, 0x01 or 0x02, so the delimiters never occur as data.
inline constexpr std::uint8_t kFrameStart = 0xFE;
inline constexpr std::uint8_t kFrameEnd = 0xFF;
inline constexpr std::uint8_t kFrameEscape = 0xFD;

// Bytes from the leading 0xFE through the first 0xFF within `size`; 0 when the first byte is not
// 0xFE or no 0xFF follows.
std::size_t FrameLength(const std::uint8_t* frame, std::size_t size);

// Sum, modulo 65536, of the stored bytes after the 0xFE up to the first stored byte of the checksum
// field (the last two unescaped bytes before the 0xFF).
std::uint16_t FrameChecksum(const std::uint8_t* frame, std::size_t frameLength);

// Unescapes the frame in place; returns its unescaped length, or 0 for an escape byte followed by
// anything but 0x00, 0x01 or 0x02.
std::size_t UnescapeFrame(std::uint8_t* frame, std::size_t frameLength);

// Unsigned big-endian number of 1 to 4 bytes.
std::uint32_t ReadBigEndian(const std::uint8_t* bytes, int count);

// The record type code of a frame from its type letter (the byte after the 0xFE).
int MBinFrameTypeCode(std::uint8_t letter);
