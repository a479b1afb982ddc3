#include "almanac/SatelliteId.h"

#include "base/Printf.h"

#include <charconv>

std::optional<GnssSystem> SystemFromLetter(char letter)
{
    for (const GnssSystem system : kGnssSystems) {
        if (SystemLetter(system) == letter)
            return system;
    }
    return std::nullopt;
}

std::string RinexId(SatelliteId id)
{
    return Printf("%c%02d", SystemLetter(id.system), id.number);
}

std::optional<SatelliteId> ParseRinexId(std::string_view text)
{
    if (text.size() < 2 || text.size() > 3)
        return std::nullopt;
    const std::optional<GnssSystem> system = SystemFromLetter(text[0]);
    if (!system)
        return std::nullopt;
    std::string_view digits = text.substr(1);
    if (digits.size() == 2 && digits[0] == ' ')
        digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    const SatelliteId id{*system, number};
    return IsCatalogued(id) ? std::optional<SatelliteId>(id) : std::nullopt;
}
