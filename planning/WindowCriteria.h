#pragma once

#include "almanac/SatelliteId.h"
#include "document/Settings.h"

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
    int days = Settings::kSearchDays.defaultValue;             // length of the scanned span
    int minSats = Settings::kSearchMinSats.defaultValue;       // usable satellites of every shown system
    double maxDop = Settings::kSearchMaxDop.defaultValue;      // selected DOP type and mode of the prediction
    int minMinutes = Settings::kSearchMinMinutes.defaultValue; // shortest window kept
    int stepSeconds = Settings::kSearchStepSeconds.defaultValue; // time between scanned instants
    SystemMinima minPerSystem{};

    bool operator==(const WindowCriteria&) const = default;
};

// The most satellites of one system a search may ask for, as many as of all systems together.
inline constexpr int kMaxSystemSats = Settings::kSearchMinSats.max;

// The criteria as a scan applies them: each brought into its range, and no minimum asked of a system
// that is not shown, whose satellites never count.
WindowCriteria ApplicableCriteria(WindowCriteria criteria, const std::array<bool, kGnssSystemCount>& shown);

// The minima that ask for something, each as `item` formats its system's letter (%c) and minimum
// (%d), joined by `separator`: "G4,E2" by default; empty when none asks.
std::string SystemMinimaText(const SystemMinima& minima, const char* item = "%c%d",
                             const char* separator = ",");
// The minima of such a text (the empty text asks for none); none when a system is unknown, named
// twice, or its minimum is not a whole number from 0 to kMaxSystemSats.
std::optional<SystemMinima> ParseSystemMinima(std::string_view text);
