#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The satellite systems a planner shows, in the order of the catalogue.
enum class GnssSystem : std::uint8_t { Gps, Glonass, Galileo, BeiDou, Qzss, Navic };
inline constexpr int kGnssSystemCount = 6;

inline constexpr std::array<GnssSystem, kGnssSystemCount> kGnssSystems = {
    GnssSystem::Gps,    GnssSystem::Glonass, GnssSystem::Galileo,
    GnssSystem::BeiDou, GnssSystem::Qzss,    GnssSystem::Navic};

// The RINEX letter of a system: G, R, E, C, J, I.
constexpr char SystemLetter(GnssSystem system)
{
    constexpr std::array<char, kGnssSystemCount> kLetters = {'G', 'R', 'E', 'C', 'J', 'I'};
    return kLetters[static_cast<std::size_t>(system)];
}

std::optional<GnssSystem> SystemFromLetter(char letter);

// The system's name as its operator writes it: GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC.
constexpr const char* SystemName(GnssSystem system)
{
    constexpr std::array<const char*, kGnssSystemCount> kNames = {"GPS",    "GLONASS", "Galileo",
                                                                  "BeiDou", "QZSS",    "NavIC"};
    return kNames[static_cast<std::size_t>(system)];
}

// The highest satellite number the catalogue holds for a system; numbers run from 1. GPS PRNs,
// GLONASS slots, Galileo SVIDs, BeiDou PRNs, QZSS PRNs less 192 (as RINEX numbers them), NavIC PRNs.
constexpr int MaxSatelliteNumber(GnssSystem system)
{
    constexpr std::array<int, kGnssSystemCount> kMaxNumbers = {32, 32, 36, 63, 10, 14};
    return kMaxNumbers[static_cast<std::size_t>(system)];
}

// One satellite: its system and its number within the system.
struct SatelliteId {
    GnssSystem system = GnssSystem::Gps;
    int number = 0;

    bool operator==(const SatelliteId&) const = default;
    // Catalogue order: by system, then by number.
    bool operator<(const SatelliteId& other) const
    {
        return system != other.system ? system < other.system : number < other.number;
    }
};

constexpr bool IsCatalogued(SatelliteId id)
{
    return id.number >= 1 && id.number <= MaxSatelliteNumber(id.system);
}

// The RINEX id, "G05", "R12", "E24".
std::string RinexId(SatelliteId id);

// "G05", "G 5" or "E24" as RINEX writes them; none for a letter of no catalogued system or a number
// outside the system's range.
std::optional<SatelliteId> ParseRinexId(std::string_view text);

// BeiDou's geostationary satellites, whose broadcast orbit is given in an inclined frame.
constexpr bool IsBeiDouGeo(SatelliteId id)
{
    return id.system == GnssSystem::BeiDou && ((id.number >= 1 && id.number <= 5) || id.number >= 59);
}
