/*
 * Brings window-search criteria into their ranges, and turns per-system minima into short text
 * such as "G4,E2" and back.
 */
#include "planning/WindowCriteria.h"

#include "base/Printf.h"

#include <algorithm>
#include <charconv>

WindowCriteria ApplicableCriteria(WindowCriteria c, const std::array<bool, kGnssSystemCount>& shown)
{
    c.days = Settings::kSearchDays.Clamp(c.days);
    c.minSats = Settings::kSearchMinSats.Clamp(c.minSats);
    c.maxDop = Settings::kSearchMaxDop.Clamp(c.maxDop);
    c.minMinutes = Settings::kSearchMinMinutes.Clamp(c.minMinutes);
    c.stepSeconds = Settings::kSearchStepSeconds.Clamp(c.stepSeconds);
    for (std::size_t s = 0; s < c.minPerSystem.size(); ++s)
        c.minPerSystem[s] = shown[s] ? std::clamp(c.minPerSystem[s], 0, kMaxSystemSats) : 0;
    return c;
}

std::string SystemMinimaText(const SystemMinima& minima, const char* item, const char* separator)
{
    std::string text;
    for (const GnssSystem system : kGnssSystems) {
        const int m = minima[static_cast<std::size_t>(system)];
        // Zero minima are left out, and the separator only goes between items: minima of G 4, R 0
        // and E 2 give "G4,E2".
        if (m == 0)
            continue;
        if (!text.empty())
            text += separator;
        text += Printf(item, SystemLetter(system), m);
    }
    return text;
}

std::optional<SystemMinima> ParseSystemMinima(std::string_view text)
{
    SystemMinima minima{};
    std::array<bool, kGnssSystemCount> named{};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // After the last item the rest of the text becomes empty, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.size() < 2)
            return std::nullopt;
        const std::optional<GnssSystem> system = SystemFromLetter(item[0]);
        int value = -1;
        const char* end = item.data() + item.size();
        // from_chars rejects a leading '+'. "G-1" parses as -1 and fails the range test, and "G4x"
        // stops short of the end and is rejected.
        const auto [stop, error] = std::from_chars(item.data() + 1, end, value);
        if (!system || error != std::errc{} || stop != end || value < 0 || value > kMaxSystemSats)
            return std::nullopt;
        const auto s = static_cast<std::size_t>(*system);
        // A system named twice, as in "G4,G5", rejects the whole text rather than keeping either
        // value.
        if (named[s])
            return std::nullopt;
        named[s] = true;
        minima[s] = value;
    }
    return minima;
}
