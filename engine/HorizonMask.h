#pragma once

#include "engine/CObstructionArray.h"
#include "engine/PredictionSite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A measured horizon as a text of "azimuth elevation" lines, in degrees, as GNSS tools and
// horizon-survey apps write it: one pair a line, separated by white space or a comma, '#' starting
// a comment, azimuths not decreasing. On the curtain it is one polygon from the horizon down to 0°
// that closes across north, the horizon running straight from the last point to the first.

struct HorizonPoint {
    double azimuthDeg = 0;   // 0 to 360
    double elevationDeg = 0; // 0 to 90; a horizon below 0° is taken as 0°

    bool operator==(const HorizonPoint&) const = default;
};

// What a text held: the points, or the first line that could not be used and why.
struct HorizonParse {
    enum class Error {
        kNone,
        kNotAPair,
        kAzimuthRange,
        kElevationRange,
        kAzimuthDecreases,
        kTooManyPoints,
        kEmpty
    };

    std::vector<HorizonPoint> points;
    Error error = Error::kNone;
    int line = 0; // 1-based line of the error; 0 for an error of the whole text

    bool Ok() const { return error == Error::kNone; }
};

HorizonParse ParseHorizonText(std::string_view text);

// The message for a text that could not be used, naming `name` (the file) and the line.
std::string HorizonErrorText(const HorizonParse& parse, const std::string& name);

// Reads and parses a horizon file; false with `error` set (the message for the user) when the file
// cannot be read or holds a line that cannot be used. `points` is only changed on success.
bool ReadHorizonFile(const std::string& path, std::vector<HorizonPoint>& points, std::string& error);

// The curtain polygon of a horizon, in tenths of a degree; at least one point.
CObstruction HorizonObstruction(const std::vector<HorizonPoint>& points);

// The horizon of a curtain's polygons (its lower limit aside): the points of a polygon that
// HorizonObstruction made, as they were; for any other curtain the top of what is obstructed at
// every whole degree of azimuth.
std::vector<HorizonPoint> CurtainHorizon(const CObstructionArray& curtain);

// The horizon in use at a site: the top of the terrain's skyline and, when the curtain is in use, of
// its polygons, whichever is higher, at the first and last tenth of a degree of azimuth of each level.
std::vector<HorizonPoint> SiteHorizon(const PredictionSite& site, bool useCurtain);

// The text of a horizon: a comment naming the columns, then one "azimuth elevation" line a point
// with a tenth of a degree; the curtain's lower limit, when it has one, as a comment, as it is not
// part of the profile.
std::string HorizonText(const std::vector<HorizonPoint>& points, std::optional<std::int32_t> elevLowTenths);

// Writes a horizon's text through a temporary file; false when it could not be written.
bool WriteHorizonFile(const std::string& path, const std::vector<HorizonPoint>& points,
                      std::optional<std::int32_t> elevLowTenths);
