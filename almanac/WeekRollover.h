#pragma once

#include <cstdint>

// SEM and YUMA files carry a 10-bit week. A week below `limit` is taken as `add` weeks later. The
// defaults resolve every such file from April 2019 (week 2048) to November 2038 (week 3072).
struct WeekRolloverSettings {
    std::uint16_t limit = 1024; // "IfSemWeekIsLessThan"
    std::uint16_t add = 2048;   // "ThenAdd"
    // The computer's current GPS week, against which an almanac from the future is taken one
    // rollover earlier; 0 when the clock is not known, which leaves the weeks as the rule gives them.
    std::uint16_t currentWeek = 0;
};

inline constexpr std::uint16_t kWeeksPerRollover = 1024;
// An almanac is published a little ahead of its week; a week further ahead than this is from an
// earlier era.
inline constexpr std::uint16_t kAlmanacWeeksAhead = 4;

constexpr std::uint16_t ApplyWeekRollover(std::uint16_t week, std::uint16_t limit, std::uint16_t add)
{
    return week < limit ? static_cast<std::uint16_t>(week + add) : week;
}

// Whether a file's week can be one: a 10-bit week, or a full week no later than the latest the
// clock (or, without it, the profile's rule) allows.
constexpr bool IsAlmanacWeek(std::uint32_t week, const WeekRolloverSettings& settings)
{
    const std::uint32_t latest = settings.currentWeek != 0
                                     ? std::uint32_t{settings.currentWeek} + kAlmanacWeeksAhead
                                     : std::uint32_t{settings.limit} + settings.add;
    return week < kWeeksPerRollover || week <= latest;
}

// The full week of a file's 10-bit week: the profile's rule first, then as many rollovers earlier
// as keep the almanac from lying in the future.
constexpr std::uint16_t ResolveAlmanacWeek(std::uint16_t week, const WeekRolloverSettings& settings)
{
    std::uint16_t full = ApplyWeekRollover(week, settings.limit, settings.add);
    if (settings.currentWeek == 0)
        return full;
    const std::uint32_t latest = std::uint32_t{settings.currentWeek} + kAlmanacWeeksAhead;
    while (full > latest && full >= kWeeksPerRollover)
        full = static_cast<std::uint16_t>(full - kWeeksPerRollover);
    return full;
}
