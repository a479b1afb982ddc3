#include "almanac/GlonassAlmanacFile.h"

#include "almanac/AlmanacFileBytes.h"
#include "almanac/GpsCalendar.h"
#include "almanac/LeapSeconds.h"
#include "almanac/OrbitBounds.h"
#include "almanac/TextNumber.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace
{

constexpr std::size_t kIssueTokens = 4;
constexpr std::size_t kClockTokens = 10;
constexpr std::size_t kOrbitTokens = 6;

// The ranges of the interface document's almanac parameters: its frequency channels are those in
// use since 2005, narrower than the ones RINEX allows.
constexpr int kLowestChannel = -7;
constexpr int kHighestChannel = 6;
constexpr long long kUsable = 1;               // C_n
constexpr double kMaxNodeTime = 44100;         // t_lambda, s
constexpr double kMaxTau = 1.9e-3;             // s
constexpr double kMaxInclinationDelta = 0.067; // semicircles
constexpr double kMaxEccentricity = 0.03;
constexpr double kMaxPeriodDelta = 3600;      // s
constexpr double kMaxPeriodRate = 0.00390625; // 2^-8 s per orbit

constexpr std::string_view kNoSatellite = "The GLONASS almanac holds no usable satellite.";

using Line = std::string_view;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The lines of a text that hold more than white space, one after another.
class FilledLines
{
  public:
    explicit FilledLines(std::string_view text) : rest_(text) {}

    std::optional<Line> Next()
    {
        while (!rest_.empty()) {
            const std::size_t lf = rest_.find('\n');
            const Line line = rest_.substr(0, lf);
            rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
            if (!TrimmedText(line).empty())
                return line;
        }
        return std::nullopt;
    }

  private:
    std::string_view rest_;
};

// The white-space separated words of `line` when there are exactly N of them.
template <std::size_t N> std::optional<std::array<std::string_view, N>> Words(Line line)
{
    std::array<std::string_view, N> words{};
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsSpace(line[pos]))
            ++pos;
        if (pos == line.size())
            break;
        if (count == N)
            return std::nullopt;
        const std::size_t start = pos;
        while (pos < line.size() && !IsSpace(line[pos]))
            ++pos;
        words[count++] = line.substr(start, pos - start);
    }
    return count == N ? std::optional(words) : std::nullopt;
}

