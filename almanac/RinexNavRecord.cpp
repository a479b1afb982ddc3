#include "almanac/RinexNavRecord.h"

#include "almanac/RinexNavFields.h"

#include <algorithm>
#include <cctype>

namespace
{

struct Column {
    std::size_t start;
    std::size_t width;
};

// Where the first line holds its fields.
struct FirstLineColumns {
    Column satellite;
    Column year;
    Column month;
    Column day;
    Column hour;
    Column minute;
    Column second;
    std::size_t clockStart;
};

constexpr FirstLineColumns kVersion2Columns = {{0, 2}, {3, 2}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {17, 5}, 22};
constexpr FirstLineColumns kVersion3Columns = {{0, 3},  {4, 4},  {9, 2},  {12, 2},
                                               {15, 2}, {18, 2}, {21, 2}, 23};
constexpr std::size_t kVersion2OrbitIndent = 3;
constexpr std::size_t kVersion3OrbitIndent = 4;
constexpr std::size_t kClockValues = 3;
constexpr std::size_t kOrbitValues = 4;

// Two-digit years of version 2 files run from 1980 to 2079.
constexpr int kTwoDigitYearPivot = 80;
constexpr int kCenturyBefore = 1900;
constexpr int kCenturyAfter = 2000;

Column Shifted(Column column, std::size_t by)
{
    return {column.start + by, column.width};
}

int FullYear(int year, bool twoDigits)
{
    if (!twoDigits)
        return year;
    return year + (year >= kTwoDigitYearPivot ? kCenturyBefore : kCenturyAfter);
}

} // namespace

void RinexNavRecord::Start(std::string_view firstLine, int majorVersion)
{
    majorVersion_ = majorVersion;
    lineCount_ = 0;
    AddOrbitLine(firstLine);
}

void RinexNavRecord::AddOrbitLine(std::string_view line)
{
    if (lineCount_ >= text_.size())
        return;
    const std::size_t length = std::min(line.size(), kLineWidth);
    std::copy_n(line.begin(), length, text_[lineCount_].begin());
    length_[lineCount_] = static_cast<std::uint8_t>(length);
    ++lineCount_;
}

std::string_view RinexNavRecord::Line(std::size_t index) const
{
    return index < lineCount_ ? std::string_view(text_[index].data(), length_[index]) : std::string_view();
}

bool RinexNavRecord::HasSystemLetter() const
{
    const std::string_view first = Line(0);
    return majorVersion_ > 2 || (!first.empty() && std::isalpha(static_cast<unsigned char>(first[0])) != 0);
}

std::string_view RinexNavRecord::SatelliteText() const
{
    return Line(0).substr(0, HasSystemLetter() ? kVersion3Columns.satellite.width
                                               : kVersion2Columns.satellite.width);
}

std::optional<SatelliteId> RinexNavRecord::Satellite(char fileSystem) const
{
    if (HasSystemLetter())
        return ParseRinexId(SatelliteText());
    const std::optional<GnssSystem> system = SystemFromLetter(fileSystem);
    const std::optional<int> number = IntegerField(Line(0), 0, kVersion2Columns.satellite.width);
    if (!system || !number)
        return std::nullopt;
    const SatelliteId id{*system, *number};
    return IsCatalogued(id) ? std::optional<SatelliteId>(id) : std::nullopt;
}

std::optional<double> RinexNavRecord::Epoch() const
{
    const bool version2 = majorVersion_ == 2;
    const FirstLineColumns& columns = version2 ? kVersion2Columns : kVersion3Columns;
    const std::size_t shift = version2 && HasSystemLetter() ? 1 : 0;
    const std::string_view line = Line(0);
    const auto whole = [&](Column column) { return IntegerField(line, column.start + shift, column.width); };
    const std::optional<int> year = whole(columns.year);
    const std::optional<int> month = whole(columns.month);
    const std::optional<int> day = whole(columns.day);
    const std::optional<int> hour = whole(columns.hour);
    const std::optional<int> minute = whole(columns.minute);
    const Column second = Shifted(columns.second, shift);
    const std::optional<double> seconds = RealField(line, second.start, second.width);
    if (!year || !month || !day || !hour || !minute || !seconds)
        return std::nullopt;
    return CalendarSeconds(FullYear(*year, version2), *month, *day, *hour, *minute, *seconds);
}

std::size_t RinexNavRecord::ClockStart() const
{
    return majorVersion_ == 2 && !HasSystemLetter() ? kVersion2Columns.clockStart
                                                    : kVersion3Columns.clockStart;
}

std::size_t RinexNavRecord::OrbitIndent() const
{
    return majorVersion_ == 2 ? kVersion2OrbitIndent : kVersion3OrbitIndent;
}

std::optional<double> RinexNavRecord::ClockValue(std::size_t index) const
{
    if (index >= kClockValues)
        return std::nullopt;
    return RealField(Line(0), ClockStart() + index * kOrbitFieldWidth, kOrbitFieldWidth);
}

std::optional<double> RinexNavRecord::OrbitValue(std::size_t line, std::size_t index) const
{
    if (line == 0 || line >= lineCount_ || index >= kOrbitValues)
        return std::nullopt;
    return RealField(Line(line), OrbitIndent() + index * kOrbitFieldWidth, kOrbitFieldWidth);
}

bool RinexNavRecord::LastLineEndsOnAField() const
{
    if (lineCount_ == 0)
        return false;
    std::string_view line = Line(lineCount_ - 1);
    line = line.substr(0, line.find_last_not_of(' ') + 1);
    const std::size_t start = lineCount_ == 1 ? ClockStart() : OrbitIndent();
    return line.size() > start && (line.size() - start) % kOrbitFieldWidth == 0;
}
