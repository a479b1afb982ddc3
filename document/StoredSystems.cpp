#include "document/StoredSystems.h"

namespace
{

constexpr char kListSeparator = ',';

bool IsFiller(char c)
{
    return c == kListSeparator || c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsFiller(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsFiller(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string SystemsText(const SystemSelection& systems)
{
    std::string text;
    for (const GnssSystem system : kGnssSystems) {
        if (systems[static_cast<std::size_t>(system)])
            text += SystemLetter(system);
    }
    return text;
}

std::optional<SystemSelection> ParseSystemsText(std::string_view text)
{
    SystemSelection systems{};
    bool any = false;
    for (const char c : text) {
        if (IsFiller(c))
            continue;
        const std::optional<GnssSystem> system = SystemFromLetter(c);
        if (!system)
            return std::nullopt;
        systems[static_cast<std::size_t>(*system)] = true;
        any = true;
    }
    return any ? std::optional<SystemSelection>(systems) : std::nullopt;
}

std::string OtherDeselectedText(const SvSet& deselected)
{
    std::string text;
    for (int sv = deselected.First(); sv >= 0; deselected.Next(sv)) {
        if (CatalogueSystem(sv) == GnssSystem::Gps)
            continue;
        if (!text.empty())
            text += kListSeparator;
        text += RinexId(CatalogueSatellite(sv));
    }
    return text;
}

SvSet ParseOtherDeselected(std::string_view text)
{
    SvSet set;
    while (!text.empty()) {
        const std::size_t end = text.find(kListSeparator);
        const std::optional<SatelliteId> id = ParseRinexId(Trimmed(text.substr(0, end)));
        if (id && id->system != GnssSystem::Gps)
            set.Add(CatalogueIndex(*id));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return set;
}