// The integers of words[first, first + N).
template <std::size_t N, std::size_t M>
std::optional<std::array<long long, N>> Integers(const std::array<std::string_view, M>& words,
                                                 std::size_t first)
{
    std::array<long long, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<long long> value = ParseInteger(words[first + i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

template <std::size_t N, std::size_t M>
std::optional<std::array<double, N>> Reals(const std::array<std::string_view, M>& words, std::size_t first)
{
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> value = ParseFiniteDouble(words[first + i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// Days from 1980-01-06 to the date written day, month, year.
std::optional<int> DayOf(const std::array<long long, 3>& dayMonthYear)
{
    constexpr long long kLargestYear = 9999;
    const auto [day, month, year] = dayMonthYear;
    if (day < 1 || month < 1 || year < 1 || year > kLargestYear)
        return std::nullopt;
    return DaysFromGpsEpoch(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

// The first line of a record: an issue date that exists and a count of seconds.
bool IsIssueLine(Line line)
{
    const auto words = Words<kIssueTokens>(line);
    if (!words)
        return false;
    const auto numbers = Integers<kIssueTokens>(*words, 0);
    return numbers && DayOf({(*numbers)[0], (*numbers)[1], (*numbers)[2]}) && (*numbers)[3] >= 0;
}

bool InRange(double value, double limit)
{
    return std::abs(value) <= limit;
}

// The record of the clock line and the orbit line that follow an issue line.
std::optional<GlonassAlmanac> ParseRecord(Line clockLine, Line orbitLine)
{
    using std::numbers::pi;
    const auto clockWords = Words<kClockTokens>(clockLine);
    const auto orbitWords = Words<kOrbitTokens>(orbitLine);
    if (!clockWords || !orbitWords)
        return std::nullopt;
    const auto ids = Integers<6>(*clockWords, 0);
    const auto clock = Reals<4>(*clockWords, 6);
    const auto orbit = Reals<kOrbitTokens>(*orbitWords, 0);
    if (!ids || !clock || !orbit)
        return std::nullopt;
    const auto [slot, channel, health, day, month, year] = *ids;
    const auto [nodeTime, unusedA, unusedB, tau] = *clock;
    const auto [longitude, inclinationDelta, argPerigee, eccentricity, periodDelta, periodRate] = *orbit;
    const std::optional<int> almanacDay = DayOf({day, month, year});
    if (!almanacDay || slot < 1 || slot > MaxSatelliteNumber(GnssSystem::Glonass) ||
        channel < kLowestChannel || channel > kHighestChannel || health < 0 || health > kUsable ||
        nodeTime < 0 || nodeTime > kMaxNodeTime || !InRange(tau, kMaxTau) || !InRange(longitude, 1) ||
        !InRange(inclinationDelta, kMaxInclinationDelta) || !InRange(argPerigee, 1) || eccentricity < 0 ||
        eccentricity > kMaxEccentricity || !InRange(periodDelta, kMaxPeriodDelta) ||
        !InRange(periodRate, kMaxPeriodRate))
        return std::nullopt;

    GlonassAlmanac a;
    a.slot = static_cast<int>(slot);
    a.frequencyChannel = static_cast<int>(channel);
    a.health = static_cast<std::uint32_t>(health);
    a.healthy = health == kUsable;
    // t_lambda counts from midnight of day N in Moscow time.
    a.ascendingNodeTime = UtcToGps(GpsDayStart(*almanacDay) + nodeTime - kGlonassMinusUtcSeconds);
    a.ascendingNodeLongitude = longitude * pi;
    a.inclinationDelta = inclinationDelta * pi;
    a.draconicPeriodDelta = periodDelta;
    a.draconicPeriodRate = periodRate;
    a.eccentricity = eccentricity;
    a.argPerigee = argPerigee * pi;
    a.tau = tau;
    if (!IsPlausible(a))
        return std::nullopt;
    return a;
}

// The record whose issue line is `first`, its other lines taken from `lines`.
std::optional<GlonassAlmanac> RecordAt(Line first, FilledLines& lines)
{
    if (!IsIssueLine(first))
        return std::nullopt;
    const std::optional<Line> clockLine = lines.Next();
    const std::optional<Line> orbitLine = clockLine ? lines.Next() : std::nullopt;
    return orbitLine ? ParseRecord(*clockLine, *orbitLine) : std::nullopt;
}

} // namespace

OrbitFileResult ReadGlonassAlmanacFile(const std::string& path)
{
    return ReadAlmanacFile<OrbitFileResult>(path, ReadGlonassAlmanacBytes);
}

OrbitFileResult ReadGlonassAlmanacBytes(const std::uint8_t* data, std::size_t size)
{
    OrbitFileResult result;
    FilledLines lines(AlmanacText(data, size));
    std::optional<Line> line = lines.Next();
    while (line) {
        const FilledLines afterFirst = lines;
        if (const std::optional<GlonassAlmanac> record = RecordAt(*line, lines)) {
            result.data.glonassAlmanacs.push_back(*record);
            ++result.recordsRead;
            line = lines.Next();
            continue;
        }
        // The lines up to the next issue line are one record that does not read.
        ++result.recordsSkipped;
        lines = afterFirst;
        do {
            line = lines.Next();
        } while (line && !IsIssueLine(*line));
    }
    if (result.recordsRead == 0)
        result.errorText = kNoSatellite;
    return result;
}

bool LooksLikeGlonassAlmanac(std::string_view head)
{
    FilledLines lines(head);
    const std::optional<Line> first = lines.Next();
    return first && RecordAt(*first, lines);
}
