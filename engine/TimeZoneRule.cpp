#include "engine/TimeZoneRule.h"

#include "base/Printf.h"
#include "base/Truncate.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
// Offsets lie within a day either way, so a local reading belongs to a stretch that starts at
// most this long before it.
constexpr double kReach = 2 * kSecondsPerDay;
// Longer abbreviations are names rather than what a clock shows.
constexpr std::size_t kLongestAbbreviation = 6;

bool IsWrittenInLetters(const std::string& abbreviation)
{
    return !abbreviation.empty() && abbreviation.size() <= kLongestAbbreviation &&
           std::all_of(abbreviation.begin(), abbreviation.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

TimeZoneRule::TimeZoneRule(std::string name, std::vector<ZoneOffset> offsets) : name_(std::move(name))
{
    if (!offsets.empty())
        offsets_ = std::move(offsets);
}

TimeZoneRule TimeZoneRule::Fixed(double localMinusUtc)
{
    return TimeZoneRule({}, {ZoneOffset{0, localMinusUtc, {}}});
}

const ZoneOffset& TimeZoneRule::StretchAt(GpsTime utc) const
{
    const auto after = std::upper_bound(offsets_.begin(), offsets_.end(), utc,
                                        [](GpsTime t, const ZoneOffset& o) { return t < o.from; });
    return after == offsets_.begin() ? offsets_.front() : *std::prev(after);
}

GpsTime TimeZoneRule::ToUtc(GpsTime local) const
{
    const auto first = static_cast<std::size_t>(&StretchAt(local - kReach) - offsets_.data());
    for (std::size_t i = first; i < offsets_.size(); ++i) {
        const GpsTime utc = local - offsets_[i].offset;
        // The reading fell between the end of the stretch before and the start of this one: the
        // clocks skipped it.
        if (i > first && utc < offsets_[i].from)
            return local - offsets_[i - 1].offset;
        if (i + 1 == offsets_.size() || utc < offsets_[i + 1].from)
            return utc;
    }
    return local - offsets_.back().offset;
}

double TimeZoneRule::LocalSpan(GpsTime start, double elapsed) const
{
    // One offset: both clocks run alike, and the span stays exactly as it was.
    if (offsets_.size() == 1)
        return elapsed;
    return ToLocal(start + elapsed) - ToLocal(start);
}

double TimeZoneRule::ElapsedSpan(GpsTime localStart, double localSpan) const
{
    if (offsets_.size() == 1)
        return localSpan;
    const double elapsed = ToUtc(localStart + localSpan) - ToUtc(localStart);
    return elapsed > 0 ? elapsed : localSpan;
}

std::string TimeZoneRule::LabelAt(GpsTime utc) const
{
    const ZoneOffset& stretch = StretchAt(utc);
    return IsWrittenInLetters(stretch.abbreviation) ? stretch.abbreviation : OffsetLabel(stretch.offset);
}

std::vector<GpsTime> TimeZoneRule::ChangesWithin(GpsTime from, GpsTime to) const
{
    std::vector<GpsTime> changes;
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        const ZoneOffset& o = offsets_[i];
        if (o.from > from && o.from <= to && o.offset != offsets_[i - 1].offset)
            changes.push_back(o.from);
    }
    return changes;
}

std::string OffsetLabel(double localMinusUtc)
{
    const std::int64_t seconds = TruncToInt32(localMinusUtc);
    if (seconds == 0)
        return "UTC";
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    const int hours = static_cast<int>(magnitude / kSecondsPerHour);
    const int minutes = static_cast<int>(magnitude % kSecondsPerHour / kSecondsPerMinute);
    const int rest = static_cast<int>(magnitude % kSecondsPerMinute);
    const char sign = seconds < 0 ? '-' : '+';
    if (rest != 0)
        return Printf("UTC%c%d:%02d:%02d", sign, hours, minutes, rest);
    if (minutes != 0)
        return Printf("UTC%c%d:%02d", sign, hours, minutes);
    return Printf("UTC%c%d", sign, hours);
}
