#include "almanac/RinexNavHeader.h"

#include "almanac/LeapSeconds.h"
#include "almanac/RinexNavFields.h"

#include <cmath>
#include <string_view>

namespace
{

constexpr std::size_t kLabelColumn = 60;
constexpr std::size_t kVersionWidth = 9;
constexpr std::size_t kFileTypeColumn = 20;
constexpr std::size_t kSystemColumn = 40;
constexpr std::size_t kLeapSecondsWidth = 6;
constexpr std::size_t kLeapSecondsSystemColumn = 24;
// Headers run to a few hundred lines of comments and corrections at most.
constexpr int kMaxHeaderLines = 10000;
constexpr int kMaxLeapSeconds = 99;

constexpr std::string_view kVersionLabel = "RINEX VERSION / TYPE";
constexpr std::string_view kLeapSecondsLabel = "LEAP SECONDS";
constexpr std::string_view kEndLabel = "END OF HEADER";
constexpr std::string_view kBeiDouTime = "BDS";

constexpr const char* kNotNavigation = "The file is not a RINEX navigation file.";

bool HasLabel(std::string_view line, std::string_view label)
{
    return line.size() > kLabelColumn && line.substr(kLabelColumn).starts_with(label);
}

char CharAt(std::string_view line, std::size_t column)
{
    return column < line.size() ? line[column] : ' ';
}

// A version 2 file names its system by its file type.
std::optional<char> Version2System(char fileType, char systemLetter)
{
    switch (fileType) {
    case 'N':
        return systemLetter == ' ' ? 'G' : systemLetter;
    case 'G':
        return 'R';
    case 'H':
        return 'S';
    case 'L':
    case 'E':
        return 'E';
    case 'P':
        return 'M';
    default:
        return std::nullopt;
    }
}

std::optional<char> SystemOfFile(int majorVersion, std::string_view line)
{
    const char fileType = CharAt(line, kFileTypeColumn);
    const char systemLetter = CharAt(line, kSystemColumn);
    if (majorVersion == 2)
        return Version2System(fileType, systemLetter);
    if (fileType != 'N')
        return std::nullopt;
    return systemLetter == ' ' ? 'M' : systemLetter;
}

// The count GPS minus UTC; a version 3 header may give BeiDou time minus UTC instead.
std::optional<int> LeapSecondsOf(std::string_view line)
{
    const std::optional<int> count = IntegerField(line, 0, kLeapSecondsWidth);
    if (!count || *count < 0 || *count > kMaxLeapSeconds)
        return std::nullopt;
    const bool beiDouTime =
        line.substr(std::min(line.size(), kLeapSecondsSystemColumn)).starts_with(kBeiDouTime);
    return beiDouTime ? *count - static_cast<int>(kBeiDouMinusGpsSeconds) : *count;
}

// The first line: the version and the file type.
bool ReadVersionLine(std::string_view line, RinexNavHeader& header)
{
    if (!HasLabel(line, kVersionLabel)) {
        header.errorText = kNotNavigation;
        return false;
    }
    const std::optional<double> version = RealField(line, 0, kVersionWidth);
    // A version beyond any int is no version either.
    const int major = version && *version >= 2 && *version < 5 ? static_cast<int>(std::floor(*version)) : 0;
    if (major == 0) {
        header.errorText =
            "RINEX version " + std::string(TrimmedField(line, 0, kVersionWidth)) + " is not supported.";
        return false;
    }
    const std::optional<char> system = SystemOfFile(major, line);
    if (!system) {
        header.errorText = kNotNavigation;
        return false;
    }
    header.majorVersion = major;
    header.system = *system;
    return true;
}

} // namespace

RinexNavHeader ReadRinexNavHeader(RinexNavLines& lines)
{
    RinexNavHeader header;
    std::string_view line;
    if (!lines.Next(line)) {
        header.errorText = "The file is empty.";
        return header;
    }
    if (!ReadVersionLine(line, header))
        return header;
    for (int count = 1; count < kMaxHeaderLines && lines.Next(line); ++count) {
        if (HasLabel(line, kEndLabel))
            return header;
        if (HasLabel(line, kLeapSecondsLabel))
            header.leapSeconds = LeapSecondsOf(line);
    }
    header.errorText = "The RINEX header has no END OF HEADER line.";
    return header;
}
