#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CArchive;

// A corner of an obstruction in the azimuth/elevation plane, tenths of a degree.
struct CurtainPoint {
    std::int32_t x = 0; // azimuth, north = 0, east = 900; may run past 0..3600 across north
    std::int32_t y = 0; // elevation

    bool operator==(const CurtainPoint&) const = default;
};

inline constexpr std::string_view kObstructionClassName = "CObstruction";
inline constexpr std::uint16_t kObstructionSchema = 1;

// One polygon of the curtain, closed implicitly, filled by the even-odd rule.
class CObstruction
{
  public:
    std::vector<CurtainPoint> points;

    // Whether the direction lies inside the polygon, also when the polygon is drawn across north
    // (beyond 3600 or below 0 in azimuth). Fewer than 3 points contain nothing. A point on an edge
    // counts as inside on the edges facing lower azimuth or lower elevation, and as outside on those
    // facing higher azimuth or higher elevation, so a rectangle holds [left, right) x [bottom, top).
    bool Contains(std::int32_t az, std::int32_t el) const;

    // The point count (archive count encoding) and the points as pairs of i32. Loading fails without
    // changing the polygon when the bytes end early or the count cannot be right.
    bool Serialize(CArchive& archive);

    bool operator==(const CObstruction&) const = default;
};
