#pragma once

#include <cstdint>

// SEM files carry a 10-bit week. A week below `limit` is taken as `add` weeks later. The defaults
// resolve every SEM file from April 2019 (week 2048) to November 2038 (week 3072).
struct WeekRolloverSettings {
    std::uint16_t limit = 1024; // "IfSemWeekIsLessThan"
    std::uint16_t add = 2048;   // "ThenAdd"
};

constexpr std::uint16_t ApplyWeekRollover(std::uint16_t week, std::uint16_t limit, std::uint16_t add)
{
    return week < limit ? static_cast<std::uint16_t>(week + add) : week;
}
