#include "engine/CObstruction.h"

#include "engine/CArchive.h"

#include <algorithm>

namespace
{

constexpr std::int64_t kFullCircleTenths = 3600;
constexpr std::int64_t kZenithTenths = 900;
constexpr std::size_t kPointBytes = 8;
constexpr std::size_t kMinPolygonPoints = 3;

// Half-open bounds [minX, maxX) x [minY, maxY) of the points.
struct Box {
    std::int64_t minX;
    std::int64_t maxX;
    std::int64_t minY;
    std::int64_t maxY;
};

Box BoundsOf(const std::vector<CurtainPoint>& points)
{
    Box box{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const CurtainPoint& p : points) {
        box.minX = std::min<std::int64_t>(box.minX, p.x);
        box.maxX = std::max<std::int64_t>(box.maxX, p.x);
        box.minY = std::min<std::int64_t>(box.minY, p.y);
        box.maxY = std::max<std::int64_t>(box.maxY, p.y);
    }
    return box;
}

// Whether the sky rectangle [0, 3600) x [0, 900) moved by `turns` full circles overlaps the box.
bool SkyTurnOverlaps(const Box& box, std::int64_t turns)
{
    const std::int64_t left = turns * kFullCircleTenths;
    return left < box.maxX && box.minX < left + kFullCircleTenths && 0 < box.maxY && box.minY < kZenithTenths;
}

// Even-odd test by a ray toward increasing azimuth: each edge whose elevation span [low, high)
// holds the point's elevation and that lies beyond the point toggles the result. The comparison is
// done in doubles, exact for curtain coordinates below 2^25 in magnitude (far beyond any drawn one).
bool InsidePolygon(const std::vector<CurtainPoint>& points, std::int64_t px, std::int64_t py)
{
    bool inside = false;
    const CurtainPoint* previous = &points.back();
    for (const CurtainPoint& current : points) {
        const CurtainPoint& a = *previous;
        const CurtainPoint& b = current;
        previous = &current;
        if ((a.y > py) == (b.y > py))
            continue;
        const double dy = static_cast<double>(b.y) - a.y;
        const double lhs = static_cast<double>(px - a.x) * dy;
        const double rhs = static_cast<double>(py - a.y) * (static_cast<double>(b.x) - a.x);
        if (dy > 0 ? lhs < rhs : lhs > rhs)
            inside = !inside;
    }
    return inside;
}

} // namespace

bool CObstruction::Contains(std::int32_t az, std::int32_t el) const
{
    if (points.size() < kMinPolygonPoints)
        return false;
    if (InsidePolygon(points, az, el))
        return true;
    // A polygon drawn across north: try the direction one, two, ... turns further either way, for
    // as long as the turned sky still overlaps the polygon's box.
    const Box box = BoundsOf(points);
    for (std::int64_t turns = 1; SkyTurnOverlaps(box, turns); ++turns) {
        if (InsidePolygon(points, az + turns * kFullCircleTenths, el))
            return true;
    }
    for (std::int64_t turns = -1; SkyTurnOverlaps(box, turns); --turns) {
        if (InsidePolygon(points, az + turns * kFullCircleTenths, el))
            return true;
    }
    return false;
}

bool CObstruction::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<std::uint32_t>(points.size()));
        for (const CurtainPoint& p : points) {
            archive.WriteI32(p.x);
            archive.WriteI32(p.y);
        }
        return true;
    }
    std::uint32_t count = 0;
    if (!archive.ReadCount(count, kPointBytes))
        return false;
    std::vector<CurtainPoint> loaded(count);
    for (CurtainPoint& p : loaded) {
        if (!archive.ReadI32(p.x) || !archive.ReadI32(p.y))
            return false;
    }
    points = std::move(loaded);
    return true;
}
