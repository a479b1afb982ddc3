#pragma once

#include "almanac/SatelliteId.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The fewest usable satellites of each system; 0 asks for none.
using SystemMinima = std::array<int, kGnssSystemCount>;

// What makes a stretch of time good for observing: at least `minSats` usable satellites, at least
// `minPerSystem` of each system, and the prediction's selected DOP at most `maxDop` at every scanned
// instant, for at least `minMinutes`.
struct WindowCriteria {
    int days = 7;         // length of the scanned span
    int minSats = 6;      // usable satellites of every shown system together
    double maxDop = 3.0;  // selected DOP type and mode of the prediction
    int minMinutes = 45;  // shortest window kept
    int stepSeconds = 60; // time between scanned instants
    SystemMinima minPerSystem{};

    bool operator==(const WindowCriteria&) const = default;
};

inline constexpr int kMinScanDays = 1;
inline constexpr int kMaxScanDays = 31;
inline constexpr int kMinWindowSats = 1;
inline constexpr int kMaxWindowSats = 99;
inline constexpr double kMinWindowDop = 0.1;
inline constexpr double kMaxWindowDop = 99.9;
inline constexpr int kMaxWindowMinutes = kMaxScanDays * 24 * 60;
inline constexpr int kMinScanStepS = 10;
inline constexpr int kMaxScanStepS = 600;
inline constexpr int kDefaultScanStepS = 60;

// Empty when every criterion lies in its range; otherwise the first one that does not, with its range.
std::string CriteriaProblem(const WindowCriteria& criteria);

// The criteria as a scan applies them: each brought into its range, and no minimum asked of a system
// that is not shown, whose satellites never count.
WindowCriteria ApplicableCriteria(WindowCriteria criteria, const std::array<bool, kGnssSystemCount>& shown);

// The minima that ask for something, each as `item` formats its system's letter (%c) and minimum
// (%d), joined by `separator`: "G4,E2" by default; empty when none asks.
std::string SystemMinimaText(const SystemMinima& minima, const char* item = "%c%d",
                             const char* separator = ",");
// The minima of such a text (the empty text asks for none); none when a system is unknown, named
// twice, or its minimum is not a whole number from 0 to kMaxWindowSats.
std::optional<SystemMinima> ParseSystemMinima(std::string_view text);
