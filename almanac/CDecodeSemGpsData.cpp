#include "almanac/CDecodeSemGpsData.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

namespace
{

constexpr double kPi = 3.14159265358979;
constexpr double kInclinationReference = 0.942477796076938; // 0.3 semicircles

// The lines of a block, each without its line end (LF, or CR LF).
class LineReader
{
  public:
    LineReader(const char* text, unsigned length) : rest_(text, length) {}

    // False when no complete line is left.
    bool Next(std::string_view& line)
    {
        const std::size_t lf = rest_.find('\n');
        if (lf == std::string_view::npos)
            return false;
        line = rest_.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        rest_.remove_prefix(lf + 1);
        return true;
    }

  private:
    std::string_view rest_;
};

// Reads the next number of `text` and moves past it, as the scanf conversions do (leading white
// space, an optional sign), but independent of the locale and with no undefined result: a number
// out of the range of T is no number.
template <typename T> bool ScanNumber(std::string_view& text, T& value)
{
    const std::size_t start = text.find_first_not_of(" \t\v\f\r");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    return true;
}

bool ScanThree(std::string_view line, double& first, double& second, double& third)
{
    return ScanNumber(line, first) && ScanNumber(line, second) && ScanNumber(line, third);
}

} // namespace

int CDecodeSemGpsData::Decode(const char* record, unsigned length, GpsAlmanac* out)
{
    GpsAlmanac& a = *out;
    a.valid = 0;
    LineReader lines(record, length);
    std::string_view line;

    long prn = 0;
    if (!lines.Next(line) || !ScanNumber(line, prn) || prn < 1 || prn - 1 > INT_MAX)
        return -1;
    // Lines 2 and 3 (SVN and URA) are not used but must be there.
    if (!lines.Next(line) || !lines.Next(line))
        return -1;

    double inclinationOffset = 0;
    double rate = 0;
    if (!lines.Next(line) || !ScanThree(line, a.eccentricity, inclinationOffset, rate))
        return -1;
    a.inclination = inclinationOffset * kPi + kInclinationReference;
    a.rateRightAscension = rate * kPi;

    double sqrtA = 0;
    double rightAscension = 0;
    double argPerigee = 0;
    if (!lines.Next(line) || !ScanThree(line, sqrtA, rightAscension, argPerigee))
        return -1;
    a.semiMajorAxis = sqrtA * sqrtA;
    a.rightAscension = rightAscension * kPi;
    a.argPerigee = argPerigee * kPi;

    double meanAnomaly = 0;
    if (!lines.Next(line) || !ScanThree(line, meanAnomaly, a.af0, a.af1))
        return -1;
    a.meanAnomaly = meanAnomaly * kPi;

    int health = 0;
    if (!lines.Next(line) || !ScanNumber(line, health))
        return -1;
    a.health = static_cast<std::uint16_t>(health); // modulo 2^16, as a 16-bit field keeps it

    a.valid = 1;
    return static_cast<int>(prn - 1);
}

bool ParseSemHeader(const char* block, unsigned length, unsigned* week, unsigned long* toa)
{
    LineReader lines(block, length);
    std::string_view line;
    return lines.Next(line) && lines.Next(line) && ScanNumber(line, *week) && ScanNumber(line, *toa);
}

unsigned SemAnnouncedRecords(const char* block, unsigned length)
{
    LineReader lines(block, length);
    std::string_view line;
    unsigned count = 0;
    return lines.Next(line) && ScanNumber(line, count) ? count : 0;
}
