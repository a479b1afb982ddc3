#include "planning/WindowCriteria.h"

#include "base/Printf.h"

#include <algorithm>
#include <charconv>

std::string CriteriaProblem(const WindowCriteria& c)
{
    if (c.days < kMinScanDays || c.days > kMaxScanDays)
        return "days must be from 1 to 31";
    if (c.minSats < kMinWindowSats || c.minSats > kMaxWindowSats)
        return "satellites must be from 1 to 99";
    for (const int m : c.minPerSystem) {
        if (m < 0 || m > kMaxWindowSats)
            return "satellites of a system must be from 0 to 99";
    }
    if (!(c.maxDop >= kMinWindowDop && c.maxDop <= kMaxWindowDop))
        return "DOP must be from 0.1 to 99.9";
    if (c.minMinutes < 0 || c.minMinutes > kMaxWindowMinutes)
        return "minutes must be from 0 to 44640";
    if (c.stepSeconds < kMinScanStepS || c.stepSeconds > kMaxScanStepS)
        return "the step must be from 10 to 600 seconds";
    return {};
}

WindowCriteria ApplicableCriteria(WindowCriteria c, const std::array<bool, kGnssSystemCount>& shown)
{
    c.days = std::clamp(c.days, kMinScanDays, kMaxScanDays);
    c.minSats = std::clamp(c.minSats, kMinWindowSats, kMaxWindowSats);
    c.maxDop = c.maxDop >= kMinWindowDop ? std::min(c.maxDop, kMaxWindowDop) : kMinWindowDop;
    c.minMinutes = std::clamp(c.minMinutes, 0, kMaxWindowMinutes);
    c.stepSeconds = std::clamp(c.stepSeconds, kMinScanStepS, kMaxScanStepS);
    for (std::size_t s = 0; s < c.minPerSystem.size(); ++s)
        c.minPerSystem[s] = shown[s] ? std::clamp(c.minPerSystem[s], 0, kMaxWindowSats) : 0;
    return c;
}

std::string SystemMinimaText(const SystemMinima& minima, const char* item, const char* separator)
{
    std::string text;
    for (const GnssSystem system : kGnssSystems) {
        const int m = minima[static_cast<std::size_t>(system)];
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
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.size() < 2)
            return std::nullopt;
        const std::optional<GnssSystem> system = SystemFromLetter(item[0]);
        int value = -1;
        const char* end = item.data() + item.size();
        const auto [stop, error] = std::from_chars(item.data() + 1, end, value);
        if (!system || error != std::errc{} || stop != end || value < 0 || value > kMaxWindowSats)
            return std::nullopt;
        const auto s = static_cast<std::size_t>(*system);
        if (named[s])
            return std::nullopt;
        named[s] = true;
        minima[s] = value;
    }
    return minima;
}
