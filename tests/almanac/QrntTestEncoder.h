#pragma once

// Builds QRNT binary frames and ASCII records for tests, fuzz seeds and benchmarks, written from the
// format's tables rather than from the readers.

#include "almanac/AlmanacWords.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace QrntTestEncoder
{

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kStart = 0xFE;
inline constexpr std::uint8_t kEnd = 0xFF;
inline constexpr std::uint8_t kEscape = 0xFD;
inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';

// An almanac in the units of the navigation message: angles and rates in semicircles.
struct Orbit {
    double eccentricity = 0;
    std::uint32_t toa = 0; // seconds, a multiple of 4096
    double inclinationSemicircles = 0;
    double rateRightAscensionSemicirclesPerSecond = 0;
    std::uint32_t health = 0;
    double sqrtA = 0; // square root of metres
    double rightAscensionSemicircles = 0;
    double argPerigeeSemicircles = 0;
    double meanAnomalySemicircles = 0;
    double af0 = 0; // seconds
    double af1 = 0; // seconds per second
};

// The value in units of 2^exponent, rounded, as a two's-complement field of `bits` bits.
inline std::uint32_t Field(double value, int exponent, int bits)
{
    const auto units = static_cast<std::int64_t>(std::llround(std::ldexp(value, -exponent)));
    return static_cast<std::uint32_t>(units) & ((1u << bits) - 1u);
}

// The eight 24-bit words of an almanac page (bit 0 the most significant of each word).
inline AlmanacWords EncodeWords(const Orbit& orbit, std::uint8_t dataId = 0x42)
{
    constexpr double kReferenceInclination = 0.3;
    const auto af0Units = static_cast<std::int32_t>(std::lround(std::ldexp(orbit.af0, 20)));
    const std::uint32_t af0High = static_cast<std::uint32_t>(af0Units >> 3) & 0xFFu;
    const std::uint32_t af0Low = static_cast<std::uint32_t>(af0Units) & 0x7u;
    return {
        (std::uint32_t{dataId} << 16) | Field(orbit.eccentricity, -21, 16),
        ((orbit.toa / 4096) << 16) | Field(orbit.inclinationSemicircles - kReferenceInclination, -19, 16),
        (Field(orbit.rateRightAscensionSemicirclesPerSecond, -38, 16) << 8) | (orbit.health & 0xFFu),
        Field(orbit.sqrtA, -11, 24),
        Field(orbit.rightAscensionSemicircles, -23, 24),
        Field(orbit.argPerigeeSemicircles, -23, 24),
        Field(orbit.meanAnomalySemicircles, -23, 24),
        (af0High << 16) | (Field(orbit.af1, -38, 11) << 5) | (af0Low << 2),
    };
}

inline void AppendEscaped(Bytes& out, std::uint8_t byte)
{
    if (byte >= kEscape) {
        out.push_back(kEscape);
        out.push_back(static_cast<std::uint8_t>(byte - kEscape));
    } else {
        out.push_back(byte);
    }
}

// A frame: 0xFE, the type letter and body escaped, the checksum (the sum of the stored bytes after
// the 0xFE, big-endian, escaped), 0xFF.
inline Bytes EncodeFrame(char type, const Bytes& body)
{
    Bytes frame{kStart};
    AppendEscaped(frame, static_cast<std::uint8_t>(type));
    for (const std::uint8_t byte : body)
        AppendEscaped(frame, byte);
    unsigned sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i)
        sum += frame[i];
    AppendEscaped(frame, static_cast<std::uint8_t>(sum >> 8));
    AppendEscaped(frame, static_cast<std::uint8_t>(sum));
    frame.push_back(kEnd);
    return frame;
}

// The unescaped almanac frame body after the type letter: two spare bytes, PRN, week, the words.
inline Bytes AlmanacBody(std::uint8_t prn, std::uint16_t week, const AlmanacWords& words,
                         std::uint16_t spare = 0x0102)
{
    Bytes body{static_cast<std::uint8_t>(spare >> 8), static_cast<std::uint8_t>(spare), prn,
               static_cast<std::uint8_t>(week >> 8), static_cast<std::uint8_t>(week)};
    for (const std::uint32_t word : words) {
        for (const int shift : {16, 8, 0})
            body.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    return body;
}

inline Bytes EncodeAlmanacFrame(std::uint8_t prn, std::uint16_t week, const AlmanacWords& words,
                                std::uint16_t spare = 0x0102)
{
    return EncodeFrame('A', AlmanacBody(prn, week, words, spare));
}

inline void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

inline std::string HexWord(std::uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(word));
    return text;
}

// Fixed-column record: kind at 4, PRN and week from 20, the words from 29.
inline std::string EncodeFixedColumnRecord(unsigned prn, unsigned week, const AlmanacWords& words,
                                           char mark = '%')
{
    std::string record = std::string{kStx} + "01" + mark + "A";
    record.resize(20, ' ');
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%u %u", prn, week);
    record += numbers;
    record.resize(29, ' ');
    for (const std::uint32_t word : words)
        record += HexWord(word) + " ";
    return record + "\r\n" + kEtx;
}

// Line-layout record from its lines, the first being the "!" line; each line is closed by `lineEnd`.
inline std::string EncodeLineRecordFromLines(const std::vector<std::string>& lines,
                                             const std::string& lineEnd = "\r\n")
{
    std::string record = std::string{kStx} + "01 A";
    for (const std::string& line : lines)
        record += line + lineEnd;
    return record + kEtx;
}

inline std::string WordsLine(const AlmanacWords& words, const std::string& separator = ",")
{
    std::string line;
    for (const std::uint32_t word : words)
        line += (line.empty() ? "" : separator) + HexWord(word);
    return line;
}

inline std::string EncodeLineRecord(unsigned prn, unsigned week, const AlmanacWords& words)
{
    return EncodeLineRecordFromLines(
        {"!ALM", std::to_string(prn) + "," + std::to_string(week) + ",0", WordsLine(words)});
}

} // namespace QrntTestEncoder
