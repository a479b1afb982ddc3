#pragma once

#include "almanac/SatelliteId.h"
#include "engine/GpsTime.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The positions of an SP3-c or SP3-d precise orbit file, plain or gzip-compressed, as the tests'
// truth: every satellite of every epoch in metres, ECEF, the epochs on the GPS scale. Positions the
// file marks as missing (0.000000) are left out; a file on any other time scale is refused.
struct Sp3Position {
    SatelliteId sat;
    std::array<double, 3> position;
};

struct Sp3Epoch {
    GpsTime time = 0;
    std::vector<Sp3Position> positions;
};

struct Sp3Orbits {
    std::vector<Sp3Epoch> epochs;
    std::string errorText; // non-empty when the file could not be read
};

namespace sp3
{

constexpr double kMetresPerKilometre = 1000;
constexpr std::size_t kTimeSystemColumn = 9;

inline std::optional<GpsTime> EpochTime(const char* line)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0;
    if (std::sscanf(line, "* %d %d %d %d %d %lf", &year, &month, &day, &hour, &minute, &second) != 6)
        return std::nullopt;
    return DateTimeToGpsTime(year, month, day, hour, minute, 0) + second;
}

inline std::optional<Sp3Position> Position(std::string_view line)
{
    const std::optional<SatelliteId> sat = ParseRinexId(line.substr(1, 3));
    Sp3Position p;
    if (!sat || std::sscanf(std::string(line.substr(4)).c_str(), "%lf %lf %lf", &p.position[0],
                            &p.position[1], &p.position[2]) != 3)
        return std::nullopt;
    if (p.position[0] == 0 && p.position[1] == 0 && p.position[2] == 0)
        return std::nullopt;
    p.sat = *sat;
    for (double& coordinate : p.position)
        coordinate *= kMetresPerKilometre;
    return p;
}

} // namespace sp3

inline Sp3Orbits ReadSp3Orbits(const std::string& path)
{
    Sp3Orbits orbits;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        orbits.errorText = "cannot open " + path;
        return orbits;
    }
    char line[256];
    bool timeSystemSeen = false;
    while (orbits.errorText.empty() && gzgets(file, line, sizeof line) != nullptr) {
        const std::string_view text(line);
        if (text.starts_with("%c") && !timeSystemSeen) {
            timeSystemSeen = true;
            if (text.substr(sp3::kTimeSystemColumn, 3) != "GPS")
                orbits.errorText = "not on GPS time: " + std::string(text);
        } else if (text.starts_with("*")) {
            const std::optional<GpsTime> t = sp3::EpochTime(line);
            if (!t)
                orbits.errorText = "bad epoch line: " + std::string(text);
            else
                orbits.epochs.push_back({*t, {}});
        } else if (text.starts_with("P") && text.size() > 4 && !orbits.epochs.empty()) {
            if (const std::optional<Sp3Position> p = sp3::Position(text))
                orbits.epochs.back().positions.push_back(*p);
        } else if (text.starts_with("EOF")) {
            break;
        }
    }
    gzclose(file);
    if (orbits.errorText.empty() && orbits.epochs.empty())
        orbits.errorText = "no epochs in " + path;
    return orbits;
}
